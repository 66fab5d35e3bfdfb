/*
 * Models a head as a distance field, negative inside and zero on the skin, and turns it into a
 * mesh with eyes, brows and mouth laid on top. Face::Surface joins skull, jaw, cheeks, nose and
 * ears, steered by the factors of a figure's row. The drawn features search that same field for
 * the skin, so they follow it when a factor changes its form. Pairs are modelled on the right and
 * mirrored, either by folding x in the field or by copying the finished eye.
 */
#include "bake/figures/head.h"

#include "bake/figures/dye.h"
#include "bake/mesh/solids.h"

namespace marvek::figures {
namespace {

// The middle of the right eye, as x and y in the head's space. The sockets are carved around it,
// so eye and socket move together.
constexpr Vec2 kEye{0.0315f, 0.001f};

/// A feature that is drawn on the face: it lies between two heights at each x, `lift` above the skin.
struct Patch {
    float left, right;
    // Gives the lower height in x and the upper one in y.
    std::function<Vec2(float x)> span;
    float lift;
    float bulge = 0;  ///< more lift in the middle
};

Vec3 OnSkin(const Face& face, const Vec2& at) {
    Vec3 point(at, 0.14f);
    for (int step = 0; step < 24; ++step) point.z -= 0.8f * face.Surface(point);
    return point;
}

Shape Drawn(const Face& face, const Patch& patch, const Finish& finish) {
    constexpr int kColumns = 10, kRows = 3;
    std::vector<Path> rows(kRows + 1);
    // Columns crowd towards the two ends, where outlines close: the first step covers 0.024 of the
    // width, the fifth 0.155.
    for (int column = 0; column <= kColumns; ++column) {
        const float u = (1 - std::cos(kPi * column / kColumns)) / 2;
        const float x = Lerp(patch.left, patch.right, u);
        const Vec2 span = patch.span(x);
        for (int row = 0; row <= kRows; ++row) {
            const float v = static_cast<float>(row) / kRows;
            const float lift = patch.lift + patch.bulge * std::sin(kPi * v) * std::sin(kPi * u);
            // The upper height is kept at least 0.0001 above the lower, since a span may close to
            // nothing at its ends and the rows would fall together there.
            rows[row].push_back(OnSkin(face, {x, Lerp(span.x, std::max(span.y, span.x + 1e-4f), v)}) + kForward * lift);
        }
    }
    return Loft(rows, {.crease = 180}).Paint(finish);
}

/// 0 at both ends and 1 at `peak` of the way between them.
float Arch(float x, float from, float to, float peak = 0.5f) {
    // The power moves `peak` to the middle of the sine: for a peak of 0.25 it is 0.5, and 0.25 ^
    // 0.5 = 0.5. So peak has to lie between 0 and 1, with both excluded.
    const float u = std::pow(InverseLerp(from, to, x), std::log(0.5f) / std::log(peak));
    // Rounding can bring the sine of pi just below 0, and a fractional power of that would be NaN.
    return std::pow(std::max(std::sin(kPi * u), 0.0f), 0.75f);
}

// Stacks thin patches, with more lift for what lies on top: the opening at 0.0009, the discs from
// 0.0013 to 0.0022, the upper lash at 0.0024. With equal lifts they would cut into each other. At
// a size of 1 the eye runs from x 0.017 to 0.047.
Shape RightEye(const Face& face) {
    const float size = face.eyes, inner = kEye.x - 0.0145f * size, outer = kEye.x + 0.0155f * size;
    const auto lids = [=](float x) {
        const float level = kEye.y - 0.0015f + 0.0025f * InverseLerp(inner, outer, x);
        return Vec2(level - 0.0048f * size * Arch(x, inner, outer, 0.55f),
                    level + 0.007f * size * Arch(x, inner, outer, 0.44f));
    };
    const auto disc = [&](const Vec2& offset, float radius, float lift, const Finish& finish) {
        const Vec2 centre = kEye + offset * size;
        const auto span = [&](float x) {
            const float half = std::sqrt(std::max(Square(radius * size) - Square(x - centre.x), 0.0f));
            // Cuts the disc off at the lids. At a size of 1 the largest disc would reach up to
            // 0.0088, but the upper lid is at about 0.0077 there and hides its top.
            return glm::clamp(Vec2(centre.y - half, centre.y + half), lids(x).x, lids(x).y);
        };
        return Drawn(face, {centre.x - radius * size, centre.x + radius * size, span, lift}, finish);
    };
    const auto lash = [&](float x) {
        const float thickness = 0.0016f * face.lashes * Arch(x, inner, outer + 0.002f * face.lashes, 0.7f);
        return Vec2(lids(x).y - 0.0003f, lids(x).y + thickness);
    };
    const auto lowerLid = [&](float x) { return Vec2(lids(x).x - 0.0008f * Arch(x, inner, outer, 0.7f), lids(x).x); };
    const auto brow = [&](float x) {
        // The brow's place is fixed and does not follow the size of the eye; face.brows changes
        // its thickness.
        constexpr float kFrom = 0.012f, kTo = 0.056f;
        const float level = 0.0175f + 0.0052f * Arch(x, kFrom - 0.006f, kTo, 0.64f);
        return Vec2(level, level + 0.0055f * face.brows * Arch(x, kFrom, kTo, 0.25f));
    };

    return Drawn(face, {inner, outer, lids, 0.0009f}, Dyed("eye", 2)) +
           disc({0, 0.0012f}, 0.0066f, 0.0013f, Dyed("eye", 1, 0.55f)) +
           disc({0, 0.001f}, 0.0055f, 0.0016f, Dyed("eye", 1)) + disc({0, 0.0012f}, 0.003f, 0.0019f, Dyed("eye", 3)) +
           disc({0.002f, 0.0032f}, 0.0011f, 0.0022f, Dyed("eye", 2)) +
           Drawn(face, {inner, outer + 0.002f * face.lashes, lash, 0.0024f}, Dyed("lash", 0)) +
           Drawn(face, {inner, outer, lowerLid, 0.0011f}, Dyed("skin", 2, 0.7f)) +
           Drawn(face, {0.012f, 0.056f, brow, 0.0012f}, Dyed("lash", 0));
}

Shape Mouth(const Face& face) {
    constexpr float kHalf = 0.0225f;
    const auto line = [](float x) { return kMouthLevel + 0.0028f * Square(x / kHalf); };  // a slight smile
    const auto upper = [&](float x) {
        // Takes 30% off the upper lip at x = 0 and next to nothing from 0.01 outwards, which
        // leaves a dip in the middle.
        const float bow = 1 - 0.3f * std::exp(-Square(x / 0.004f));
        return Vec2(line(x), line(x) + 0.0046f * face.lips * bow * Arch(x, -kHalf, kHalf));
    };
    const auto lower = [&](float x) { return Vec2(line(x) - 0.0062f * face.lips * Arch(x, -kHalf, kHalf), line(x)); };
    // Covers the seam of the lips. Their bulge is zero along it, so they lie at 0.0006 there and
    // this at 0.0014.
    const auto parting = [&](float x) { return Vec2(line(x) - 0.0005f, line(x) + 0.0005f); };
    return Drawn(face, {-kHalf, kHalf, upper, 0.0006f, 0.0012f}, Dyed("skin", 3, 0.9f)) +
           Drawn(face, {-kHalf * 0.9f, kHalf * 0.9f, lower, 0.0006f, 0.0018f}, Dyed("skin", 3)) +
           Drawn(face, {-kHalf * 1.04f, kHalf * 1.04f, parting, 0.0014f}, Dyed("skin", 3, 0.45f));
}

/// Cheeks, nose and ears take some of the skin's second colour.
void Blush(Shape::Vertex& vertex) {
    const Vec3 p{std::abs(vertex.position.x), vertex.position.y, vertex.position.z};
    const auto near = [&](const Vec3& place, float radius) { return std::exp(-Square(Distance(p, place) / radius)); };
    const float blush =
        Clamp01(0.7f * near({0.046f, -0.028f, 0.07f}, 0.024f) + 0.5f * near({0, -0.03f, 0.11f}, 0.016f) +
                0.6f * near({0.085f, -0.008f, -0.006f}, 0.025f));
    // Red and green hold the shares of the skin's two colours, which add up to 1 before they are
    // encoded: the middle of a cheek has 0.3 and 0.7.
    vertex.color = {LinearToSrgb(1 - blush), LinearToSrgb(blush), 0};
}

}  // namespace

float ToSkull(const Vec3& point) {
    return ToEllipsoid(point, {0, 0.022f, -0.008f}, {0.074f, 0.088f, 0.096f});
}

Face::Face(const Json& json)
    : jaw(NumberOr(json, "jaw", 1)),
      nose(NumberOr(json, "nose", 1)),
      eyes(NumberOr(json, "eyes", 1)),
      lips(NumberOr(json, "lips", 1)),
      brows(NumberOr(json, "brows", 1)),
      lashes(NumberOr(json, "lashes", 1)) {}

float Face::Surface(const Vec3& point) const {
    // Folds the left half onto the right. The small term rounds the fold, with 0.0014 at x = 0,
    // and so avoids a crease down the middle of the face.
    const Vec3 p{std::sqrt(Square(point.x) + 2e-6f), point.y, point.z};
    float d = Joined(ToSkull(p), ToEllipsoid(p, {0, -0.032f, 0.024f}, {0.036f + 0.024f * jaw, 0.068f, 0.064f}), 0.014f);
    const Vec3 chin{0.009f * jaw * jaw, -0.072f - 0.018f * jaw, 0.06f};
    d = Joined(d, ToRod(p, {0.044f * jaw, -0.056f, 0.002f}, chin, 0.013f, 0.015f), 0.02f);
    d = Joined(d, ToEllipsoid(p, {0.033f, -0.03f, 0.047f}, {0.022f, 0.026f, 0.025f}), 0.016f);
    // A negated shape carves. The sockets come after the cheeks, which could fill them again, and
    // before the nose, which they could cut into.
    d = Shared(d, -ToEllipsoid(p, {kEye.x + 0.003f, kEye.y + 0.002f, 0.104f}, {0.028f, 0.016f, 0.024f}), 0.014f);

    const Vec3 tip{0, -0.028f, 0.085f + 0.014f * nose};
    const float wings = ToEllipsoid(p, {0.0095f * nose, -0.033f, 0.088f}, Vec3(0.0072f, 0.0062f, 0.009f) * nose);
    d = Joined(d, Joined(ToRod(p, {0, 0.006f, 0.079f}, tip, 0.0055f, 0.0088f * nose), wings, 0.004f), 0.007f);

    const float ear = Shared(ToEllipsoid(p, {0.074f, -0.01f, -0.006f}, {0.01f, 0.025f, 0.015f}),
                             -ToEllipsoid(p, {0.085f, -0.009f, -0.002f}, {0.007f, 0.015f, 0.008f}), 0.004f);
    return Joined(d, ear, 0.004f);
}

Shape MakeHead(const Face& face) {
    const auto field = [&](const Vec3& p) { return face.Surface(p); };
    // The blush overwrites the colour of the vertices, so it goes on before the eyes and the mouth
    // are added.
    Shape head = Sculpted(field, kHeadBounds, 0.0036f, 2600).SetMaterial("skin").Edit(Blush);
    return ShadeHollows(head, field, 0.012f) + RightEye(face).AddMirrored() + Mouth(face);
}

}  // namespace marvek::figures
