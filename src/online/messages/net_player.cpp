/*
 * Looks up the car's calls by id in kNetPlayerCalls and checks at compile time that this table and
 * the records of NetPlayerCallList agree.
 */
#include "online/messages/net_player.h"

#include <algorithm>

namespace marvek {

namespace {

static_assert(
    []<class... Calls>(std::tuple<Calls...>*) {
        // Equal sizes, and exactly one row for each record's id; names and flags are not compared.
        return sizeof...(Calls) == kNetPlayerCalls.size() &&
               ((std::ranges::count_if(kNetPlayerCalls,
                                       [](const NetPlayerCallInfo& info) { return info.id == Calls::kCallId; }) == 1) &&
                ...);
    }(static_cast<NetPlayerCallList*>(nullptr)),
    "the car's call table and its records differ");

}  // namespace

const NetPlayerCallInfo* FindNetPlayerCall(std::uint16_t id) {
    const auto found = std::ranges::find(kNetPlayerCalls, id, &NetPlayerCallInfo::id);
    // Points into the constant table, so it stays valid and nobody frees it.
    return found == kNetPlayerCalls.end() ? nullptr : &*found;
}

std::string NetPlayerCallName(std::uint16_t id) {
    const NetPlayerCallInfo* call = FindNetPlayerCall(id);
    return call ? std::string(call->name) : std::to_string(id);
}

}  // namespace marvek
