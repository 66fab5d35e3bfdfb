#include "world/sky/sky_sample.h"

#include "engine/scene/describe.h"

namespace marvek {

SkySample Lerp(const SkySample& from, const SkySample& to, float t) {
    SkySample blend;
    for (const auto color : {&SkySample::Light, &SkySample::Ambient, &SkySample::Shadow, &SkySample::FogColor,
                             &SkySample::DownHorisontColor}) {
        blend.*color = Lerp(from.*color, to.*color, t);
    }
    blend.LightRotation = Lerp(from.LightRotation, to.LightRotation, t);
    blend.fogginess = Lerp(from.fogginess, to.fogginess, t);
    return blend;
}

RECORD(SkySample) {
    FIELDS(TextureName, Light, Ambient, Shadow, FogColor, DownHorisontColor, LightRotation, fogginess, LightOnUvPos);
}

}  // namespace marvek
