/*
 * Turns messages into length-prefixed frames and cuts a received byte stream back into them. The
 * reader keeps its place between calls, so a frame may arrive in pieces of any size, and a caller
 * reads again with the same view until it is told that more is needed.
 */
#include "engine/net/frames.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace marvek {

std::string EncodeNetFrame(std::uint16_t id, std::string_view payload) {
    const std::size_t length = kNetIdBytes + payload.size();
    if (length > kNetMaxFrameLength) {
        throw std::length_error(fmt::format("a room message of {} bytes is beyond the frame limit", payload.size()));
    }
    std::string frame;
    frame.reserve(kNetLengthBytes + length);
    // A payload of 300 bytes gives a length of 302, 0x12E, written as 2E 01 00 00.
    for (int byte = 0; byte < 4; ++byte) frame += static_cast<char>((length >> (8 * byte)) & 0xff);
    frame += static_cast<char>(id & 0xff);
    frame += static_cast<char>(id >> 8);
    frame += payload;
    return frame;
}

NetFrameReader::Step NetFrameReader::Read(std::string_view& bytes) {
    if (!error_.empty()) return Step::Bad;
    // A whole frame that the caller did not take is dropped here.
    if (whole_) Take();
    constexpr std::size_t kHeaderBytes = kNetLengthBytes + kNetIdBytes;
    while (!bytes.empty()) {
        if (headerBytes_ < kHeaderBytes) {
            // The header may come byte by byte; this lets the length be checked once, at the
            // moment its fourth byte arrives.
            const bool lengthWasWhole = headerBytes_ >= kNetLengthBytes;
            const std::size_t count = std::min(kHeaderBytes - headerBytes_, bytes.size());
            std::copy_n(bytes.begin(), count, header_ + headerBytes_);
            headerBytes_ += count;
            bytes.remove_prefix(count);
            if (!lengthWasWhole && headerBytes_ >= kNetLengthBytes) {
                // Checked before anything else of the frame is read, let alone kept.
                const std::size_t length = std::size_t{header_[0]} | std::size_t{header_[1]} << 8 |
                                           std::size_t{header_[2]} << 16 | std::size_t{header_[3]} << 24;
                if (length < kNetIdBytes || length > maxLength_) {
                    error_ = fmt::format("a frame claims {} bytes, outside {} to {}", length, kNetIdBytes, maxLength_);
                    return Step::Bad;
                }
                remaining_ = length - kNetIdBytes;
            }
            if (headerBytes_ < kHeaderBytes) continue;
            frame_.id = static_cast<std::uint16_t>(header_[4] | header_[5] << 8);
        } else {
            const std::size_t count = std::min(remaining_, bytes.size());
            frame_.payload.append(bytes.substr(0, count));
            remaining_ -= count;
            bytes.remove_prefix(count);
        }
        // Tested after the header as well, so a frame without payload, of length 2, is whole at
        // once and does not wait for further bytes.
        if (remaining_ == 0) {
            whole_ = true;
            return Step::Frame;
        }
    }
    return Step::More;
}

NetFrame NetFrameReader::Take() {
    NetFrame frame = std::move(frame_);
    // Resets the moved-from frame, as the next payload is appended to it.
    frame_ = {};
    headerBytes_ = 0;
    remaining_ = 0;
    whole_ = false;
    return frame;
}

}  // namespace marvek
