/*
 * Gives a traffic car's plate a random number and region when it is created, then shows both only
 * while the player is near.
 */
#include "driving/traffic/qor_car_number.h"

#include "engine/core/random.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

void Draw(Renderer& plate, const std::vector<Asset<Material>>& list) {
    // With an empty list the plate keeps its own material.
    if (!list.empty()) plate.SetSharedMaterial(list[Random::Shared().Int(0, Count(list) - 1)]);
}

}  // namespace

void QorCarNumber::OnCreate() {
    tc = Get<QorTrafficCar>();
    const auto lists = Find<CarNumbers>("CarNumbers");
    // A `style` value with no name in the enum also leaves the plate unchanged.
    if (!lists || EnumName(style).empty()) return;
    // The two lists are chosen separately, so a style that is neither of the two named here gets a
    // number from `cool_numbers` with an ordinary region.
    Draw(*number_mesh, style == CarNumberStyle::cnsProstoi ? lists->numbers : lists->cool_numbers);
    Draw(*region_mesh, style == CarNumberStyle::cnsPravitelstvo ? lists->cool_regions : lists->regions);
}

void QorCarNumber::OnFrame() {
    constexpr float kSeenWithin = 200;  // m
    // At exactly 200 m the plate is already hidden.
    number_mesh->Owner().SetActive(tc->pcar_distance < kSeenWithin);
    region_mesh->Owner().SetActive(tc->pcar_distance < kSeenWithin);
}

COMPONENT(CarNumbers) {
    FIELDS(numbers, regions, cool_numbers, cool_regions);
}

COMPONENT(QorCarNumber) {
    FIELDS(style, number_mesh, region_mesh);
}

}  // namespace marvek
