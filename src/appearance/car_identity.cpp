/*
 * Finds the car behind a part of its look, by the nearest description above the part or through
 * the driver's car, and reads name, room link and owner from components on that car.
 */
#include "appearance/car_identity.h"

#include "common/car_roles.h"
#include "shell/utilities/u5.h"
#include "vehicle/car_description.h"

namespace marvek {

Object& CarOf(Object& part) {
    if (const auto description = part.GetInParents<QorCarDescription>()) return description->Owner();
    const auto driver = part.GetInParents<CarDriver>();
    // A driver without a car falls through to the root, as a missing driver does.
    const Ref<Object> driven = driver ? driver->DrivenCar() : nullptr;
    return driven ? *driven : part.Root();
}

std::string CarNameOf(const Object& car) {
    const auto description = car.Get<QorCarDescription>();
    return description ? description->car_name : std::string();
}

Ref<LookPublisher> RoomLinkOf(const Object& car) {
    const auto link = car.Get<LookPublisher>();
    return link && U5::IsOnline() ? link : nullptr;
}

bool IsLocalPlayersCar(const Object& car) {
    const auto owner = car.Get<CarOwner>();
    return owner && owner->IsLocalPlayer();
}

}  // namespace marvek
