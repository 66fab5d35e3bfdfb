#pragma once

#include "driving/scene/roles.h"
#include "engine/scene/component.h"

namespace marvek {

/// The start-light board of an online race, on the screen object "RaceLights": five columns, each a red lamp below and
/// a green one above, and a dark cover over each. It counts down five seconds of red, one lamp going dark a second,
/// shows green for five more and then goes away, unless a drag zone drives it.
class RaceLights : public Component, public StartLights {
public:
    enum class RaceLightKind { rlkRed, rlkGreen, rlkOff };

    static constexpr int kColumns = 5;
    static constexpr float kRedSeconds = 5;
    static constexpr float kGreenSeconds = 5;

    std::vector<Ref<Object>> lights_black_down;  ///< the covers of the red lamps
    std::vector<Ref<Object>> lights_black_up;    ///< the covers of the green lamps
    std::vector<Ref<Object>> light_red;
    std::vector<Ref<Object>> light_green;
    RaceLightKind mode = RaceLightKind::rlkRed;
    float offtime = 0;    ///< s, game time at which the green board goes away
    float starttime = 0;  ///< s, game time of `Activate`
    bool dzMode = false;  ///< a drag zone drives the board, and its own timing is off

    /// Starts the red countdown.
    void Activate() override;

    /// With red, `count` lamps from the left have gone dark.
    void ShowLights(RaceLightKind kind, int count);

    /// Shows or hides every picture of the board.
    void SetActive(bool isActive);

    void OnFrame() override;

private:
    void Show(const std::vector<Ref<Object>>& row, int column, bool shown) const;
    void CountDown();
};

}  // namespace marvek
