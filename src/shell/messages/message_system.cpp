/*
 * Fills and opens one window for both kinds of message, and on closing runs the stored action and
 * then the stored scene change. `isModal` links the steps: it decides whether the buttons show,
 * whether a notice may replace the open message, and whether closing brings the siblings back.
 * Hiding and restoring both go through the same list of siblings, taken afresh from the parent
 * each time.
 */
#include "shell/messages/message_system.h"

#include "common/shell_roles.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "engine/store/preferences.h"
#include "engine/store/store.h"
#include "engine/ui/ui.h"
#include "shell/scenes/fader_ui.h"
#include "shell/utilities/u5.h"

namespace marvek {

namespace {

/// Once in a session. The log names the file; the player is told what it means for the progress.
void TellOfReadOnlyStores(MessageSystem& messages) {
    // The order matters: the preferences are asked for the notice only once they are known to
    // exist.
    if (!Preferences::Exists() || !Preferences::Get().TakeReadOnlyNotice()) return;
    messages.ModalMessage(U5::LangStr("Progress is not saved", "Прогресс не сохраняется"),
                          U5::LangStr("The game cannot read its saved files, so nothing is saved this time. The log "
                                      "names the file: let the game read it, and your progress comes back.",
                                      "Игра не может прочитать свои сохранения, и в этот раз ничего не сохранится. "
                                      "Какой это файл, сказано в журнале: разрешите игре его читать, и прогресс "
                                      "вернется."));
}

}  // namespace

void MessageSystem::OnStart() {
    FactoryMode = ProtectedStore().GetBool("FactoryMode");
    TellOfReadOnlyStores(*this);
}

void MessageSystem::ModalMessage(std::string_view caption, std::string_view text, std::string_view optSceneLoad,
                                 Action action) {
    LogInfo("ModalMessage(caption={}, text ={})", caption, text);
    // Set before Open, which shows the button area by it.
    isModal = true;
    for (const Ref<Object>& sibling : Siblings()) {
        if (sibling) sibling->SetActive(false);
    }
    Open(caption, text, optSceneLoad, std::move(action));
}

void MessageSystem::NonModalMessage(std::string_view caption, std::string_view text, std::string_view optSceneLoad,
                                    Action action) {
    // A notice would take away the one button that brings the hidden controls back.
    if (isModal && background->ActiveSelf()) return;
    // Closing leaves `isModal` true, which is why the test above also looks at the background:
    // after a closed modal message, a notice must still get through.
    isModal = false;
    Open(caption, text, optSceneLoad, std::move(action));
}

void MessageSystem::Open(std::string_view caption, std::string_view text, std::string_view optSceneLoad,
                         Action action) {
    optionalSceneLoad = optSceneLoad;
    doLast = std::move(action);
    Caption->SetText(std::string(caption));
    Message->SetText(std::string(text));
    background->SetActive(true);
    buttonArea->SetActive(isModal);
    // Comes last, so that the layout is computed from the new texts and with the right parts
    // active.
    UpdateLayout();
}

void MessageSystem::Hide() {
    // The siblings return and the window closes before the action runs. If the action opens
    // another modal message, that one hides the siblings again and stays open; in the reverse
    // order, this call would close it.
    if (isModal) RestoreSiblings();
    background->SetActive(false);
    // A copy, since the action may open the next message and so replace itself.
    if (const Action action = doLast) action();
    if (!optionalSceneLoad.empty()) FadeToScene(optionalSceneLoad);
}

void MessageSystem::RestoreSiblings() {
    for (const Ref<Object>& sibling : Siblings()) {
        // In factory mode, siblings with this mark in their name stay hidden.
        if (!sibling || (FactoryMode && Contains(sibling->Name(), "NotInFactoryMode"))) continue;
        const Ref<ControlFades> controls = sibling->Name() == "Control" ? sibling->Get<ControlFades>() : nullptr;
        sibling->SetActive(true);
        if (controls) controls->UpdateElementsLoadTime();
    }
}

std::vector<Ref<Object>> MessageSystem::Siblings() const {
    if (!Owner().Parent()) return {};
    std::vector<Ref<Object>> siblings = Owner().Parent()->Children();
    // Compared by name, so besides the window's own object any sibling of the same name is left
    // alone too.
    std::erase_if(siblings, [this](const Ref<Object>& sibling) { return sibling->Name() == Owner().Name(); });
    return siblings;
}

void MessageSystem::ShowHideUpgrades(bool bShow) {
    if (wndUpgrades) wndUpgrades->SetActive(bShow);
}

void MessageSystem::UpdateLayout() {
    Ui::UpdateLayouts();
    if (verticalLayoutGroup) Ui::RebuildLayout(verticalLayoutGroup->Owner());
}

COMPONENT(MessageSystem) {
    FIELDS(Caption, Message, background, wndUpgrades, buttonArea, verticalLayoutGroup, FactoryMode, optionalSceneLoad,
           isModal);
    METHODS(ModalMessage, NonModalMessage, Hide, ShowHideUpgrades, UpdateLayout);
}

}  // namespace marvek
