#pragma once

#include <functional>

#include "bake/figures/skeleton.h"
#include "engine/core/json.h"

namespace marvek::figures {

/// The sides in the order of a posture's limbs: right, left.
inline constexpr float kSides[] = {1, -1};

/// One moment of a movement, in the space of the figure's root. Knees and elbows follow from it.
struct Posture {
    struct Leg {
        Vec3 ankle;
        Quat foot;
        Vec3 knee = kForward;  ///< the way that it points
        float toes = 0;        ///< bent up, degrees
    };

    struct Arm {
        Vec3 wrist;
        Vec3 elbow = -kForward;
        Quat hand;  ///< on the forearm; at rest the palm faces the body
    };

    Pose root;  ///< how far the figure has come since the clip began
    Pose hips{{0, 0.962f, 0}, Quat()};
    Quat chest, head;
    std::array<Leg, 2> legs;
    std::array<Arm, 2> arms;

    /// Once hips and chest are set.
    Vec3 Shoulder(int limb) const;
    Vec3 HipJoint(int limb) const;

    /// Poses an arm from the chest, in degrees: swung forwards, bent at the elbow, and lifted from the side.
    void SwingArm(int limb, float forward, float bend, float out);
};

struct Movement {
    float seconds;
    bool loop;
    int steps;                               ///< between keys
    std::function<Posture(float phase)> at;  ///< 0..1
};

/// The movement as the text of a clip.
Json ToClip(const Movement& movement);

/// A walk, run or turn from its row of the table. `turn` is in degrees a second, to the right.
Movement Gait(const Json& row, float turn);

Movement Standing();
Movement Yawning();
Movement TreadingWater(float turn);
Movement Breaststroke(float turn);
Movement Crawl(float turn);
Movement Diving();
Movement ClimbingOut();
Movement Falling();
Movement Mauling();

// These move the arms alone, for a layer over the gaits.
Movement Reaching();
Movement Carrying();
Movement Aiming();
Movement PickingUp();

/// Where the root is after `seconds` at a steady speed and rate of turn.
Pose AlongArc(float speed, float turn, float seconds);

}  // namespace marvek::figures
