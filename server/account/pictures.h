#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace marvek::account {

/// Eight bits for each of red, green, blue and alpha, row by row.
struct Picture {
    int width = 0;   ///< px
    int height = 0;  ///< px
    std::string pixels;
};

/// Larger than any picture that the game sends (plates, avatars and vinyls), small enough to decode at once.
inline constexpr int kMaxPictureSide = 2048;  ///< px

/// Empty unless `bytes` are a whole PNG of at most `kMaxPictureSide` on each side. The size is read from the header
/// before anything is decoded.
std::optional<Picture> DecodePng(std::string_view bytes);

/// Written anew from the pixels alone, so that nothing of what was sent but the picture reaches another player.
std::string EncodePng(const Picture& picture);
std::string EncodeWebp(const Picture& picture);

/// Written beside, synced, then put in place, so that a reader never meets half a picture and a reply that says it
/// was stored is true after a crash.
void StorePictureFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace marvek::account
