/*
 * Turns lights and surroundings into the numbers that shaders read. UniformsFor fills the block
 * shared by a whole view, sun included. ViewLights gathers the other lights once for a view,
 * nearest first and cut to the quality's limit, and Reaching then picks from them for one set of
 * bounds at a time. Both take the sun from Graphics::Sun, so no light is counted twice.
 */
#include "engine/render/gl/view_lighting.h"

#include <bit>

#include "engine/core/clock.h"
#include "engine/render/graphics.h"

namespace marvek {
namespace {

/// A second directional light is treated as a point light this far away, m.
constexpr float kFarAway = 1e5f;

/// The share of a spot light's angle that is fully lit.
constexpr float kSpotCore = 0.45f;

Vec3 LightOf(const Light& light) {
    return Vec3(ToLinear(light.color)) * light.intensity;
}

LocalLight Describe(const Light& light) {
    const Vec3 forward = light.Owner().Forward();
    // A `place.w` of 0 means a range without end, and a zero direction with `light.w` of 1 makes
    // the cone term 1 everywhere.
    if (light.type == LightType::Directional) return {Vec4(-forward * kFarAway, 0), Vec4(LightOf(light), 1)};

    LocalLight local{Vec4(light.Owner().Position(), 1 / Square(light.range)), Vec4(LightOf(light), 1)};
    if (light.type == LightType::Spot) {
        const float edge = std::cos(light.spotAngle / 2 * kDegToRad);
        const float core = std::cos(light.spotAngle / 2 * kSpotCore * kDegToRad);
        // The cone term runs from 0 at the edge to 1 at the core. For a spot angle of 60 degrees
        // the cosines are 0.866 and 0.972, so the factor is about 9.4 and `light.w` about -8.14.
        // The lower limit avoids dividing by zero when the angle is 0.
        local.direction = Vec4(forward, 1 / std::max(core - edge, 1e-4f));
        local.light.w = -edge * local.direction.w;
    }
    return local;
}

Vec4 FogTerms(const Environment& environment) {
    if (!environment.fog) return {0, 1, 0, 0};
    if (environment.fogMode == FogMode::Exponential) return {0, 1, environment.fogDensity, 0};
    const float depth = std::max(environment.fogEnd - environment.fogStart, 0.01f);
    // `x * distance + y` falls from 1 at the start to 0 at the end: for fog from 10 to 60 m the
    // terms are -0.02 and 1.2.
    return {-1 / depth, environment.fogEnd / depth, 0, 0};
}

bool Overlap(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

}  // namespace

ViewUniforms UniformsFor(const View& view) {
    const Environment& environment = Graphics::Get().environment;
    ViewUniforms uniforms{.worldToClip = view.worldToClip};
    uniforms.eye = Vec4(view.position, Time::SinceSceneLoad());
    uniforms.eyeRight = Vec4(view.rotation * kRight, 0);
    uniforms.eyeUp = Vec4(view.rotation * kUp, 0);
    uniforms.toSun = Vec4(kUp, 0);
    if (const Light* sun = Graphics::Get().Sun()) {
        uniforms.toSun = Vec4(-sun->Owner().Forward(), 0);
        uniforms.sunLight = Vec4(LightOf(*sun), sun->baking.baked ? 0 : 1);
        // Strength 0 gives white, which darkens nothing; strength 1 gives the full shadow colour.
        uniforms.shadowLight = Lerp(Vec4(1), ToLinear(environment.subtractiveShadowColor), sun->shadowStrength);
    }
    uniforms.ambientSky = ToLinear(environment.ambient * environment.skyTint);
    uniforms.ambientEquator = ToLinear(environment.ambient * environment.equatorTint);
    uniforms.ambientGround = ToLinear(environment.ambient * environment.groundTint);
    uniforms.fogColor = ToLinear(environment.fogColor);
    uniforms.fog = FogTerms(environment);
    return uniforms;
}

ViewLights::ViewLights(const View& view) {
    const Graphics& graphics = Graphics::Get();
    const Light* sun = graphics.Sun();
    for (const Light* light : graphics.Lights()) {
        if (light == sun || !(light->intensity > 0)) continue;
        if (light->type == LightType::Directional) {
            // Distance 0 puts it ahead of the lamps, and its endless bounds overlap every object.
            entries_.push_back({Describe(*light), {Vec3(-kInfinity), Vec3(kInfinity)}, light->baking.baked, 0});
        } else if (light->range > 0 && view.frustum.Touches(light->Reach())) {
            // In ranges, so that headlights are not crowded out by the small lamps behind them.
            const float distance = Distance(view.position, light->Owner().Position()) / light->range;
            // A headlight with a range of 80 m seen from 40 m counts as 0.5, and so comes before a
            // lamp with a range of 5 m seen from 5 m, which counts as 1.
            entries_.push_back({Describe(*light), light->Reach(), light->baking.baked, distance});
        }
    }
    // Stable, so that lights at equal distance keep the order in which they were enabled.
    std::ranges::stable_sort(entries_, {}, &Entry::distance);
    // Reaching fills `chosen_` unchecked, so this limit must not exceed kMaxLocalLights.
    entries_.resize(std::min<std::size_t>(entries_.size(), graphics.GetQuality().localLights));
}

// The span points into `chosen_` and holds only until the next call. Baked lights skip lightmapped
// objects, whose lightmap already has their light.
std::span<const LocalLight> ViewLights::Reaching(const Bounds& bounds, bool lightmapped) {
    std::size_t count = 0;
    for (const Entry& entry : entries_) {
        if (!(entry.baked && lightmapped) && Overlap(entry.reach, bounds)) chosen_[count++] = entry.light;
    }
    if (count == 0) return {};
    std::fill(chosen_.begin() + count, chosen_.end(), LocalLight());
    // One light is passed as 2, three as 4, five as 8. The fill above clears what an earlier call
    // left in the extra places.
    return std::span(chosen_).first(std::bit_ceil(std::max<std::size_t>(count, 2)));
}

}  // namespace marvek
