/*
 * Turns postures, which place the hips, chest, head, wrists and ankles, into the keys of an
 * animation clip. ToClip samples a movement at even phases, Solve finds every bone's turn in the
 * root's space, and ToClip then makes each turn relative to the bone's parent. Shoulder and
 * HipJoint carry the rest skeleton's offsets along with the posture to find where limbs begin.
 * Hips and chest must therefore be set before SwingArm or Solve runs.
 */
#include "bake/figures/posture.h"

#include "engine/animation/reach.h"

namespace marvek::figures {
namespace {

const Skeleton kRest;

/// Of each bone, in the root's space.
using Turns = std::array<Quat, kBoneCount>;

// Shared by Solve and Shoulder: if their spines differed, arms would be solved from a point where
// the clip's bones do not put the shoulder.
Quat SpineTurn(const Posture& posture) {
    return Slerp(posture.hips.rotation, posture.chest, 0.5f);
}

/// The turns that carry two bones which hang straight down to `end`, with the joint between them towards `bend`.
/// `front` is 1 where that joint is at the limb's front, as a knee is, and -1 for an elbow.
std::pair<Quat, Quat> Limb(const Vec3& root, const Vec3& end, const Vec2& lengths, const Vec3& bend, float front) {
    const Vec3 middle = MiddleJoint(root, end, lengths.x, lengths.y, bend);
    // For a limb hanging straight down with its joint bent the usual way, `bend * front` is +z and
    // the limb runs along -y, so the hinge is +x and neither bone turns. `bend` must not lie along
    // the limb, or the cross product has no direction.
    const Vec3 hinge = Normalized(Cross(bend * front, end - root));
    const auto along = [&](const Vec3& up) { return LookRotation(Cross(hinge, up), up); };
    return {along(Normalized(root - middle)), along(Normalized(middle - end))};
}

Turns Solve(const Posture& posture) {
    Turns turns{posture.hips.rotation, SpineTurn(posture), posture.chest, Slerp(posture.chest, posture.head, 0.5f),
                posture.head};
    for (int limb = 0; limb < 2; ++limb) {
        const float side = kSides[limb];
        const Posture::Arm& arm = posture.arms[limb];
        // Undoes the splay of the rest pose first, since the turns from Limb expect bones that
        // hang straight down.
        const Quat armDown = Euler(0, 0, -side * kArmSplay), legDown = Euler(0, 0, -side * kLegSplay);
        const auto [upper, fore] =
            Limb(posture.Shoulder(limb), arm.wrist, {kUpperArmLength, kForearmLength}, arm.elbow, -1);
        turns[OnSide(kArm, side)] = upper * armDown;
        // The forearm takes half of the hand's twist, or the wrist would wring thin.
        const Quat twist = Normalized(Quat(arm.hand.w, 0, arm.hand.y, 0));
        turns[OnSide(kForearm, side)] = fore * Slerp(Quat(), twist, 0.5f) * armDown;
        // Starts from the untwisted forearm, so the hand gets its whole twist: of 80 degrees, 40
        // show in the forearm and 40 at the wrist.
        turns[OnSide(kHand, side)] = fore * arm.hand * armDown;

        const Posture::Leg& leg = posture.legs[limb];
        const auto [thigh, shin] = Limb(posture.HipJoint(limb), leg.ankle, {kThighLength, kShinLength}, leg.knee, 1);
        turns[OnSide(kThigh, side)] = thigh * legDown;
        turns[OnSide(kShin, side)] = shin * legDown;
        // A foot's turn is in the root's space, not on the shin, so it keeps its angle however the
        // leg bends.
        turns[OnSide(kFoot, side)] = leg.foot;
        turns[OnSide(kToes, side)] = leg.foot * Euler(-leg.toes, 0, 0);
    }
    return turns;
}

template <int N>
Json Rounded(const Vec<N>& v) {
    return glm::round(v * 1e4f) / 1e4f;
}

Json Rounded(const Quat& q) {
    return Rounded(Vec4(q.x, q.y, q.z, q.w));
}

/// A channel that never changes needs only its last key.
void DropStillKeys(Json& keys) {
    // A key is [time, value]. There must be at least one; the one that stays carries the clip's
    // end time.
    auto& items = keys.Items();
    const auto same = [&](const Json& key) { return key.Items()[1] == items.back().Items()[1]; };
    if (std::ranges::all_of(items, same)) items.erase(items.begin(), items.end() - 1);
}

}  // namespace

Vec3 Posture::Shoulder(int limb) const {
    const auto& joints = kRest.joints;
    return hips.position + hips.rotation * (joints[kSpine] - joints[kHips]) +
           SpineTurn(*this) * (joints[kChest] - joints[kSpine]) +
           chest * (joints[OnSide(kArm, kSides[limb])] - joints[kChest]);
}

Vec3 Posture::HipJoint(int limb) const {
    return hips.position + hips.rotation * (kRest.joints[OnSide(kThigh, kSides[limb])] - kRest.joints[kHips]);
}

void Posture::SwingArm(int limb, float forward, float bend, float out) {
    // A bent arm turns in towards the belly.
    const Quat upper = chest * Euler(-forward, 0, kSides[limb] * out) * Euler(0, -kSides[limb] * bend * 0.22f, 0);
    // With `forward` and `out` 0 and `bend` 90, the upper arm hangs down and the forearm points
    // ahead, 19.8 degrees inwards.
    const Quat halfway = upper * Euler(-bend / 2, 0, 0), fore = upper * Euler(-bend, 0, 0);
    arms[limb].wrist = Shoulder(limb) - upper * kUp * kUpperArmLength - fore * kUp * kForearmLength;
    arms[limb].elbow = halfway * -kForward;
}

Pose AlongArc(float speed, float turn, float seconds) {
    const float yaw = turn * seconds * kDegToRad;
    // Without a turn the circle's radius, speed over turn rate, would divide by zero. At speed 1
    // and 90 degrees a second, one second leads to (0.64, 0, 0.64), facing +x.
    if (turn == 0) return {kForward * speed * seconds, Quat()};
    return {Vec3(1 - std::cos(yaw), 0, std::sin(yaw)) * speed / (turn * kDegToRad), Euler(0, turn * seconds, 0)};
}

Json ToClip(const Movement& movement) {
    Json tracks;
    for (int step = 0; step <= movement.steps; ++step) {
        const float phase = static_cast<float>(step) / movement.steps;
        const auto add = [&](const std::string& path, const char* channel, Json value) {
            tracks[path][channel].Push(Json::Array({Round(phase * movement.seconds * 1e4f) / 1e4f, std::move(value)}));
        };
        const Posture posture = movement.at(phase);
        const Turns turns = Solve(posture);
        add("", "position", Rounded(posture.root.position));
        add("", "quaternion", Rounded(posture.root.rotation));
        // Stored as an offset from rest: the default hips height of 0.962 becomes -0.008.
        add(BonePath(kHips), "position", Rounded(posture.hips.position - kRest.joints[kHips]));
        for (int bone = 0; bone < kBoneCount; ++bone) {
            const Quat above = ParentBone(bone) < 0 ? Quat() : turns[ParentBone(bone)];
            add(BonePath(bone), "quaternion", Rounded(Inverse(above) * turns[bone]));
        }
    }
    for (auto& [path, track] : tracks.Members()) {
        for (auto& [channel, keys] : track.Members()) DropStillKeys(keys);
    }
    return Json::Object({{"loop", movement.loop}, {"smooth", false}, {"tracks", tracks}});
}

}  // namespace marvek::figures
