#pragma once

#include <span>
#include <vector>

#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/view.h"

namespace marvek {

/// The block `View` of Shaders/Include/Common, which says what each member holds. Colours are linear.
struct ViewUniforms {
    Mat4 worldToClip{1};
    Mat4 worldToShadow{1};
    Vec4 eye;
    Vec4 eyeRight;
    Vec4 eyeUp;
    Vec4 toSun;
    Vec4 sunLight;
    Vec4 shadowLight;
    Vec4 shadowFilter;
    Vec4 ambientSky;
    Vec4 ambientEquator;
    Vec4 ambientGround;
    Vec4 fogColor;
    Vec4 fog{0, 1, 0, 0};
};

/// The eye, the sun, the ambient light and the fog; nothing of shadows.
ViewUniforms UniformsFor(const View& view);

/// A light other than the sun, as Shaders/Include/Lighting reads it.
struct LocalLight {
    Vec4 place;  ///< w: 1 / range²
    Vec4 light;  ///< w: with `direction`, how the cone fades: Dot(ray, direction.xyz) * direction.w + light.w
    Vec4 direction;
};

/// The spot and point lights that matter most to one view.
class ViewLights {
public:
    explicit ViewLights(const View& view);

    /// Those that reach `bounds`. Dark ones fill them up to a power of two, which keeps the shader's variants few.
    std::span<const LocalLight> Reaching(const Bounds& bounds, bool lightmapped);

private:
    struct Entry {
        LocalLight light;
        Bounds reach;
        bool baked;
        float distance;
    };

    std::vector<Entry> entries_;
    std::array<LocalLight, kMaxLocalLights> chosen_;
};

}  // namespace marvek
