// Feeds any bytes to every reader of the account service's replies, which must read them or stop without a fault.
#include <cstddef>
#include <cstdint>

#include "webservice/service/replies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek::ServiceReplies;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    (void)Integer(reply);
    (void)CommaList(reply);
    (void)IdList(reply);
    (void)TripleList(reply);
    (void)ReadAccount(reply);
    (void)ReadNewAccount(reply);
    const Settings settings = ReadSettings(reply);
    // A field is read only when all before it were.
    if (settings.showTgLink && !settings.activeVersion) __builtin_trap();
    for (const auto& record : Records(reply)) {
        if (record.empty()) __builtin_trap();
    }
    return 0;
}
