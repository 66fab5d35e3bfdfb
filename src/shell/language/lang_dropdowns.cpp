/*
 * Fills dropdowns by the stored language: LangPopup and DropDownRaceKind replace the whole list,
 * while DropDownLang overwrites captions in the list already there.
 */
#include "shell/language/lang_dropdowns.h"

#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/widgets/dropdown.h"
#include "shell/language/lang_label.h"

namespace marvek {

void LangPopup::OnStart() {
    Dropdown& dropdown = *Get<Dropdown>();
    // Read before the list is replaced, since that can change the choice.
    v = dropdown.Value();
    UpdateText();
    dropdown.SetValueSilently(v);
    dropdown.Select();
    LogInfo("{}: index {} restored as {}", Owner().Name(), v, dropdown.Value());
}

void LangPopup::UpdateText() {
    lang = StoredLanguage();
    if (lang == "EN") SetItems(itemsEN);
    if (lang == "RU") SetItems(itemsRU);
}

void LangPopup::SetItems(std::vector<std::string> items) {
    Get<Dropdown>()->SetOptions(std::move(items));
}

void DropDownRaceKind::OnEnable() {
    Dropdown& dropdown = *Get<Dropdown>();
    // The choice is kept within the items, so an empty list would lose it.
    if (dropdown.Options().empty()) UpdateText();
    const int stored = ProtectedStore().GetInt(KeyName, DefaultValue);
    dropdown.SetValue(stored);
    LogInfo("{}: loaded {}", KeyName, stored);
}

void DropDownLang::UpdateLang() {
    lang = StoredLanguage();
    // Here any language but EN takes the Russian captions, where LangPopup leaves its items alone
    // for an unknown one.
    const std::vector<std::string>& captions = lang == "EN" ? enCaptions : ruCaptions;
    Dropdown& dropdown = *Get<Dropdown>();
    std::vector<std::string> items = dropdown.Options();
    // Copies as many as both lists have: two captions for three items leave the third as it was,
    // and surplus captions are ignored.
    std::copy_n(captions.begin(), std::min(captions.size(), items.size()), items.begin());
    dropdown.SetOptions(std::move(items));
}

COMPONENT(LangPopup) {
    FIELDS(itemsEN, itemsRU, lang, v);
    METHODS(UpdateText, SetItems);
}

COMPONENT(DropDownRaceKind) {
    type.Extends<LangPopup>();
    FIELDS(KeyName, DefaultValue);
}

COMPONENT(DropDownLang) {
    FIELDS(enCaptions, ruCaptions, lang);
    METHODS(UpdateLang);
}

}  // namespace marvek
