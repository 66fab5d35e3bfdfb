#pragma once

#include "bake/mesh/field.h"
#include "engine/core/json.h"

/// The head and what it wears, in a space whose origin lies in the skull, level with the eyes.
namespace marvek::figures {

/// From that space onto the skeleton.
inline const Mat4 kHeadPlace = Compose({0, 1.668f, 0.012f}, Quat(), Vec3(1.06f));
inline constexpr Bounds kHeadBounds{{-0.14f, -0.3f, -0.22f}, {0.14f, 0.19f, 0.22f}};
inline constexpr float kMouthLevel = -0.0605f;

/// All skulls are alike, so any hair fits any head.
float ToSkull(const Vec3& point);

/// A row's "face". The sizes are factors, 1 for an average man.
struct Face {
    explicit Face(const Json& json);

    float jaw, nose, eyes, lips, brows, lashes;

    float Surface(const Vec3& point) const;
};

Shape MakeHead(const Face& face);

/// Hair, or a hat in its place.
Shape MakeHair(const Face& face, const Json& garment);
Shape MakeBeard(const Face& face, const Json& garment);
Shape MakeSunglasses(const Face& face, const Json& garment);

}  // namespace marvek::figures
