/*
 * Fits a freshly placed car out for a factory mission, from that mission's row in the database.
 * Values of 0 or empty ones mostly mean that the car keeps what it has. The mass and its centre
 * are changed relative to their present values, so a second call on the same car would add them
 * again.
 */
#include "driving/missions/factory_database.h"

#include "appearance/paint/paint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "vehicle/simulation/aerodynamics.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

/// The paint shop leaves these parts alone from here on.
void WrapBody(Object& car, const Asset<Material>& material) {
    // Only body parts are wrapped. Each gets the material at its own material number, so other
    // materials on the same mesh are not addressed.
    for (const Ref<Paint>& paint : PaintsOf(car, Paint::PartType::Body)) {
        paint->partType = Paint::PartType::None;
        paint->Get<MeshRenderer>()->SetSharedMaterial(material, paint->material_number);
    }
}

}  // namespace

void FactoryDatabase::ApplyCarSettings(int mission, Object& car) const {
    const FactoryMissionDescription& row = Row(mission);
    if (row.custom_cx > 0) car.Get<AerodynamicResistance>()->Cx = row.custom_cx;
    if (!row.material.empty()) WrapBody(car, Load<Material>("Materials/Factory/" + row.material));
    for (const Asset<Template>& load : row.add_objects) Instantiate(load->Root(), car.Position(), car.Rotation(), car);

    Rigidbody& body = *car.Get<Rigidbody>();
    // Added to the car's own mass: 1200 kg with an addMass of 300 gives 1500 kg.
    body.SetMass(body.Mass() + static_cast<float>(row.addMass));
    // The centre of mass is only ever raised, and only on a car that has a "COG" child.
    if (const Ref<Object> centre = car.FindChild("COG"); centre && row.mass_move_up > 0) {
        centre->SetLocalPosition(centre->LocalPosition() + kUp * row.mass_move_up);
    }
    // A row can switch the automatic gearbox on, but false leaves the car's own setting alone.
    if (row.automaticGeartbox) car.Get<Drivetrain>()->automatic = true;
}

RECORD(MissionTarget) {
    FIELDS(missionTarget, valueTime, valueSpeed);
}

RECORD(FactoryMissionDescription) {
    FIELDS(target, level, description_en, description_ru, sucess_ru, sucess_en, failed_ru, failed_en, car, day_time,
           material, automaticGeartbox, custom_cx, add_objects, addMass, mass_move_up);
}

COMPONENT(FactoryDatabase) {
    FIELDS(missions);
}

}  // namespace marvek
