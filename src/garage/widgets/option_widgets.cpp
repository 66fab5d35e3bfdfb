/*
 * Ties option controls to ints in the protected store: each reads its key when it starts or is
 * shown, and writes it when it is used. The rest switch panels, or apply a new quality level over
 * several frames.
 */
#include "garage/widgets/option_widgets.h"

#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/dropdown.h"
#include "shell/graphics/marvek_settings.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

// An object that is not in the list is not switched on, so a button's own mark has to be among
// those of its group.
void ShowOnly(const std::vector<Ref<Object>>& objects, Ref<Object> shown) {
    for (const Ref<Object>& object : objects) object->SetActive(object == shown);
}

}  // namespace

void OptionButton::OnStart() {
    // Each button of the group asks this for itself, and the one that matches also hides the marks
    // of the others. If none matches, the marks stay as the scene has them.
    if (ProtectedStore().GetInt(KeyName, valueDefault) == value) SelectOption();
}

void OptionButton::SelectOption() {
    ProtectedStore().SetInt(KeyName, value);
    ShowOnly(AllOptions, MyOption);
}

void CheckButton::OnStart() {
    Toggle& toggle = *Get<Toggle>();
    toggle.SetOnSilently(GetBool(ProtectedStore().GetInt(KeyName, toggle.IsOn())));
}

void CheckButton::OnClick() {
    ProtectedStore().SetInt(KeyName, Get<Toggle>()->IsOn());
}

void DropdownSaver::LoadValue() {
    v = ProtectedStore().GetInt(KeyName, DefaultValue);
    Get<Dropdown>()->SetValueSilently(v);
}

void DropdownSaver::SaveValue() {
    ProtectedStore().SetInt(KeyName, Get<Dropdown>()->Value());
}

void QualityChoice::Choose() {
    // A second choice made during the wait drops the first, so two changes never run side by side.
    StopRoutines();
    StartRoutine(Apply());
}

Task QualityChoice::Apply() {
    const Ref<Dropdown> field = Get<Dropdown>();
    if (field->caption) field->caption->SetText(U5::LangStr(waitEN, waitRU));
    co_await EndOfFrame();  // the frame that is shown while the next one pays for the change
    Find<MarvekSettings>("MarvekSettings")->Reload();
    co_await NextFrame();
    co_await EndOfFrame();
    // Setting the same value again puts the name of the choice back in place of the waiting text.
    field->SetValueSilently(field->Value());
}

void DropdownValueVisible::OnClick() {
    tr->SetActive(Get<Dropdown>()->Value() == value_when_visible);
}

void OptionTabButton::ShowPanel(int index) {
    // One index serves both lists, so they have to be in the same order: OnClick2 passes 1, the
    // second entry of each.
    ShowOnly(panels, At(panels, index));
    ShowOnly(lnSelect, At(lnSelect, index));
}

COMPONENT(OptionButton) {
    FIELDS(KeyName, value, valueDefault, AllOptions, MyOption);
    METHODS(OnClick, SelectOption);
}

COMPONENT(CheckButton) {
    FIELDS(KeyName);
    METHODS(OnClick);
}

COMPONENT(DropdownSaver) {
    FIELDS(KeyName, DefaultValue, v);
    METHODS(OnClick, LoadValue, SaveValue);
}

COMPONENT(QualityChoice) {
    FIELDS(waitEN, waitRU);
    METHODS(Choose);
}

COMPONENT(DropdownValueVisible) {
    FIELDS(value_when_visible, tr);
    METHODS(OnClick);
}

COMPONENT(OptionTabButton) {
    FIELDS(panels, lnSelect);
    METHODS(ShowPanel, OnClick1, OnClick2, OnClick3, OnClick4);
}

}  // namespace marvek
