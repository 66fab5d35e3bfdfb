#pragma once

#include <optional>

#include "vehicle/simulation/tire_formula.h"

namespace marvek {

enum class Tires {
    competition_front,
    competition_rear,
    supersport_front,
    supersport_rear,
    sport_front,
    sport_rear,
    touring_front,
    touring_rear,
    offroad_front,
    offroad_rear,
    truck_front,
    truck_rear,
};

/// The Magic Formula coefficients of one kind of tyre.
struct TireParameters {
    LateralCoefficients a;
    LongitudinalCoefficients b;
    std::optional<AligningCoefficients> c;  ///< without them a wheel keeps the ones that it has

    static const TireParameters& Of(Tires kind);

    /// What a new wheel runs on until it is given a kind.
    static const TireParameters& Default();
};

}  // namespace marvek
