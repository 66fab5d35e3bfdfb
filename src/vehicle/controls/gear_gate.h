#pragma once

#include <optional>

#include "engine/core/vector.h"

/// The pattern of the H-shifter: five gears and reverse. A point on it is 0..1 from its lower left corner, and the
/// knob's place is -1..1 from its middle. Gears are the drivetrain's indices.
namespace marvek {

/// Empty on the ends of the neutral bar.
std::optional<int> GearAt(const Vec2& point);

/// The middle for a gear that the pattern lacks.
Vec2 KnobAtRest(int gear);

/// It keeps to a slot, or between two slots to the neutral bar.
Vec2 KnobUnderFinger(const Vec2& point);

}  // namespace marvek
