#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// The fixed facts about a model of car, on its root.
class QorCarDescription : public Component {
public:
    std::string car_name;            ///< begins each of its keys in the stores
    float mass = 0;                  ///< kg, less what lighter parts have saved
    float default_wheel_radius = 0;  ///< m
    std::string default_wheels;      ///< the name of the stock set
    bool transparent_windows = false;
};

}  // namespace marvek
