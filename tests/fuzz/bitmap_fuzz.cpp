// Feeds any bytes to the picture decoder, as a downloaded plate or a picture that the player picks would, and checks
// that a picture it reads has the pixels its size says.
#include <cstddef>
#include <cstdint>

#include "engine/assets/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek;
    const std::optional<Bitmap> picture = Bitmap::Decode({reinterpret_cast<const char*>(data), size});
    if (!picture) return 0;
    if (picture->Width() <= 0 || picture->Height() <= 0 || picture->Width() > Bitmap::kLargestSide ||
        picture->Height() > Bitmap::kLargestSide)
        __builtin_trap();
    if (picture->Pixels().size() != static_cast<std::size_t>(picture->Width()) * picture->Height()) __builtin_trap();
    return 0;
}
