#pragma once

#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"

namespace marvek {

/// The message window, on the object "MessageSystem". A modal message hides the window's siblings, and closing it
/// shows them all: keep panels that must stay hidden out of its parent.
class MessageSystem : public Component {
public:
    using Action = std::function<void()>;

    Ref<Label> Caption;
    Ref<Label> Message;
    Ref<Object> background;
    Ref<Object> wndUpgrades;
    Ref<Object> buttonArea;
    Ref<ColumnLayout> verticalLayoutGroup;

    bool FactoryMode = false;
    std::string optionalSceneLoad;
    Action doLast;
    bool isModal = false;

    /// When the window is closed, `action` runs and the game fades to the scene, each if there is one.
    void ModalMessage(std::string_view caption, std::string_view text, std::string_view optSceneLoad = {},
                      Action action = {});

    /// A notice, without buttons. It is dropped while a modal message is open.
    void NonModalMessage(std::string_view caption, std::string_view text, std::string_view optSceneLoad = {},
                         Action action = {});

    /// The action and the scene stay stored, so a second call runs them again.
    void Hide();

    void ShowHideUpgrades(bool bShow);
    void UpdateLayout();

    void OnStart() override;

private:
    void Open(std::string_view caption, std::string_view text, std::string_view optSceneLoad, Action action);
    std::vector<Ref<Object>> Siblings() const;
    void RestoreSiblings();
};

/// Data and scripts have no actions to give: they write null.
template <>
struct Codec<MessageSystem::Action> {
    static void Read(MessageSystem::Action&, const Json& json, const Links&) {
        if (!json.IsNull()) json.Fail("only code can give an action");
    }
};

}  // namespace marvek
