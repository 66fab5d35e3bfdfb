#pragma once

#include "engine/assets/bitmap.h"
#include "engine/assets/resources.h"

namespace marvek {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Linear, Point };

/// How a texture is sampled. "X.texture.json" beside "X.png" sets any of these.
struct TextureSettings {
    bool srgb = true;  ///< it holds colours, and not masks or other numbers
    bool mipmaps = true;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    int anisotropy = 1;  ///< the quality level may raise it

    bool operator==(const TextureSettings&) const = default;
    static void Describe(Description<TextureSettings>& type);
};

/// A picture that shaders sample, with v pointing up. It reaches the graphics card when it is first drawn.
class Texture : public Resource {
public:
    static constexpr std::string_view kSuffix = ".png";
    static Asset<Texture> FromFile(const ResourceFile& file);

    explicit Texture(Bitmap pixels, const TextureSettings& settings = {});
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0}, const TextureSettings& settings = {});

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// False for one that is drawn into, whose pixels `Graphics::ReadTexture` fetches.
    bool HasPixels() const { return pixels_.has_value(); }
    const Bitmap& Pixels() const;

    /// For writing, or for replacing with a picture of another size. What is written shows after `Apply`.
    Bitmap& EditPixels();
    void Apply();

    struct Rows {
        int first = 0, end = 0;
    };

    /// Like `Apply` when only these rows have been written, and far less to send to the graphics card.
    void ApplyRows(Rows rows);

    /// Empty when all of it may have changed.
    std::optional<Rows> RowsChangedSince(std::uint32_t version) const;

    /// Rises with each `Apply`.
    std::uint32_t Version() const { return version_; }

    virtual bool IsCube() const { return false; }
    void Revert() override;

    TextureSettings settings;

protected:
    struct DrawnInto {};
    Texture(DrawnInto, int width, int height, const TextureSettings& settings);

private:
    std::optional<Bitmap> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t version_ = 0;
    std::vector<Rows> appliedRows_;  ///< for each version since the last `Apply` of it all
    bool edited_ = false;
};

/// Far more than a photo from a phone takes, and no more than a picture on a car or a plate can show.
inline constexpr std::size_t kMaxPictureFileBytes = 32 << 20;

/// A picture file from outside the data folder, such as one that the player put there: null when there is none, or
/// when it is longer than `maxBytes`, cannot be read or does not decode.
Asset<Texture> LoadPictureFile(const std::filesystem::path& file, const TextureSettings& settings = {},
                               std::size_t maxBytes = kMaxPictureFileBytes);

/// Six square faces around a point. Its width and height are those of its pixels: the faces +x, -x, +y, -y, +z and -z
/// side by side, as seen from inside.
class Cubemap final : public Texture {
public:
    static constexpr int kFaces = 6;

    /// The file is such a strip (6:1), or a panorama (2:1) with +z in its middle.
    static Asset<Cubemap> FromFile(const ResourceFile& file);

    /// Of the eye that sees a face upright.
    static Quat FaceRotation(int face);

    explicit Cubemap(Bitmap strip);

    /// One that is drawn into.
    explicit Cubemap(int faceSize);

    int FaceSize() const { return Height(); }
    bool IsCube() const override { return true; }
    void Revert() override {}
};

/// What a camera draws into in place of the screen.
class RenderTexture final : public Texture {
public:
    /// The file is {"size": [width, height]}.
    static constexpr std::string_view kSuffix = ".target.json";
    static Asset<RenderTexture> FromFile(const ResourceFile& file);

    RenderTexture(int width, int height);
};

}  // namespace marvek
