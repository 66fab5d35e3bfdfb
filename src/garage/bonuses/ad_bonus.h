#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Grants what a watched video has earned, on the garage's object "AdBonus".
class AdBonus : public Component {
public:
    /// Each name is also the key under which the hour of its last grant is stored.
    enum class AdBonusType { abRandomUpgrade, abRandomRide, abRandomMap, abRandomStars, abRandomWheels };

    void ActivateBonus(int kind);

    void GoRandomMap();
    void SetupRandomWheels();
    void CheckBonusButtons();
};

/// Shows a bonus's button, or that it is not ready again yet.
class BtnBonusCheck : public Component {
public:
    AdBonus::AdBonusType bonusKind{};
    Ref<Object> btn_bonus;
    Ref<Object> lb_not_ready;

    void OnEnable() override { CheckBonusIsEnabled(); }
    void CheckBonusIsEnabled();
};

}  // namespace marvek
