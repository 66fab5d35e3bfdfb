/*
 * Lets the player pick a game style, kept as a number in the protected store, and makes up names
 * for rooms. An option holds no chosen flag: it compares its Value with the stored one, so storing
 * a new Value on a click unselects the earlier choice.
 */
#include "garage/widgets/room_widgets.h"

#include "engine/core/random.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "garage/hub/roles.h"
#include "shell/language/lang_label.h"

namespace marvek {
namespace {

constexpr std::string_view kStyleKey = "gamestyle";
constexpr Color kNotAllowed{0.6f, 0.6f, 0.6f, 0.5f};
constexpr Color kChosen{0, 1, 0, 1};

}  // namespace

bool GameStyleOption::selected() const {
    return ProtectedStore().GetInt(kStyleKey) == Value;
}

void GameStyleOption::SetLabel() {
    if (!label) label = Get<Label>();
}

void GameStyleOption::UpdateColor() {
    SetLabel();
    // Not allowed outranks chosen: a disabled option whose Value is the stored one still shows
    // kNotAllowed.
    label->color = !enabled ? kNotAllowed : selected() ? kChosen : kWhite;
}

void GameStyleOption::OnClick() {
    if (enabled) {
        ProtectedStore().SetInt(kStyleKey, Value);
        UpdateColor();
    }
    if (const auto rooms = FindRole<RoomFlow>("garage")) rooms->RefreshGameStyles();
}

std::string ServerNames::GetName() const {
    const int number = Random::Shared().Int(0, 100);
    return fmt::format("{} {}", Random::Shared().Pick(StoredLanguage() == "EN" ? names_en : names_ru), number);
}

COMPONENT(GameStyleOption) {
    FIELDS(Value, label);
    METHODS(OnClick, UpdateColor, SetEnabled, SetLabel);
}

COMPONENT(ServerNames) {
    FIELDS(names_en, names_ru);
}

}  // namespace marvek
