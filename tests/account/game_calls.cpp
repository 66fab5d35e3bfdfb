/*
 * Builds the requests that the game sends to the account service and returns the raw replies,
 * leaving it to the caller to judge them. Passwords leave here as their MD5 in hexadecimal, and
 * most requests also carry a signature over the name they concern. `MarkedPng` makes pictures with
 * a text hidden in them, by which a test can tell whether the file was stored as it came.
 */
#include "game_calls.h"

#include <fmt/core.h>

#include "engine/core/digest.h"
#include "pictures.h"
#include "signing.h"

namespace marvek::account {

std::string GameCalls::Sign(std::string_view key) const {
    return Signature(settings_, key);
}

std::string GameCalls::Passhash(std::string_view password) {
    return Crypto::Md5Hex(password);
}

HttpReply GameCalls::Call(std::string_view endpoint, const Fields& fields) const {
    return client_.PostForm(fmt::format("/marvek/{}?", endpoint), fields);
}

HttpReply GameCalls::AddUser(const std::string& name, const std::string& password) const {
    return Call("adduser.php",
                {{"username", name}, {"hash", Sign(name)}, {"passhash", Passhash(password)}, {"hasimage", "0"}});
}

HttpReply GameCalls::GetUser(const std::string& name, const std::string& password) const {
    return Call("muser.php", {{"hash", Sign(name)}, {"username", name}, {"passhash", Passhash(password)}});
}

HttpReply GameCalls::SetRespect(const std::string& name, const std::string& password, int respect) const {
    return Call("setuserrespect2.php", {{"hash", Sign(name)},
                                        {"username", name},
                                        {"passhash", Passhash(password)},
                                        {"respect", std::to_string(respect)}});
}

HttpReply GameCalls::AddImage(const std::string& name, const std::string& password, const std::string& png) const {
    return client_.PostMultipart("/marvek/addimage.php?",
                                 {{"username", name}, {"passhash", Passhash(password)}, {"hash", Sign(name)}},
                                 {"fileUpload", "screenShot.png", "image/png", png});
}

HttpReply GameCalls::Upload(const std::string& name, const std::string& password, const std::string& car,
                            const std::string& type, const std::string& png) const {
    // Goes to another folder than the other calls and carries no signature, just the name and
    // passhash.
    return client_.PostMultipart(
        "/users/uploadResource.php",
        {{"car", car}, {"username", name}, {"passhash", Passhash(password)}, {"resource_type", type}},
        {"fileUpload", "tmp_name", "image/png", png});
}

HttpReply GameCalls::Page(std::string_view endpoint, int start, int end) const {
    const std::string from = std::to_string(start), to = std::to_string(end);
    // Start and end are signed as one text without a separator: 0 and 8 give "08".
    return Call(endpoint, {{"hash", Sign(from + to)}, {"start", from}, {"end", to}});
}

std::string MarkedPng(int width, int height, std::string_view mark) {
    // Four bytes per pixel; the cast comes first so that the product is not reckoned in `int`.
    const Picture picture{width, height, std::string(std::size_t(width) * height * 4, '\x40')};
    std::string png = EncodePng(picture);
    // A chunk's CRC is not checked by the decoder, so a zero one will do for a chunk that must be thrown away.
    constexpr std::size_t kAfterHeader = 8 + 25;
    // Counts the data alone: "Comment", its zero byte and the mark, so 12 for a mark of four
    // letters. Just the lowest byte is filled, so a mark may have 247 bytes at most.
    const std::string length{0, 0, 0, static_cast<char>(mark.size() + 8)};
    // Goes in after the 8 bytes of the PNG signature and the 25 of the header chunk, which must
    // stay first.
    png.insert(kAfterHeader, length + "tEXtComment" + '\0' + std::string(mark) + std::string(4, '\0'));
    return png;
}

}  // namespace marvek::account
