/*
 * Registers the car's descriptive fields by name and adds no behaviour.
 */
#include "vehicle/car_description.h"

#include "engine/scene/describe.h"

namespace marvek {

COMPONENT(QorCarDescription) {
    FIELDS(car_name, mass, default_wheel_radius, default_wheels, transparent_windows);
}

}  // namespace marvek
