/*
 * Lays out the joints of the rest pose and answers how bones are named and nested. The tables
 * describe the middle and right bones only; left bones sit kLimbBones further on and borrow the
 * entries of their right twins.
 */
#include "bake/figures/skeleton.h"

namespace marvek::figures {
namespace {

constexpr const char* kNames[] = {"Hips",    "Spine", "Chest", "Neck", "Head", "Arm",
                                  "Forearm", "Hand",  "Thigh", "Shin", "Foot", "Toes"};
constexpr int kParents[] = {-1, kHips, kSpine, kChest, kNeck, kChest, kArm, kForearm, kHips, kThigh, kShin, kFoot};

const Quat kArmRest = Euler(0, 0, kArmSplay), kLegRest = Euler(0, 0, kLegSplay);

}  // namespace

Skeleton::Skeleton(float shoulders) {
    joints[kHips] = {0, 0.97f, 0};
    joints[kSpine] = {0, 1.08f, 0};
    joints[kChest] = {0, 1.24f, 0};
    joints[kNeck] = {0, 1.5f, -0.02f};
    joints[kHead] = {0, 1.6f, 0};
    joints[kArm] = {shoulders, 1.435f, -0.012f};
    joints[kForearm] = joints[kArm] - kArmRest * kUp * kUpperArmLength;
    // Measured from the shoulder by the whole arm's length, which keeps the arm straight through
    // the elbow.
    joints[kHand] = joints[kArm] - kArmRest * kUp * kArmLength;
    joints[kThigh] = {0.088f, 0.925f, 0};
    joints[kShin] = joints[kThigh] - kLegRest * kUp * kThighLength;
    // The height comes to 0.925 - 0.845 * cos 5° = 0.083, which is kAnkleHeight, so the heel rests
    // at zero.
    joints[kFoot] = joints[kThigh] - kLegRest * kUp * kLegLength;
    joints[kToes] = joints[kFoot] + kAnkleToBall;
    // Must come last, as it mirrors the finished right joints.
    for (int bone = kArm; bone < kRightBonesEnd; ++bone) joints[OnSide(bone, -1)] = joints[bone] * Vec3(-1, 1, 1);
}

Vec3 Skeleton::ToArmSpace(const Vec3& point) const {
    return Inverse(kArmRest) * (point - joints[kArm]);
}

Vec3 Skeleton::ToLegSpace(const Vec3& point) const {
    return Inverse(kLegRest) * (point - joints[kThigh]);
}

std::string BoneName(int bone) {
    if (bone >= kRightBonesEnd) return std::string("Left") + kNames[bone - kLimbBones];
    return std::string(bone >= kArm ? "Right" : "") + kNames[bone];
}

int ParentBone(int bone) {
    // The left forearm, 13, looks up entry 6, gets kArm and is moved to 12. The left arm's parent
    // stays kChest, because OnSide leaves middle bones alone.
    return bone >= kRightBonesEnd ? OnSide(kParents[bone - kLimbBones], -1) : kParents[bone];
}

std::string BonePath(int bone) {
    return ParentBone(bone) < 0 ? BoneName(bone) : BonePath(ParentBone(bone)) + "/" + BoneName(bone);
}

}  // namespace marvek::figures
