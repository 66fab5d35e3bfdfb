#pragma once

#include "bake/cars/layout.h"

namespace marvek::cars {

/// The numbers around a dial, from 0.
struct Scale {
    float step = 1;  ///< between two numerals
    int steps = 1;
    int divisions = 2;  ///< of a step, by ticks
    float unit = 1;     ///< a numeral is its value over this
    float danger = kInfinity;
    std::string caption;

    float Top() const { return step * static_cast<float>(steps); }
};

/// Of a car as it leaves the works, held back by the air or by its gears, km/h.
float TopSpeed(const CarLayout& layout);

/// The scale of "speed" (km/h), "revs" (rpm) or "boost" (bar) for this car, in round numbers and `mostSteps` or fewer.
/// A tachometer that was not made for this car has its own `topRevs`.
Scale ScaleOf(const Json& quantity, const CarLayout& layout, int mostSteps, float topRevs = 0);

}  // namespace marvek::cars
