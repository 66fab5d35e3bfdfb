/*
 * Paints the glow of the scene's lamps into one texture that shaders read as a global. A rebuild
 * gathers the texels of the shining sources' stamps, sums them into the texture and then publishes
 * it, in that order. It runs at the start, when day and night change, and at each frame if
 * dinamic_update is set. WorldAlign moves the world back when the player gets far out, and asks
 * for a rebuild because the stamps are placed by world position.
 */
#include "world/night/global_lightmap.h"

#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

const PropertyId kGlobalName("_GLM");

/// Stamps lie this many texels further along x than their source. Shaders/Include/Lighting.glsl looks for them there.
constexpr float kStampShift = 2;

bool OnTexture(float coordinate) {
    return coordinate >= 0 && coordinate < GlobalLightmap::kSize;
}

}  // namespace

void GlobalLightmap::OnStart() {
    if (!sky) sky = Find<Sky>("Sky");
    Rebuild();
}

void GlobalLightmap::OnFrame() {
    // The exchange stands first so that it runs even when dinamic_update alone would force a
    // rebuild; the flag then holds this frame's state for the next comparison.
    if (std::exchange(nightPixelsUpdated, IsNight()) != IsNight() || dinamic_update) Rebuild();
}

// Globals outlive scenes, and the next one must not glow where this one's villages stood.
void GlobalLightmap::OnDestroy() {
    PropertySet& globals = Graphics::Get().globals;
    // Cleared only while the global is still this texture, so that one set by another lightmap
    // stays.
    if (globals.GetTexture(kGlobalName) == lightmap) globals.SetTexture(kGlobalName, nullptr);
}

void GlobalLightmap::Rebuild() {
    UpdateWhole();
    DrawNightPixels();
    UpdateMaterials();
}

bool GlobalLightmap::Shines(LightSourceMode mode) const {
    // At night night_only shines and day_only does not, by day the reverse; a source of any other
    // mode but on stays dark.
    return mode == LightSourceMode::on || mode == (IsNight() ? LightSourceMode::night_only : LightSourceMode::day_only);
}

void GlobalLightmap::UpdateWhole() {
    LogInfo("UpdateWhole");
    const auto sources = FindAll<GLMLightSource>();
    // The list is filled by appending, so what the last rebuild left must go first.
    newPixels.clear();
    npixel = 0;
    LogInfo("There are {} light sources", sources.size());
    for (const Ref<GLMLightSource>& source : sources) {
        if (!Shines(source->lightSourceMode)) continue;
        const Object& own = source->Owner();
        // The place is that of the first light object, if there is one, but the turn below is the
        // owner's in either case. Multiplying by kn turns world units into repeats of the texture,
        // of which only the fraction matters along x: -0.25 becomes 0.75.
        const Vec3 at = (source->lightObjects.empty() ? own : *source->lightObjects.front()).Position() * kn;
        const auto stamp = GetTexture(source->light_tex, own.EulerAngles().y, source->axialSymmetry);
        // No map reaches the second repeat along +z, where v leaves the texture.
        CopyTextureToNightPixels(*stamp, at.x - std::floor(at.x), at.z + std::abs(std::floor(at.z)),
                                 static_cast<int>(source->lightSourceMode), source->intensive);
    }
}

Asset<Texture> GlobalLightmap::GetTexture(int index, float angle, bool axialSymmetry) const {
    const Asset<Texture>& stamp = At(add_textures, index);
    if (!stamp) throw DataError(fmt::format("the light stamp {} is missing", index));
    // A symmetrical stamp looks the same at any angle and is shared as it is; another is turned
    // into a new texture at each rebuild.
    return axialSymmetry ? stamp : RotateImage2(*stamp, -angle);
}

Asset<Texture> GlobalLightmap::RotateImage2(const Texture& texture, float degrees) {
    const Bitmap& source = texture.Pixels();
    const int halfWidth = source.Width() / 2, halfHeight = source.Height() / 2;
    const float sine = std::sin(degrees * kDegToRad), cosine = std::cos(degrees * kDegToRad);
    Bitmap turned(source.Width(), source.Height());
    // Goes over the texels of the result and fetches each from the source, so that rounding leaves
    // no holes. On an 8 by 8 stamp turned by 90 degrees, texel (6, 4) lies at (2, 0) from the
    // middle and comes from about (4, 2).
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            const Vec2 out(x - halfWidth, y - halfHeight);
            const int column = TruncateToInt(sine * out.y + cosine * out.x + halfWidth);
            const int row = TruncateToInt(cosine * out.y - sine * out.x + halfHeight);
            // Corners that turn in from outside the source have nothing to fetch and are not set.
            if (source.Contains(column, row)) turned.Set(x, y, source.Get(column, row));
        }
    }
    return std::make_shared<Texture>(std::move(turned));
}

void GlobalLightmap::CopyTextureToNightPixels(const Texture& stamp, float u, float v, int mode, float intensity) {
    for (int column = 0; column < stamp.Width(); ++column) {
        // Centres the stamp on the source, apart from the shift: in a stamp 64 wide, column 0
        // lands at u * kSize - 30 and column 32 at u * kSize + 2.
        const float x = RepeatOnce(u * kSize + (column - stamp.Width() / 2.0f + kStampShift));
        for (int row = 0; row < stamp.Height(); ++row) {
            const float y = RepeatOnce(v * kSize + (row - stamp.Height() / 2.0f));
            const Color light = ToColor(stamp.Pixels().Get(column, row));
            // Texels still off the texture after RepeatOnce are dropped. The intensity goes into
            // alpha, which DrawNightPixels uses as the weight of the colour.
            if (OnTexture(x) && OnTexture(y)) AddNPixel(x, y, light.WithAlpha(light.a * intensity), mode);
        }
    }
}

void GlobalLightmap::AddNPixel(float x, float y, const Color& color, int mode) {
    newPixels.push_back({x, y, color, mode});
    ++npixel;
}

void GlobalLightmap::DrawNightPixels() {
    if (!lightmap) throw DataError("a GlobalLightmap needs its texture");
    // Summed before they become bytes, so that many faint lamps add up.
    std::map<std::pair<int, int>, Color> sums;
    for (const NewPixelInfo& pixel : newPixels) {
        // Stamps fall between texels, so positions are rounded here and lights that meet on a
        // texel share one sum. A light of 0.001 is about a quarter of a byte step and would be
        // lost alone; ten of them make about two and a half.
        Color& sum = sums.try_emplace({RoundToInt(pixel.x), RoundToInt(pixel.y)}, kClear).first->second;
        sum = sum + pixel.color * pixel.color.a;
    }
    Bitmap& pixels = lightmap->EditPixels();
    // The texture still holds the last rebuild, and texels that no stamp reaches now must not keep
    // their old glow.
    std::ranges::fill(pixels.Pixels(), Color32{0, 0, 0, 0});
    for (const auto& [texel, sum] : sums) pixels.Set(texel.first, texel.second, ToColor32(sum));
    lightmap->Apply();
}

void GlobalLightmap::UpdateMaterials() {
    Graphics::Get().globals.SetTexture(kGlobalName, lightmap);
}

void WorldAlign::OnStart() {
    deltaPos = {};
    trPlayer = Find("A5");
    trWorld = Owner();
    lm = Get<GlobalLightmap>();
}

void WorldAlign::OnFrame() {
    constexpr float kFarthest = 2000;  // m
    if (!trPlayer) return;
    const Vec3 player = trPlayer->Position();
    // The axes are judged apart, and one that is too far moves by the whole coordinate, not just
    // the excess. A player at x = 2100 and z = 300 gives dx = 2100 and dz = 0, so the world moves
    // by -2100 along x only.
    dx = std::abs(player.x) > kFarthest ? player.x : 0;
    dz = std::abs(player.z) > kFarthest ? player.z : 0;
    const bool move = dx != 0 || dz != 0;
    if (!move) return;
    // Sums up the moves since the start, so that a present position minus deltaPos gives the place
    // before them.
    deltaPos -= Vec3(dx, 0, dz);
    trWorld->SetPosition(trWorld->Position() - Vec3(dx, 0, dz));
    // Comes after the move, since the rebuild reads the sources' new positions.
    if (lm) lm->Rebuild();
}

COMPONENT(GlobalLightmap) {
    FIELDS(dinamic_update, lightmap, sky, nightPixelsUpdated, npixel, kn, add_textures);
    METHODS(UpdateWhole, DrawNightPixels, UpdateMaterials);
}

COMPONENT(GLMLightSource) {
    FIELDS(lightObjects, light_tex, intensive, axialSymmetry, lightSourceMode);
}

COMPONENT(WorldAlign) {
    FIELDS(trPlayer, trWorld, dx, dz, deltaPos, lm);
}

}  // namespace marvek
