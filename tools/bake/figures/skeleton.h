#pragma once

#include <array>
#include <string>

#include "engine/core/rotation.h"

/// The one skeleton of all figures, 1.8 m tall. At rest it looks along +z with its limbs straight and splayed, and no
/// bone is turned. Limbs are modelled on the right, in a space in which they hang down from their first joint.
namespace marvek::figures {

enum Bone {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kArm,
    kForearm,
    kHand,
    kThigh,
    kShin,
    kFoot,
    kToes,
    kRightBonesEnd,
};

/// The left limbs follow the right ones.
inline constexpr int kLimbBones = kRightBonesEnd - kArm;
inline constexpr int kBoneCount = kRightBonesEnd + kLimbBones;

/// `side` is 1 for the right and -1 for the left.
constexpr int OnSide(int bone, float side) {
    return bone >= kArm && side < 0 ? bone + kLimbBones : bone;
}

inline constexpr float kUpperArmLength = 0.29f, kForearmLength = 0.255f, kArmLength = kUpperArmLength + kForearmLength;
inline constexpr float kThighLength = 0.425f, kShinLength = 0.42f, kLegLength = kThighLength + kShinLength;
inline constexpr float kArmSplay = 38, kLegSplay = 5;  // degrees
inline constexpr float kAnkleHeight = 0.083f;
inline constexpr Vec3 kAnkleToBall{0, -0.07f, 0.125f}, kAnkleToHeel{0, -kAnkleHeight, -0.045f};

struct Skeleton {
    /// `shoulders` is how far each shoulder joint lies from the middle. Clips suit any.
    explicit Skeleton(float shoulders = 0.17f);

    std::array<Vec3, kBoneCount> joints;

    Vec3 ToArmSpace(const Vec3& point) const;
    Vec3 ToLegSpace(const Vec3& point) const;
};

std::string BoneName(int bone);

/// -1 for the hips.
int ParentBone(int bone);

/// From the figure's root.
std::string BonePath(int bone);

}  // namespace marvek::figures
