// Feeds any bytes to the picture reader, as an upload would, and writes again what it accepts.
#include <cstddef>
#include <cstdint>

#include "pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto picture = marvek::account::DecodePng(bytes)) (void)marvek::account::EncodeWebp(*picture);
    return 0;
}
