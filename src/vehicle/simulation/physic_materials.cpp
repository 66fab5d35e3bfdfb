/*
 * Matches the ground's material against the five that the car names and returns the figures set
 * for that kind, which are also registered as editable fields. Comparisons run in order, so a
 * material assigned to two kinds takes the earlier one.
 */
#include "vehicle/simulation/physic_materials.h"

#include "engine/scene/describe.h"

namespace marvek {

std::optional<GroundGrip> PhysicMaterials::GripOn(const Asset<SurfaceMaterial>& ground) const {
    // Missing ground ends here, so a kind left unassigned below cannot match it. Only track sets
    // `smokes`; the others keep its default of false.
    if (!ground || ground == track) return GroundGrip{trackGrip, trackRollingFriction, trackStaticFriction, true};
    if (ground == grass) return GroundGrip{grassGrip, grassRollingFriction, grassStaticFriction};
    if (ground == sand) return GroundGrip{sandGrip, sandRollingFriction, sandStaticFriction};
    if (ground == offRoad) return GroundGrip{offRoadGrip, offRoadRollingFriction, offRoadStaticFriction};
    if (ground == DirtTrack) return GroundGrip{dirtTrackGrip, dirtTrackRollingFriction, dirtTrackStaticFriction};
    return {};
}

COMPONENT(PhysicMaterials) {
    FIELDS(track, trackGrip, trackRollingFriction, trackStaticFriction);
    FIELDS(grass, grassGrip, grassRollingFriction, grassStaticFriction);
    FIELDS(sand, sandGrip, sandRollingFriction, sandStaticFriction);
    FIELDS(offRoad, offRoadGrip, offRoadRollingFriction, offRoadStaticFriction);
    FIELDS(DirtTrack, dirtTrackGrip, dirtTrackRollingFriction, dirtTrackStaticFriction);
}

}  // namespace marvek
