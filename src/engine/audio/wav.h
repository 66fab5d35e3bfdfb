#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marvek {

/// Sound in memory.
struct Pcm {
    int rate = 0;                ///< frames a second
    int channels = 1;            ///< 1, or 2 for left and right
    std::vector<float> samples;  ///< -1..1, the channels of a frame side by side

    int Frames() const { return static_cast<int>(samples.size()) / channels; }
    float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(rate); }
};

/// Reads mono or stereo with 8 to 32 bits, integer or float. Throws a `DataError` that begins with `file`.
Pcm DecodeWav(std::string_view bytes, std::string_view file);

/// With 16 bits.
std::string EncodeWav(const Pcm& pcm);

}  // namespace marvek
