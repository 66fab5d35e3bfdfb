/*
 * Cuts garments, and the skin they leave bare, out of surfaces around the body's distance fields.
 * Tops and bottoms are made as a right half: the cloth is the body's surface pushed outward,
 * trimmed, painted by zones and joined by strips of skin, before Finished shades and mirrors it.
 * Shoes and gloves are sculpted in the space of foot or hand and then moved to their joints.
 * Within keeps the part where its function is negative, so the signs of the small functions decide
 * which side survives.
 */
#include "bake/figures/clothes.h"

#include "bake/figures/dye.h"

namespace marvek::figures {
namespace {

constexpr float kCell = 0.025f;     // m
constexpr float kOverlap = 0.025f;  // how far skin goes on under a hem
constexpr float kHollowDepth = 0.05f;
// Trousers end at this height, and MakeTop widens the cloth around it to pass over them; both must
// use the same value.
constexpr float kWaistband = 1.03f;
// The box starts two cells beyond the middle, so the surface runs across x = 0 and RightHalf can
// cut it cleanly there for the mirrored half to meet.
constexpr Bounds kUpperBody{{-0.05f, 0.8f, -0.22f}, {0.65f, 1.72f, 0.22f}};
constexpr Bounds kLowerBody{{-0.05f, 0, -0.2f}, {0.3f, 1.12f, 0.2f}};

Shape RightHalf(const DistanceField& field, const Bounds& bounds) {
    return Within(FieldSurface(field, bounds, kCell), [](const Vec3& p) { return -p.x; });
}

Shape Finished(Shape half, const Body& body) {
    // Cloth and skin are both measured against the bare body, so their shading matches at a hem.
    // One half is enough, as mirroring comes last.
    ShadeHollows(
        half.Weld(), [&](const Vec3& p) { return body.Whole(p); }, kHollowDepth);
    return half.AddMirrored();
}

/// Shallow creases across a limb, around a joint at `height`.
float Folds(const Vec3& inLimb, float height) {
    // The creases fade with distance from the joint, to 37 % at 9 cm. `height` is negative, as
    // limbs hang down.
    const float near = std::exp(-Square((inLimb.y - height) / 0.09f));
    return 0.0022f * near * std::sin(inLimb.y * 95 + inLimb.x * 45 + inLimb.z * 30);
}

}  // namespace

Shape MakeTop(const Body& body, const Json& garment) {
    garment.AllowOnly({"ease", "slack", "sleeve", "hem", "neck", "hood", "zones"});
    const float ease = garment.At("ease").AsFloat(), slack = garment.At("slack").AsFloat();
    const float sleeve = garment.At("sleeve").AsFloat(), hem = garment.At("hem").AsFloat();
    // Not a position: x is the height of the neckline, y how far forward it lies, and z the radius
    // of the opening.
    const Vec3 neck = garment.At("neck").AsVec3();
    // The key's presence alone makes a hood; its value is not read.
    const bool hood = garment.Find("hood");

    const auto toArm = [&](const Vec3& p) { return body.skeleton.ToArmSpace(p); };
    const auto arm = [&](const Vec3& p) { return -body.Armness(p); };
    const auto trunk = [&](const Vec3& p) { return body.Armness(p); };
    const auto neckHole = [&](const Vec3& p) {
        // The opening at the back starts no lower than 1.565 m, so a deep neckline bares the chest
        // but not the back.
        const float nape = ToRod(p, {0, std::max(neck.x, 1.565f), -0.025f}, {0, 1.8f, 0}, neck.z, neck.z);
        return Joined(ToRod(p, {0, neck.x, neck.y}, {0, 1.8f, -0.04f}, neck.z, neck.z), nape, 0.01f);
    };
    const auto cloth = [&](const Vec3& p) {
        // Adds up to 7 mm, growing from nothing at 1.13 m to the full amount at the waistband. The
        // comparison counts as 0 or 1 and keeps the arms, which hang at the same height, as they
        // are.
        const float overTrousers = 0.007f * InverseLerp(kWaistband + 0.1f, kWaistband, p.y) * (trunk(p) < 0);
        const float d = body.Whole(p, slack) - ease - overTrousers + Folds(toArm(p), -kUpperArmLength) * slack;
        return hood ? Joined(d, ToRod(p, {0, 1.47f, -0.11f}, {0.085f, 1.52f, -0.02f}, 0.055f, 0.026f), 0.012f) : d;
    };

    // Trunk and sleeve are cut from this one surface along the same seam, so they meet without a
    // gap.
    const Shape outer = RightHalf(cloth, kUpperBody);
    const Shape front = Within(Within(outer, trunk), [&](const Vec3& p) { return hem - p.y; });
    Shape half = Zoned(Within(front, [&](const Vec3& p) { return -neckHole(p); }), Dyed("top", 1), garment);
    if (sleeve > 0) {
        // `sleeve` is a length down the arm from the shoulder; 0 or less makes a sleeveless top.
        const Shape tube = Within(Within(outer, arm), [&](const Vec3& p) { return -toArm(p).y - sleeve; });
        half += Zoned(tube, Dyed("top", 1), garment, "arm", toArm);
    }

    const Shape skin = RightHalf([&](const Vec3& p) { return body.Whole(p); }, kUpperBody).Paint(Dyed("skin", 1));
    half += Within(skin, [&](const Vec3& p) {
        // The larger of two values keeps what satisfies both, the smaller what satisfies either.
        // With a sleeve of 0.3 the skin starts at 0.275 m; without one it goes on 2.5 cm past the
        // seam, under the cloth of the trunk.
        const float bareArm = sleeve > 0 ? std::max(arm(p), sleeve - kOverlap + toArm(p).y) : arm(p) - kOverlap;
        return std::min(neckHole(p) - kOverlap, bareArm);
    });
    return Finished(half, body);
}

Shape MakeBottom(const Body& body, const Json& garment) {
    garment.AllowOnly({"slack", "length", "zones"});
    constexpr float kEase = 0.004f;
    const float slack = garment.At("slack").AsFloat(), length = garment.At("length").AsFloat();
    const auto toLeg = [&](const Vec3& p) { return body.skeleton.ToLegSpace(p); };
    const auto cloth = [&](const Vec3& p) {
        // Trousers stay snug above 0.92 m, where the top has to cover them, and reach their full
        // looseness at 0.75 m.
        const float loose = slack * InverseLerp(0.92f, 0.75f, p.y);
        return body.Whole(p, loose) - kEase + (Folds(toLeg(p), -kThighLength) + Folds(toLeg(p), -kLegLength)) * loose;
    };

    Shape outer = Within(RightHalf(cloth, kLowerBody), [](const Vec3& p) { return p.y - kWaistband; });
    outer = Within(outer, [&](const Vec3& p) { return -toLeg(p).y - length; });
    const Shape skin = RightHalf([&](const Vec3& p) { return body.Whole(p); }, kLowerBody).Paint(Dyed("skin", 1));
    const Shape legs = Within(skin, [&](const Vec3& p) { return length - kOverlap + toLeg(p).y; });
    // The zones are measured in the leg's space here, whereas those of a top's trunk are in the
    // body's.
    return Finished(Zoned(outer, Dyed("bottom", 1), garment, "", toLeg) + legs, body);
}

Shape MakeShoes(const Body& body, const Json& garment) {
    garment.AllowOnly({"height", "zones"});
    const auto field = [&, height = garment.At("height").AsFloat()](const Vec3& p) { return body.Shoe(p, height); };
    Shape shoe =
        Zoned(Sculpted(field, {{-0.08f, -0.02f, -0.1f}, {0.08f, 0.3f, 0.24f}}, 0.007f, 500), Dyed("shoes", 0), garment);
    // The joint's height is dropped, because the shoe is modelled standing on the ground.
    return shoe.Move(body.skeleton.joints[kFoot] * Vec3(1, 0, 1)).AddMirrored();
}

Shape MakeGloves(const Body& body, const Json& garment) {
    garment.AllowOnly({"reach", "zones"});
    constexpr float kThickness = 0.0012f;
    const auto field = [&](const Vec3& p) { return body.Hand(p); };
    const float reach = garment.At("reach").AsFloat();
    const Shape bare = Sculpted(field, {{-0.09f, -0.2f, -0.06f}, {0.05f, 0.06f, 0.08f}}, 0.004f, 700);

    // `reach` runs from the wrist towards the fingertips. At 0.1 the skin starts at 0.095 m, 5 mm
    // under the glove's edge; at 0 the constant -1 keeps the whole hand bare.
    Shape hand =
        Within(bare, [&](const Vec3& p) { return reach > 0 ? reach - 0.005f + p.y : -1; }).Paint(Dyed("skin", 1));
    if (reach > 0) {
        // Both parts come from the same surface, so the glove must be thickened to cover the skin
        // where they overlap.
        const Shape covered = Within(bare, [&](const Vec3& p) { return -p.y - reach; }).Inflate(kThickness);
        hand += Zoned(covered, Dyed("gloves", 0), garment);
    }
    // Must come before the hand is turned and moved, since the field is valid only in the wrist's
    // space.
    ShadeHollows(hand.Weld(), field, 0.008f);
    return hand.Turn(0, 0, kArmSplay).Move(body.skeleton.joints[kHand]).AddMirrored();
}

}  // namespace marvek::figures
