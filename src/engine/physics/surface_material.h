#pragma once

#include "engine/assets/resources.h"

namespace marvek {

/// What a collider is made of. The game tells kinds of ground apart by comparing the resources themselves.
class SurfaceMaterial final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".surface.json";
    static Asset<SurfaceMaterial> FromFile(const ResourceFile& file);
    static void Describe(Description<SurfaceMaterial>& type);

    float friction = 0.6f;  ///< a contact uses the geometric mean of its two sides
    float bounciness = 0;   ///< 0..1; a contact uses the larger of its two sides
};

}  // namespace marvek
