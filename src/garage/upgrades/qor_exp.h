#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// The stage points that pay for parts, on the garage's object "QorExp". They grow with the distance driven, but no
/// faster than time at the wheel and places seen allow.
class QorExp : public Component {
public:
    int exp = 0;  ///< for the places seen
    int stage = 0;
    bool calculated_exp = false;

    void OnCreate() override { GetExp(); }

    int GetExp();

    /// Negative to pay.
    void UpdateStage(int delta);
    void CalculateExp();

    /// Whether the player has been to a point of the map.
    static bool WasAt(std::string_view name);
};

}  // namespace marvek
