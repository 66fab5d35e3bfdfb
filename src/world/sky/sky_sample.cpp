/*
 * Mixes samples colour by colour through one list of members, so a colour missing from that list
 * would be left out of both blending and clouding.
 */
#include "world/sky/sky_sample.h"

#include <array>

#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr std::array kColors{&SkySample::Light, &SkySample::Ambient, &SkySample::Shadow, &SkySample::FogColor,
                             &SkySample::DownHorisontColor};

// The factors add up to 1, so white stays white.
Color Grey(const Color& color) {
    const float value = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    return {value, value, value, color.a};
}

}  // namespace

SkySample Lerp(const SkySample& from, const SkySample& to, float t) {
    // The picture's name and `LightOnUvPos` are not blended and keep their defaults.
    SkySample blend;
    for (const auto color : kColors) blend.*color = Lerp(from.*color, to.*color, t);
    blend.LightRotation = Lerp(from.LightRotation, to.LightRotation, t);
    blend.fogginess = Lerp(from.fogginess, to.fogginess, t);
    return blend;
}

SkySample UnderCloud(const SkySample& clear, const SkySample& cloud, float cover) {
    if (cover <= 0) return clear;
    SkySample dull = clear;
    // A grey of 0.5 under a cloud colour of 0.6 gives 0.3. The sun's direction stays that of
    // `clear`.
    for (const auto color : kColors) dull.*color = Grey(clear.*color) * cloud.*color;
    dull.fogginess = std::max(clear.fogginess, cloud.fogginess);
    return Lerp(clear, dull, cover);
}

RECORD(SkySample) {
    FIELDS(TextureName, Light, Ambient, Shadow, FogColor, DownHorisontColor, LightRotation, fogginess, LightOnUvPos);
}

}  // namespace marvek
