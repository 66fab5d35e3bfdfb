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

std::uint32_t BigEndian(std::string_view bytes) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

/// The image data of a PNG, its chunks walked up to the end chunk with every length checked against the bytes left;
/// empty when a chunk runs past the end, or the header or the end is missing. `rawBound` takes the most
/// that its rows can hold.
std::optional<std::string> CompressedData(std::string_view bytes, std::size_t& rawBound) {
    constexpr std::size_t kChunkFrame = 12;  // length, type and CRC
    constexpr std::size_t kHeaderBytes = 13;
    constexpr std::size_t kWidestPixel = 8;  // 16-bit RGBA
    bytes.remove_prefix(kPngSignature.size());
    std::string data;
    bool header = false;
    // The decoder sizes its buffer by a chunk's length before it reads it, so a chunk cut short is refused too.
    for (;;) {
        if (bytes.size() < kChunkFrame) return {};
        const std::size_t length = BigEndian(bytes);
        if (length > bytes.size() - kChunkFrame) return {};
        const std::string_view type = bytes.substr(4, 4), content = bytes.substr(8, length);
        if (type == "IHDR" && length == kHeaderBytes) {
            const std::size_t width = BigEndian(content), height = BigEndian(content.substr(4));
            if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return {};
            // Interlacing adds a filter byte to each row of its seven passes.
            rawBound = (width * kWidestPixel + 1) * height + 7 * height;
            header = true;
        } else if (type == "IDAT") {
            data.append(content);
        } else if (type == "IEND") {
            break;
        }
        bytes.remove_prefix(length + kChunkFrame);
    }
    if (!header || data.empty()) return {};
    return data;
}

/// Whether the chunks are whole and the image data inflates to no more than a picture of its size needs. The decoder
/// grows its buffer for as long as the data goes on, so a few kilobytes that inflate to gigabytes would take the
/// service's memory.
bool SafeToDecode(std::string_view bytes) {
    std::size_t rawBound = 0;
    const auto data = CompressedData(bytes, rawBound);
    if (!data || data->size() > std::size_t{1} << 30) return false;
    std::string raw(rawBound, '\0');
    return stbi_zlib_decode_buffer(raw.data(), static_cast<int>(raw.size()), data->data(),
                                   static_cast<int>(data->size())) >= 0;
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
    if (!SafeToDecode(bytes)) return {};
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
