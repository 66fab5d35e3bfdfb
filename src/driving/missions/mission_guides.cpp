// What tells the driver where to go, and what is asked of him.

#include "driving/missions/mission_measure.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "shell/utilities/u5.h"

namespace marvek {

/// Floats near the top of the view, whichever it is, and points to its mission's next gate.
struct MissionArrow : Component {
    static constexpr float kDistance = 4;   ///< from the camera, m
    static constexpr float kHeight = 0.6f;  ///< as a share of the way from the middle of the view to its top
    static constexpr float kTilt = -58;     ///< shows its upper side, degrees
    static constexpr float kSwingRate = 9;  ///< 1/s

    float bearing = 0;  ///< to the right of the view, degrees

    void OnLateFrame() override {
        const FactoryMission& mission = *Owner().Root().Get<FactoryMission>();
        const Ref<Camera> camera = Camera::Main();
        const bool shown = camera && !mission.Decided() && HasIndex(mission.nodes, mission.CurrentNode);
        Get<MeshRenderer>()->SetEnabled(shown);
        if (!shown) return;

        const Object& eye = camera->Owner();
        const Vec3 way = mission.nodes[mission.CurrentNode]->Position() - eye.Position();
        const float wanted = glm::degrees(std::atan2(way.x, way.z)) - eye.EulerAngles().y;
        bearing = SignedAngle(bearing + SignedAngle(wanted - bearing) * Clamp01(kSwingRate * Time::Delta()));

        const float halfView = kDistance * std::tan(glm::radians(camera->fieldOfView / 2));
        Owner().SetPose(eye.Position() + eye.DirectionToWorld({0, kHeight * halfView, kDistance}),
                        eye.Rotation() * Euler(kTilt, 0, 0) * Euler(0, bearing, 0));
        Owner().SetLocalScale(Vec3(halfView));
    }
};

/// A line under the clock: the goal, the gates passed and what the cones have cost.
struct MissionProgress : Component {
    void OnFrame() override {
        const Ref<MissionMeasure> clock = Owner().GetInParents<MissionMeasure>();
        if (!clock->inited || clock->fm->Decided()) return;
        const FactoryMission& mission = *clock->fm;
        const MissionTarget& target = clock->fd->Row(mission.mission_Number).target;
        const bool timed = target.missionTarget != MissionTarget::fmMaxSpeedOnWay;
        const std::string seconds = U5::LangStr("s", "с");

        std::string line = U5::LangStr("Goal:", "Цель:");
        if (target.missionTarget != MissionTarget::fmTime) {
            line += fmt::format(" {} {}", target.valueSpeed, U5::LangStr("km/h", "км/ч"));
            if (timed) line += U5::LangStr(" in", " за");
        }
        if (timed) line += fmt::format(" {} {}", target.valueTime, seconds);
        if (!mission.nodes.empty()) {
            line +=
                fmt::format("  ·  {} {}/{}", U5::LangStr("Gates", "Ворота"), mission.CurrentNode, mission.nodes.size());
        }
        if (timed && mission.penalty_time > 0) {
            line += fmt::format("  ·  <color=#FF7060>+{} {}</color>", mission.penalty_time, seconds);
        }
        Get<Label>()->SetText(line);
    }
};

COMPONENT(MissionArrow) {
    FIELDS(bearing);
}

COMPONENT(MissionProgress) {}

}  // namespace marvek
