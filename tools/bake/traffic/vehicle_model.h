#pragma once

#include "bake/cars/car_model.h"

namespace marvek::cars {

/// A car of the generator, made cheap enough for traffic. In each body the paint has the first slot, and nearly all
/// the rest shares one material.
struct TrafficModel {
    Shape near;   ///< without wheels
    Shape far;    ///< with them
    Shape wheel;  ///< a right-hand one, about its hub
    Shape leftIndicators, rightIndicators;
    Vec3 headLamp, tailLamp;  ///< the middles of the right-hand ones
    Pose frontPlate, rearPlate;
};

TrafficModel BuildTrafficModel(const CarLayout& layout, Row wheelSet);

}  // namespace marvek::cars
