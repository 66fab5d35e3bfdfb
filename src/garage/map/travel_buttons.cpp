// The buttons of the travel map. Only data refers to them.

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shell/scenes/fader_ui.h"
#include "shell/utilities/game_tables.h"

namespace marvek {
namespace {

constexpr std::string_view kPointKey = "PlayerPoint";
constexpr std::string_view kFirstPoint = "P0";
constexpr Color kYouAreHere{1, 0, 0, 1};

std::string PresentPoint() {
    return ProtectedStore().GetString(kPointKey, kFirstPoint);
}

void TravelTo(std::string_view point) {
    if (const auto notice = Find<Label>("lbLoading")) notice->color = kBlack;
    FadeToScene(U5C::WayFromPoint(point));
}

}  // namespace

/// A place where two roads meet, and so a point of each. It shows once the player has been there, and a tap starts on
/// the second road.
struct JumpSprite : Component {
    std::string PlayerPoint1, PlayerPoint2;
    std::string playerPoint;

    void OnStart() override {
        const Store& store = ProtectedStore();
        playerPoint = PresentPoint();
        if (playerPoint == PlayerPoint1 || playerPoint == PlayerPoint2)
            Owner().Child(0).Get<UiImage>()->color = kYouAreHere;
        Owner().SetActive(store.GetBool(PlayerPoint1) || store.GetBool(PlayerPoint2) || PlayerPoint1 == kFirstPoint);
    }

    void OnClick() {
        ProtectedStore().SetString(kPointKey, PlayerPoint2);
        ProtectedStore().SetBool(PlayerPoint2, true);
        TravelTo(PlayerPoint2);
    }
};

/// Goes on from where the player last was.
struct ContinueBtn : Component {
    void OnClick() { TravelTo(PresentPoint()); }
};

COMPONENT(JumpSprite) {
    FIELDS(PlayerPoint1, PlayerPoint2, playerPoint);
    METHODS(OnClick);
}

COMPONENT(ContinueBtn) {
    METHODS(OnClick);
}

}  // namespace marvek
