/*
 * Turns the bytes of a WAV file into float samples and back. `DecodeWav` finds the format and data
 * chunks, checks the fields that it later divides by or casts, and only then converts each sample
 * through `ReadNumber` and `ToSample`. `EncodeWav` writes one format chunk and one data chunk of
 * 16-bit samples. Numbers are built byte by byte, lowest first, so the machine's byte order does
 * not matter.
 */
#include "engine/audio/wav.h"

#include <bit>

#include <fmt/core.h>

#include "engine/core/json.h"

namespace marvek {
namespace {

constexpr std::uint32_t kInteger = 1, kFloat = 3, kExtensible = 0xFFFE;
constexpr std::size_t kFileHeaderSize = 12, kChunkHeaderSize = 8, kFormatSize = 16;
constexpr std::uint32_t kHighestRate = 384'000;

// The caller guarantees that `at + size` lies within `bytes` and that `size` is at most 4. Without
// the cast to unsigned, a byte above 0x7F would spread its sign over the higher ones.
std::uint32_t ReadNumber(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
    return value;
}

void WriteNumber(std::string& bytes, std::size_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

/// Empty when there is none. A chunk that claims more than the file holds ends with the file.
std::string_view FindChunk(std::string_view bytes, std::string_view id) {
    for (std::size_t at = kFileHeaderSize; at + kChunkHeaderSize <= bytes.size();) {
        const std::size_t size = ReadNumber(bytes, at + 4, 4);
        if (bytes.substr(at, 4) == id) return bytes.substr(at + kChunkHeaderSize, size);
        // Chunks start at even offsets: one at 12 that holds 5 bytes has a pad byte after it, so
        // the next starts at 12 + 8 + 5 + 1 = 26.
        at += kChunkHeaderSize + size + size % 2;
    }
    return {};
}

float ToSample(std::uint32_t raw, std::uint32_t encoding, std::uint32_t bits) {
    if (encoding == kFloat) return std::isfinite(std::bit_cast<float>(raw)) ? std::bit_cast<float>(raw) : 0;
    if (bits == 8) raw ^= 0x80;  // the only size that is stored unsigned
    // Shifted to the top of the word, a sample of any size has its sign bit in place: 16-bit
    // 0xC000 becomes 0xC0000000, which gives -0.5.
    return static_cast<float>(static_cast<std::int32_t>(raw << (32 - bits))) / 0x1p31f;
}

}  // namespace

Pcm DecodeWav(std::string_view bytes, std::string_view file) {
    const auto require = [file](bool holds, std::string_view problem) {
        if (!holds) throw DataError(fmt::format("{}: {}", file, problem));
    };
    require(bytes.size() >= kFileHeaderSize && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE",
            "this is no WAV file");
    const std::string_view format = FindChunk(bytes, "fmt "), data = FindChunk(bytes, "data");
    require(format.size() >= kFormatSize, "the format is missing");

    std::uint32_t encoding = ReadNumber(format, 0, 2);
    // The extensible format keeps the real encoding in its extension. When that is cut off, the
    // marker itself stays and is refused below.
    if (encoding == kExtensible && format.size() >= 26) encoding = ReadNumber(format, 24, 2);
    const std::uint32_t channels = ReadNumber(format, 2, 2), rate = ReadNumber(format, 4, 4);
    const std::uint32_t bits = ReadNumber(format, 14, 2), size = bits / 8;
    require((encoding == kInteger && bits % 8 == 0 && size >= 1 && size <= 4) || (encoding == kFloat && bits == 32),
            "samples must be integers of 8 to 32 bits, or floats of 32");
    require(channels == 1 || channels == 2, "a sound must be mono or stereo");
    require(rate > 0 && rate <= kHighestRate, "the sample rate is out of range");

    Pcm pcm{static_cast<int>(rate), static_cast<int>(channels)};
    // Rounds down to whole frames: 11 bytes of 16-bit stereo give 11 / 4 * 2 = 4 samples, and the
    // last 3 bytes are dropped.
    pcm.samples.resize(data.size() / (size * channels) * channels);
    require(!pcm.samples.empty(), "there are no samples");
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = ToSample(ReadNumber(data, i * size, size), encoding, bits);
    }
    return pcm;
}

std::string EncodeWav(const Pcm& pcm) {
    constexpr int kSampleSize = 2;
    const std::size_t dataSize = pcm.samples.size() * kSampleSize;
    std::string bytes = "RIFF";
    // Counts what follows this field: 36 bytes of headers and the data.
    WriteNumber(bytes, 4 + kChunkHeaderSize + kFormatSize + kChunkHeaderSize + dataSize, 4);
    bytes += "WAVEfmt ";
    WriteNumber(bytes, kFormatSize, 4);
    WriteNumber(bytes, kInteger, 2);
    WriteNumber(bytes, pcm.channels, 2);
    WriteNumber(bytes, pcm.rate, 4);
    WriteNumber(bytes, pcm.rate * pcm.channels * kSampleSize, 4);
    WriteNumber(bytes, pcm.channels * kSampleSize, 2);
    WriteNumber(bytes, 8 * kSampleSize, 2);
    bytes += "data";
    WriteNumber(bytes, dataSize, 4);
    // A sample of 1 scales to 32768, which 16 bits cannot hold, so it is stored as 32767; -1 fits
    // exactly.
    for (float sample : pcm.samples) WriteNumber(bytes, Clamp(RoundToInt(sample * 32768), -32768, 32767), kSampleSize);
    return bytes;
}

}  // namespace marvek
