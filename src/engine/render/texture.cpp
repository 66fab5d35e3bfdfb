/*
 * Holds pictures for shaders, either with pixels in main memory or as targets that are drawn into
 * and have none. Writers change the pixels through `EditPixels` and then call `Apply` or
 * `ApplyRows`, which raise the version; a reader that remembers the version it last saw asks
 * `RowsChangedSince` what to fetch again. Cube maps are kept as strips of six faces, and panoramas
 * are converted to that form on loading.
 */
#include "engine/render/texture.h"

#include "engine/core/files.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr TextureSettings kCubeSettings{.wrap = TextureWrap::Clamp};
constexpr TextureSettings kTargetSettings{.mipmaps = false, .wrap = TextureWrap::Clamp};
constexpr int kLargestTarget = 4096;

Bitmap Decode(const ResourceFile& file) {
    std::optional<Bitmap> pixels = Bitmap::Decode(file.bytes);
    if (!pixels) file.Fail("it is not a picture");
    return std::move(*pixels);
}

Bitmap PanoramaToStrip(const Bitmap& panorama) {
    // A face spans 90 of the panorama's 360 degrees, hence a quarter of its width: 2048 x 1024
    // gives faces of 512 and a strip of 3072 x 512.
    const int size = std::max(panorama.Width() / 4, 1);
    Bitmap strip(size * Cubemap::kFaces, size);
    for (int face = 0; face < Cubemap::kFaces; ++face) {
        const Quat rotation = Cubemap::FaceRotation(face);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The pixel's centre, from -1 to 1 across the face: for a size of 4, x = 0 gives
                // -0.75 and x = 3 gives 0.75.
                const Vec2 onFace = (Vec2(x, y) + 0.5f) * (2.0f / size) - 1.0f;
                const Vec3 direction = Normalized(rotation * Vec3(onFace, 1));
                // Rounding can push y slightly past 1, where `asin` would give NaN, hence the
                // clamp.
                const Vec2 angles(std::atan2(direction.x, direction.z), std::asin(Clamp(direction.y, -1, 1)));
                // Longitude and latitude become 0 to 1 across the picture: +z lands at (0.5, 0.5)
                // and +x at (0.75, 0.5).
                strip.Set(face * size + x, y, ToColor32(panorama.Sample(angles / Vec2(2 * kPi, kPi) + 0.5f)));
            }
        }
    }
    return strip;
}

}  // namespace

Asset<Texture> Texture::FromFile(const ResourceFile& file) {
    TextureSettings settings;
    if (const auto own = Resources::Get().Open(file.path, ".texture.json")) ReadValue(settings, own->ParseJson());
    return std::make_shared<Texture>(Decode(file), settings);
}

// Failures become null here, while the loaders of resources report them through `file.Fail`.
Asset<Texture> LoadPictureFile(const std::filesystem::path& file, const TextureSettings& settings,
                               std::size_t maxBytes) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadBoundedFile(file, maxBytes);
    } catch (const UnreadableFile&) {
        return nullptr;
    }
    std::optional<Bitmap> picture = bytes ? Bitmap::Decode(*bytes) : std::nullopt;
    return picture ? std::make_shared<Texture>(std::move(*picture), settings) : nullptr;
}

// The size comes from `pixels_` because the parameter has already been moved from; this needs
// `pixels_` to be declared before `width_` and `height_`.
Texture::Texture(Bitmap pixels, const TextureSettings& settings)
    : settings(settings), pixels_(std::move(pixels)), width_(pixels_->Width()), height_(pixels_->Height()) {}

Texture::Texture(int width, int height, Color32 fill, const TextureSettings& settings)
    : Texture(Bitmap(width, height, fill), settings) {}

Texture::Texture(DrawnInto, int width, int height, const TextureSettings& settings)
    : settings(settings), width_(width), height_(height) {}

const Bitmap& Texture::Pixels() const {
    if (!pixels_) throw std::logic_error(fmt::format("the texture \"{}\" has no pixels in main memory", name));
    return *pixels_;
}

// Marks the texture as edited, which is what lets `Revert` decode the file again.
Bitmap& Texture::EditPixels() {
    edited_ = true;
    return const_cast<Bitmap&>(Pixels());
}

// Takes over the size, which may have changed. With the row list empty, `RowsChangedSince` reports
// a full change for older versions.
void Texture::Apply() {
    width_ = Pixels().Width();
    height_ = Pixels().Height();
    ++version_;
    appliedRows_.clear();
}

// Adds one entry per version, which `RowsChangedSince` relies on. The size is not updated, so a
// picture of another size needs `Apply`.
void Texture::ApplyRows(Rows rows) {
    ++version_;
    appliedRows_.push_back({Clamp(rows.first, 0, height_), Clamp(rows.end, 0, height_)});
}

std::optional<Texture::Rows> Texture::RowsChangedSince(std::uint32_t version) const {
    // At version 7 with 3 entries, a reader at 5 gets the last 2 merged, while one at 3 is 4
    // behind and has to take the whole picture.
    if (version_ - version > appliedRows_.size()) return {};
    // Starts as an inverted range that the first entry replaces; a reader that is up to date gets
    // it back, with `first` not below `end`.
    Rows changed{height_, 0};
    for (const Rows& rows : std::span(appliedRows_).last(version_ - version)) {
        changed = {std::min(changed.first, rows.first), std::max(changed.end, rows.end)};
    }
    return changed;
}

void Texture::Revert() {
    if (!std::exchange(edited_, false)) return;
    pixels_ = Decode(Resources::Get().Open(Path(), kSuffix).value());
    Apply();
}

Asset<Cubemap> Cubemap::FromFile(const ResourceFile& file) {
    Bitmap pixels = Decode(file);
    // A converted panorama is 6:1 by construction, so the next check concerns the other shapes.
    if (pixels.Width() == 2 * pixels.Height()) pixels = PanoramaToStrip(pixels);
    if (pixels.Width() != kFaces * pixels.Height()) file.Fail("a cube map is a 6:1 strip or a 2:1 panorama");
    return std::make_shared<Cubemap>(std::move(pixels));
}

Quat Cubemap::FaceRotation(int face) {
    // In the order of the strip's faces: +x, -x, +y, -y, +z, -z. `face` must be from 0 to 5.
    constexpr Vec3 kAngles[kFaces] = {{0, 90, 0}, {0, -90, 0}, {-90, 0, 0}, {90, 0, 0}, {0, 0, 0}, {0, 180, 0}};
    return Euler(kAngles[face]);
}

Cubemap::Cubemap(Bitmap strip) : Texture(std::move(strip), kCubeSettings) {
    if (Width() != kFaces * Height()) throw std::invalid_argument("a cube map is six squares side by side");
}

Cubemap::Cubemap(int faceSize) : Texture(DrawnInto(), faceSize * kFaces, faceSize, kCubeSettings) {}

Asset<RenderTexture> RenderTexture::FromFile(const ResourceFile& file) {
    const Json json = file.ParseJson();
    json.AllowOnly({"size"});
    const Json::ItemList& size = json.At("size").Items(2);
    return std::make_shared<RenderTexture>(size[0].AsInt(), size[1].AsInt());
}

RenderTexture::RenderTexture(int width, int height)
    : Texture(DrawnInto(), Clamp(width, 1, kLargestTarget), Clamp(height, 1, kLargestTarget), kTargetSettings) {}

RECORD(TextureSettings) {
    FIELDS(srgb, mipmaps, wrap, filter, anisotropy);
}

}  // namespace marvek
