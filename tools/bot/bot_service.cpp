#include "bot_service.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"

namespace marvek::bot {

void BotService::Wait(std::span<const HttpCall> calls, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Dispatcher::RunPosted();
        if (std::ranges::all_of(calls, [](const HttpCall& call) { return call.Done(); })) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::vector<BotAccount> BotService::MakeAccounts(int count, double seconds) {
    std::vector<HttpCall> calls;
    for (int made = 0; made < count; ++made) {
        calls.push_back(
            http_.Send(HttpRequest::Form(link_.url + "/marvek/adduserauto.php?", {{"hash", link_.Sign("")}})));
    }
    Wait(calls, seconds);
    std::vector<BotAccount> accounts;
    for (const HttpCall& call : calls) {
        if (!call.Done() || call.Outcome().failed) {
            LogWarning("the account service made no account: {}", call.Done() ? call.Outcome().error : "no answer");
            continue;
        }
        // NAME,PASSWORD,ID
        const std::vector<std::string> fields = Split(call.Outcome().body, ',');
        const std::optional<int> id = fields.size() == 3 ? ParseInt(fields[2]) : std::nullopt;
        if (!id || *id <= 0) {
            LogWarning("the account service's answer is no new account");
            continue;
        }
        accounts.push_back({.id = *id, .name = fields[0], .password = fields[1]});
    }
    return accounts;
}

std::optional<int> BotService::RoomMap(const std::string& address, int port, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const HttpCall call = http_.Send(HttpRequest::Form(
            link_.url + "/marvek/rooms.php?", {{"hash", link_.Sign("starthash")}, {"starthash", "starthash"}}));
        Wait({&call, 1}, seconds);
        if (!call.Done() || call.Outcome().failed) return std::nullopt;
        // ID|||ADDRESS|||PORT|||NAME|||PLAYERS|||MAX|||MAP|||PASSWORD|||VERSION, each ended by &&&.
        std::optional<int> found;
        for (const std::string& record : Split(call.Outcome().body, std::string_view("&&&"))) {
            const std::vector<std::string> fields = Split(record, std::string_view("|||"));
            if (fields.size() < 7 || ParseInt(fields[2]) != port) continue;
            if (!found || fields[1] == address) found = ParseInt(fields[6]);
        }
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return std::nullopt;
}

}  // namespace marvek::bot
