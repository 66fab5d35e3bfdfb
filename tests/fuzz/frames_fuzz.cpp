// Feeds any bytes, cut into pieces of a size that the input chooses, to the frame reader of the room layer: it must
// find the same frames as when the bytes come at once, each within the limit, and they must be what the stream holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/frames.h"

namespace {

struct Outcome {
    std::vector<marvek::NetFrame> frames;
    bool bad = false;
};

Outcome Read(std::string_view stream, std::size_t piece, std::size_t maxLength) {
    marvek::NetFrameReader reader(maxLength);
    Outcome outcome;
    while (!stream.empty() && !outcome.bad) {
        std::string_view bytes = stream.substr(0, piece);
        stream.remove_prefix(bytes.size());
        for (;;) {
            const auto step = reader.Read(bytes);
            if (step == marvek::NetFrameReader::Step::More) break;
            if (step == marvek::NetFrameReader::Step::Bad) {
                if (reader.Error().empty()) __builtin_trap();
                outcome.bad = true;
                break;
            }
            outcome.frames.push_back(reader.Take());
            if (outcome.frames.back().payload.size() + marvek::kNetIdBytes > maxLength) __builtin_trap();
        }
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t piece = 1 + data[0] % 32;
    // A small limit as often as the real one, so that both sides of it are met.
    const std::size_t maxLength = data[1] % 2 ? marvek::kNetMaxFrameLength : 2 + data[1] / 2;
    const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);

    const Outcome whole = Read(stream, stream.size() + 1, maxLength);
    const Outcome pieces = Read(stream, piece, maxLength);
    if (whole.bad != pieces.bad || whole.frames != pieces.frames) __builtin_trap();

    std::string written;
    for (const marvek::NetFrame& frame : whole.frames) written += marvek::EncodeNetFrame(frame.id, frame.payload);
    if (stream.substr(0, written.size()) != written) __builtin_trap();
    return 0;
}
