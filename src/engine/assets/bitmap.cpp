/*
 * Decodes, encodes, samples and resizes pictures held as four bytes per pixel. The image libraries
 * put the top row first while pixels_ starts at the bottom, so Decode and EncodePng flip the rows
 * on the way in and out. Sizes are checked before pixels are allocated.
 */
#include "engine/assets/bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
#include <webp/decode.h>

namespace marvek {
namespace {

constexpr int kChannels = 4;

// Both limits count: 16384 x 4096 just fits the pixel limit, while 16384 x 16384 fails it. The
// product is taken in 64 bits, as it could overflow an int. A side of 0 passes.
bool SaneSize(int width, int height) {
    constexpr long long kMostPixels = 64 << 20;
    return std::min(width, height) >= 0 && std::max(width, height) <= Bitmap::kLargestSide &&
           1LL * width * height <= kMostPixels;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color32 fill) : width_(width), height_(height) {
    if (!SaneSize(width, height)) throw std::length_error("a picture cannot have that size");
    pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes, int largestSide) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int size = TruncateToInt(static_cast<double>(bytes.size()));
    int width = 0, height = 0, channels = 0;
    // This reads just the header, so an oversized picture is turned away before memory is spent on
    // its pixels.
    const bool webp = WebPGetInfo(data, bytes.size(), &width, &height);
    if ((!webp && !stbi_info_from_memory(data, size, &width, &height, &channels)) || !SaneSize(width, height) ||
        std::max(width, height) > largestSide)
        return {};

    // Each library must free its own memory, so the deleter is chosen along with the decoder.
    const std::unique_ptr<unsigned char, void (*)(void*)> rows(
        webp ? WebPDecodeRGBA(data, bytes.size(), &width, &height)
             : stbi_load_from_memory(data, size, &width, &height, &channels, kChannels),
        webp ? WebPFree : stbi_image_free);
    if (!rows || width == 0 || height == 0) return {};
    Bitmap bitmap(width, height);
    // The copy relies on Color32 being four bytes in the order r, g, b, a.
    std::memcpy(static_cast<void*>(bitmap.pixels_.data()), rows.get(), bitmap.Pixels().size_bytes());
    bitmap.FlipRows();
    return bitmap;
}

bool Bitmap::IsWebP(std::string_view bytes) {
    int width = 0, height = 0;
    return WebPGetInfo(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &width, &height) != 0;
}

std::string Bitmap::EncodePng() const {
    if (pixels_.empty()) throw std::logic_error("an empty picture cannot be written");
    Bitmap topDown = *this;
    topDown.FlipRows();
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &png, width_, height_, kChannels, topDown.pixels_.data(), width_ * kChannels);
    return png;
}

Color32 Bitmap::Get(int x, int y) const {
    // Without pixels, the clamp below would have no valid index to settle on.
    if (pixels_.empty()) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(Clamp(y, 0, height_ - 1)) * width_ + Clamp(x, 0, width_ - 1)];
}

Color Bitmap::Sample(const Vec2& uv) const {
    // Pixel centres lie at halves, hence the shift: with a width of 4, u = 0.5 gives 1.5, an even
    // mix of pixels 1 and 2. At u = 0 it gives -0.5, and Get clamps both neighbours to pixel 0.
    const Vec2 at = Vec2(Clamp01(uv.x) * width_, Clamp01(uv.y) * height_) - 0.5f;
    const int x = FloorToInt(at.x), y = FloorToInt(at.y);
    const auto row = [&](int index) { return Lerp(ToColor(Get(x, index)), ToColor(Get(x + 1, index)), at.x - x); };
    return Lerp(row(y), row(y + 1), at.y - y);
}

Bitmap Bitmap::Resized(int width, int height) const {
    constexpr int kAlphaChannel = 3;
    Bitmap resized(width, height);
    if (pixels_.empty() || resized.pixels_.empty()) return resized;
    // The colours are filtered in linear light and weighted by alpha, so that hidden colours of
    // transparent pixels do not bleed into the edges. A stride of 0 means tightly packed rows.
    stbir_resize_uint8_srgb(&pixels_[0].r, width_, height_, 0, &resized.pixels_[0].r, width, height, 0, kChannels,
                            kAlphaChannel, 0);
    return resized;
}

void Bitmap::FlipRows() {
    const auto row = [this](int y) { return pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_; };
    // Stopping at half the height keeps rows from being swapped back; with an odd height the
    // middle row stays put.
    for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height_ - 1 - y));
}

}  // namespace marvek
