#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The framing of the room layer's TCP stream. Each frame is a 4-byte little-endian length of what follows, then the
/// message's 16-bit little-endian id, then its payload.
namespace marvek {

inline constexpr std::size_t kNetLengthBytes = 4;
inline constexpr std::size_t kNetIdBytes = 2;
/// The most that a length may claim (id and payload); a peer that claims more is dropped.
inline constexpr std::size_t kNetMaxFrameLength = 256 << 10;

struct NetFrame {
    std::uint16_t id = 0;
    std::string payload;

    bool operator==(const NetFrame&) const = default;
};

/// The whole frame of a message; its payload must leave the frame within `kNetMaxFrameLength`.
std::string EncodeNetFrame(std::uint16_t id, std::string_view payload);

/// Cuts a byte stream, however it is split, into frames. It holds at most the header and payload of the frame in
/// progress, grown as bytes come, so a length that claims much costs nothing until the bytes arrive.
class NetFrameReader {
public:
    enum class Step {
        More,   ///< every byte given has been taken; no frame is whole
        Frame,  ///< a frame is whole: `Take` it before reading on
        Bad,    ///< the stream is broken, as `Error` says; it stays so
    };

    explicit NetFrameReader(std::size_t maxLength = kNetMaxFrameLength) : maxLength_(maxLength) {}

    /// Takes bytes from the front of `bytes` until a frame is whole, all are taken or the stream breaks.
    Step Read(std::string_view& bytes);

    NetFrame Take();

    const std::string& Error() const { return error_; }

private:
    std::size_t maxLength_;
    unsigned char header_[kNetLengthBytes + kNetIdBytes] = {};
    std::size_t headerBytes_ = 0;
    std::size_t remaining_ = 0;  ///< of the payload, once the header is whole
    NetFrame frame_;
    bool whole_ = false;
    std::string error_;
};

}  // namespace marvek
