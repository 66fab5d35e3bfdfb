#pragma once

#include "driving/black_hole/black_hole_formula.h"
#include "driving/scene/game_control.h"
#include "engine/render/mesh_renderer.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {

/// A material that the black hole tints by how near the player's car has come.
struct MaterialForBH {
    Asset<Material> material;
    std::vector<ColorPoint> gradient;  ///< by `color_gravity_proportion`

    static void Describe(Description<MaterialForBH>& type);
};

/// A black hole that draws the player's car in: it bends gravity toward itself, tints the scene's materials as the car
/// nears, hides its moons and opens the view once the car is inside its core, and breaks an engine that over-revs.
class BlackHolePhysic : public Component {
public:
    static constexpr std::string_view kTint = "_TintColor";
    static constexpr float kUsualView = 60;    ///< degrees, outside the core
    static constexpr float kOverRev = 1500;    ///< rpm past `maxRPM` at which an engine breaks
    static constexpr float kAngularGrip = 10;  ///< angular damping for each unit of linear damping
    static constexpr std::size_t kMoons = 2;

    Ref<GameControl> gc;
    Ref<Object> tr;  ///< the hole: its own object
    Ref<CarCamera> cam;
    std::vector<MaterialForBH> materials;
    std::vector<Ref<MeshRenderer>> moon;  ///< the first two are shown only outside the core
    float gravity_proportion = 0;         ///< 0..1
    float color_gravity_proportion = 0;   ///< 0..1

    /// Leaves the engine without torque and unable to hold its clutch.
    void brokeEngine(Drivetrain& drivetrain);

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Tint();
    void Grip(Object& car, const Vec3& toHole, float distance);
    void ShowMoons(bool show);
    void BreakOverRevvingEngine(Object& car);

    std::optional<Vec3> gravityBefore_;  ///< the world's, for when the hole is gone
    bool moonsMissingTold_ = false;
};

}  // namespace marvek
