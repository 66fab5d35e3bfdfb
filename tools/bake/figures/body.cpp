/*
 * Describes a body at rest as a field of distances, negative inside, and decides which bones move
 * each point of it. The trunk, arm and leg are ellipsoids and tapering rods blended into each
 * other, and Whole folds the left side onto the right before it joins them. Hand and Shoe work in
 * spaces of their own and are placed by the caller. InfluenceAt splits a point between arm, legs
 * and trunk with the same seam and limb spaces, so the weights follow the shape. Nothing changes
 * after construction, so the queries can come in any order.
 */
#include "bake/figures/body.h"

namespace marvek::figures {
namespace {

// Limbs hang along -y in their own spaces, with +z to the front.
Vec3 Down(float distance, float forward = 0) {
    return {0, -distance, forward};
}

/// Rises from 0 to 1 over `width` on either side of `middle`.
float Past(float value, float middle, float width) {
    // At `middle` itself the result is one half, so two neighbouring bones pull equally at a
    // joint.
    return SmoothStep(InverseLerp(middle - width, middle + width, value));
}

using Weights = std::array<float, kBoneCount>;

/// Hands `share` down a chain of bones: each passes on the part in `handovers` to the next.
void Spread(Weights& weights, int first, float share, std::initializer_list<float> handovers) {
    // A share of 1 with handovers 0.5 and 0.2 gives 0.5, 0.4 and 0.1. The sum stays the share,
    // whatever the handovers. The bones of a chain must have consecutive indices.
    for (const float handover : handovers) {
        weights[first++] += share * (1 - handover);
        share *= handover;
    }
    weights[first] += share;
}

// Takes a copy, because each pick is set to zero so that the next search finds the runner-up. With
// fewer than four bones in play the spare places hold joint 0 with no weight.
Mesh::Influence Strongest(Weights weights) {
    Mesh::Influence influence;
    for (int k = 0; k < 4; ++k) {
        const auto strongest = std::ranges::max_element(weights);
        influence.joints[k] = static_cast<std::uint8_t>(strongest - weights.begin());
        influence.weights[k] = std::exchange(*strongest, 0.0f);
    }
    // Makes up for what the dropped bones held: kept weights that add up to 0.95 are scaled back
    // to 1.
    influence.weights /= Dot(influence.weights, Vec4(1));
    return influence;
}

}  // namespace

Body::Body(const Json& build)
    : skeleton(build.At("shoulders").AsFloat()),
      limbs(build.At("limbs").AsFloat()),
      chest_(build.At("chest").AsFloat()),
      waist_(build.At("waist").AsFloat()),
      hips_(build.At("hips").AsFloat()),
      bust_(build.At("bust").AsFloat()) {}

// Expects x folded to the positive side, as Whole does, since the paired parts are given on the
// right only.
float Body::Trunk(const Vec3& p, float slack) const {
    // Full slack brings the waist 60 % of the way to the mean of chest and hips less 12 mm, so
    // loose cloth hangs straighter instead of following the waist in.
    const float waist = Lerp(waist_, (chest_ + hips_) / 2 - 0.012f, slack * 0.6f);
    float d = ToEllipsoid(p, {0, 1.31f, -0.004f}, {chest_, 0.185f, chest_ * 0.7f});
    d = Joined(d, ToEllipsoid(p, {0, 1.11f, 0.008f}, {waist, 0.2f, waist * 0.7f}), 0.04f);
    d = Joined(d, ToEllipsoid(p, {0, 0.955f, -0.004f}, {hips_ - 0.012f, 0.12f, 0.092f}), 0.04f);
    d = Joined(d, ToEllipsoid(p, {0.062f, 0.925f, -0.042f}, Vec3(0.46f, 0.55f, 0.45f) * hips_), 0.03f);
    // A bust of 0 leaves the part out, rather than asking for an ellipsoid without radii.
    if (bust_ > 0) d = Joined(d, ToEllipsoid(p, {0.06f, 1.305f, 0.072f}, Vec3(1, 1.05f, 1) * bust_), 0.04f);
    d = Joined(d, ToRod(p, {0, 1.465f, -0.028f}, skeleton.joints[kArm], 0.05f * limbs, 0.04f * limbs), 0.045f);
    return Joined(d, ToRod(p, {0, 1.47f, -0.022f}, {0, 1.64f, 0}, 0.053f * limbs, 0.049f * limbs), 0.025f);
}

float Body::Arm(const Vec3& point, float slack) const {
    const Vec3 p = skeleton.ToArmSpace(point);
    const float elbow = Lerp(0.036f, 0.043f, slack) * limbs, wrist = Lerp(0.024f, 0.029f, slack) * limbs;
    const float belly = 0.042f * limbs;
    const Vec3 swell = Down(kUpperArmLength + 0.065f);
    const float upper = ToRod(p, Down(0.025f), Down(kUpperArmLength), 0.053f * limbs, elbow);
    // The forearm is two rods that meet at its thickest point with the same radius there, so a
    // plain minimum leaves no step. Only the elbow needs blending.
    const float lower =
        std::min(ToRod(p, Down(kUpperArmLength), swell, elbow, belly), ToRod(p, swell, Down(kArmLength), belly, wrist));
    return Joined(upper, lower, 0.006f);
}

float Body::Leg(const Vec3& point, float slack) const {
    const Vec3 p = skeleton.ToLegSpace(point);
    // Unlike the arm's, these widths do not depend on `limbs`; only the top of the thigh varies,
    // with the hips.
    const float knee = Lerp(0.05f, 0.06f, slack), calf = 0.057f, ankle = Lerp(0.031f, 0.047f, slack);
    const Vec3 swell = Down(kThighLength + 0.12f, -0.014f);
    const float thigh = ToRod(p, Down(0.05f, 0.004f), Down(kThighLength, 0.004f), hips_ * 0.52f, knee);
    const float shin =
        std::min(ToRod(p, Down(kThighLength), swell, knee, calf), ToRod(p, swell, Down(kLegLength), calf, ankle));
    return Joined(thigh, shin, 0.006f);
}

float Body::Whole(const Vec3& point, float slack) const {
    // The square root also mirrors the left side. It shifts x by 3 mm at the middle but by only
    // 0.05 mm at 10 cm.
    const Vec3 p{std::sqrt(Square(point.x) + 1e-5f), point.y,
                 point.z};  // rounded, or a crease would run down the middle
    return Joined(Joined(Trunk(p, slack), Leg(p, slack), 0.025f), Arm(p, slack), 0.018f);
}

float Body::Armness(const Vec3& point) const {
    // Expects x on the right side. Down to 11 cm below the shoulder the seam is upright; from
    // there it moves outward by 3 cm for every 10 cm of height.
    const Vec3 shoulder = skeleton.joints[kArm];
    // A plane through the armpit and the top of the shoulder, which lower down runs between the arm and the ribs.
    return point.x - (shoulder.x - 0.008f) - 0.3f * std::max(shoulder.y - 0.11f - point.y, 0.0f);
}

float Body::Hand(const Vec3& point) const {
    struct Finger {
        float place, knuckle, length, curl;
    };
    // In metres and degrees, from the finger next to the thumb to the little one; `place` is the
    // position along z.
    static constexpr Finger kFingers[] = {{0.029f, 0.092f, 0.04f, 14},
                                          {0.009f, 0.096f, 0.044f, 20},
                                          {-0.011f, 0.093f, 0.041f, 26},
                                          {-0.03f, 0.085f, 0.033f, 32}};
    // The hand is modelled at full size: the point is divided by `size` and the result multiplied
    // by it, so distances stay in metres.
    const float size = Lerp(0.4f, 1, limbs);
    const Vec3 p = point / size;

    // Dividing the radii by `size` cancels the scaling, so the wrist keeps in step with the end of
    // the arm, which goes by `limbs` alone.
    float d = ToRod(p, {0, 0.02f, 0}, Down(0.005f), 0.0255f * limbs / size, 0.023f * limbs / size);
    d = Joined(d, ToEllipsoid(p, Down(0.055f), {0.016f, 0.05f, 0.04f}), 0.015f);
    float fingers = kInfinity;
    for (const auto& [place, knuckle, length, curl] : kFingers) {
        const auto bent = [](float degrees) {
            return Vec3(-std::sin(degrees * kDegToRad), -std::cos(degrees * kDegToRad), 0);
        };
        const Vec3 root = Down(knuckle, place), middle = root + bent(curl) * length;
        // The outer part bends further than the inner: a curl of 14 degrees gives 50. Fingers are
        // not blended with each other, or they would web together.
        fingers = std::min({fingers, ToRod(p, root, middle, 0.0102f, 0.0088f),
                            ToRod(p, middle, middle + bent(curl * 2 + 22) * length, 0.0088f, 0.0074f)});
    }
    const Vec3 thumbJoint{-0.018f, -0.064f, 0.05f};
    const float thumb = std::min(ToRod(p, {-0.008f, -0.026f, 0.02f}, thumbJoint, 0.017f, 0.0108f),
                                 ToRod(p, thumbJoint, {-0.028f, -0.098f, 0.054f}, 0.0108f, 0.0085f));
    return Joined(Joined(d, fingers, 0.012f), thumb, 0.01f) * size;
}

float Body::Shoe(const Vec3& point, float shaftHeight) const {
    const float size = Lerp(0.45f, 1, limbs);
    // Only the footprint shrinks. Heights stay in metres, so the sole and `shaftHeight` mean the
    // same at each size.
    const Vec3 p{point.x / size, point.y, point.z / size};
    float d = ToRod(p, {0, 0.03f, -0.026f}, {0.002f, 0.014f, 0.115f}, 0.04f, 0.046f);
    d = Joined(d, ToEllipsoid(p, {-0.004f, 0.018f, 0.145f}, {0.042f, 0.032f, 0.06f}), 0.015f);
    d = Joined(d, ToRod(p, {0, 0.07f, 0.008f}, {0, 0.028f, 0.1f}, 0.034f, 0.028f), 0.02f);
    // Uses the unscaled point, because the leg that goes into the shaft does not shrink with
    // `limbs` either.
    const float shaft = ToRod(point, {0, 0.05f, -0.008f}, {-0.012f, 0.24f, -0.008f}, 0.04f, 0.046f);
    // Cuts the shoe off above `shaftHeight` and below the ground, with slightly rounded edges.
    return Shared(Shared(Joined(d, shaft, 0.012f), point.y - shaftHeight, 0.008f), -point.y, 0.006f);
}

Mesh::Influence Body::InfluenceAt(const Vec3& point) const {
    const float side = point.x < 0 ? -1 : 1;
    const Vec3 p{std::abs(point.x), point.y, point.z};
    // The change from trunk to arm is narrow beside the ribs, 12 mm either way, so that the arm
    // does not drag the flank along. It widens to 50 mm at the shoulder, which has to bend softly.
    const float arm = Past(Armness(p), 0, Lerp(0.012f, 0.05f, InverseLerp(1.25f, 1.4f, p.y)));
    // The border between hips and legs rises outward, like the crease of the groin: at x = 0.1 it
    // lies at 0.905 m. The factor 1 - arm keeps the three shares adding up to 1.
    const float legs = (1 - arm) * (1 - Past(p.y - 0.55f * p.x, 0.85f, 0.075f));
    const float downArm = -skeleton.ToArmSpace(p).y, downLeg = -skeleton.ToLegSpace(p).y;

    Weights weights{};
    Spread(weights, kHips, 1 - arm - legs,
           {Past(p.y, 1.07f, 0.07f), Past(p.y, 1.22f, 0.08f), Past(p.y, 1.53f, 0.035f), Past(p.y, 1.59f, 0.03f)});
    Spread(weights, OnSide(kArm, side), arm,
           {Past(downArm, kUpperArmLength, 0.045f), Past(downArm, kArmLength, 0.025f)});
    // The two legs share the crotch.
    const float own = p.y > 0.78f ? Past(p.x, 0, 0.025f) : 1;
    // At the middle `own` is one half, so both sides agree there and no tear opens; from 2.5 cm
    // outward the point belongs to its own leg. Lower down the legs are apart and must not pull at
    // each other.
    for (const auto& [leg, share] : {std::pair(side, own), std::pair(-side, 1 - own)}) {
        // The last handover goes by z instead of by the way down the leg, since the foot points
        // forward.
        Spread(weights, OnSide(kThigh, leg), legs * share,
               {Past(downLeg, kThighLength, 0.055f), Past(downLeg, kLegLength - 0.025f, 0.03f),
                Past(p.z, kAnkleToBall.z, 0.02f)});
    }
    return Strongest(weights);
}

}  // namespace marvek::figures
