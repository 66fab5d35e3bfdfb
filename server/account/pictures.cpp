#include "pictures.h"

#include <memory>

#include <fcntl.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <webp/encode.h>

#include "engine/core/files.h"

namespace marvek::account {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr int kChannels = 4;

const unsigned char* Bytes(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

}  // namespace

std::optional<Picture> DecodePng(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature) || bytes.size() > std::size_t{1} << 30) return {};
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(Bytes(bytes), length, &width, &height, &channels)) return {};
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return {};
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(Bytes(bytes), length, &width, &height, &channels, kChannels), stbi_image_free);
    if (!pixels) return {};
    Picture picture{width, height, {}};
    picture.pixels.assign(reinterpret_cast<const char*>(pixels.get()), std::size_t(width) * height * kChannels);
    return picture;
}

std::string EncodePng(const Picture& picture) {
    std::string png;
    stbi_write_png_to_func(Append, &png, picture.width, picture.height, kChannels, picture.pixels.data(),
                           picture.width * kChannels);
    return png;
}

std::string EncodeWebp(const Picture& picture) {
    std::uint8_t* output = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(Bytes(picture.pixels), picture.width, picture.height,
                                                    picture.width * kChannels, &output);
    std::string webp(reinterpret_cast<const char*>(output), size);
    WebPFree(output);
    return webp;
}

void StorePictureFile(const std::filesystem::path& file, std::string_view bytes) {
    MakePrivateFolders(file.parent_path());
    const std::filesystem::path part = file.string() + ".part";
    {
        const OpenFile out(part, O_WRONLY | O_CREAT | O_TRUNC);
        out.Write(bytes);
        out.Sync();
    }
    std::filesystem::rename(part, file);
    OpenFile(file.parent_path(), O_RDONLY | O_DIRECTORY).Sync();
}

}  // namespace marvek::account
