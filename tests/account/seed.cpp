#include "seed.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>
#include <fmt/ranges.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "pictures.h"
#include "service_process.h"

namespace marvek::account::seed {

std::string Name(int index) {
    return fmt::format("Player{:02}", index);
}

std::string Password(int index) {
    return fmt::format("secret{:02}", index);
}

int Respect(int index) {
    return (index * 37) % 25;  // accounts 25 apart tie
}

std::string ClanName(int clan) {
    return fmt::format("Clan {}", clan);
}

std::vector<int> Ranked() {
    std::vector<int> ids;
    for (int index = 1; index <= kAccounts; ++index) ids.push_back(index);
    std::ranges::stable_sort(ids, [](int a, int b) { return Respect(a) > Respect(b); });
    return ids;
}

}  // namespace marvek::account::seed

namespace marvek::account {
namespace {

void Expect(const HttpReply& reply, std::string_view wanted, std::string_view step) {
    if (reply.status != 200 || reply.body != wanted) {
        throw std::runtime_error(fmt::format("{}: {} \"{}\"", step, reply.status, reply.body));
    }
}

/// A player's picture that looks like one: a disc in a colour of the player's own on a dark ground.
std::string Portrait(int index) {
    constexpr int kSide = 48;
    const int red = 80 + (index * 53) % 176, green = 80 + (index * 97) % 176, blue = 80 + (index * 29) % 176;
    Picture picture{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = 2 * x + 1 - kSide, dy = 2 * y + 1 - kSide;
            const bool inside = dx * dx + dy * dy < (kSide - 8) * (kSide - 8);
            for (const int channel : {red, green, blue}) picture.pixels += static_cast<char>(inside ? channel : 40);
            picture.pixels += '\xff';
        }
    }
    return EncodePng(picture);
}

}  // namespace

std::vector<std::string> SeedService(const GameCalls& calls, const std::filesystem::path& dataFolder,
                                     const std::string& database) {
    using namespace seed;
    const auto command = [&](const std::vector<std::string>& arguments) {
        return RunServiceCommand(dataFolder, database, arguments);
    };
    std::vector<int> pictured;
    for (int index = 1; index <= kAccounts; ++index) {
        const std::string name = Name(index), password = Password(index);
        Expect(calls.AddUser(name, password), "1", "adding " + name);
        Expect(calls.SetRespect(name, password, Respect(index)), "1", "the respect of " + name);
        if (!HasPicture(index)) continue;
        Expect(calls.AddImage(name, password, Portrait(index)), "1", "the picture of " + name);
        pictured.push_back(index);
    }
    for (int index = 1; Staff(index) > 0; ++index) {
        command({"set-staff", "--user", Name(index), "--status", std::to_string(Staff(index))});
    }
    command({"ban", "--user", Name(kBanned)});

    const TemporaryFolder pictures;
    const std::string picture = (pictures.Path() / "clan.png").string();
    WriteFile(picture, MarkedPng(8, 8, "clan"));
    for (int clan = 1; clan <= kClans; ++clan) {
        std::vector<std::string> arguments{"add-clan",       "--name",  ClanName(clan), "--description",
                                           kClanDescription, "--admin", Name(clan)};
        if (clan < kClans) arguments.insert(arguments.end(), {"--picture", picture});
        const std::string id = std::string(Trim(command(arguments)));
        if (id != std::to_string(clan)) throw std::runtime_error(fmt::format("{} came as id {}", ClanName(clan), id));
    }
    for (const int member : kFirstClanMembers) command({"add-member", "--clan", "1", "--user", Name(member)});
    command({"add-member", "--clan", "2", "--user", Name(2)});

    std::vector<std::string> names;
    for (const int index : pictured) names.push_back(Name(index));
    std::vector<std::string> members;
    for (const int member : kFirstClanMembers) members.push_back(Name(member));
    return {
        fmt::format("{} accounts, {} to {}, passwords {} to {}", kAccounts, Name(1), Name(kAccounts), Password(1),
                    Password(kAccounts)),
        fmt::format("staff: {} 1, {} 2, {} 3; banned: {}", Name(1), Name(2), Name(3), Name(kBanned)),
        fmt::format("with a picture: {}", fmt::join(names, ", ")),
        fmt::format("{} clans, {} to {}, the last without a picture", kClans, ClanName(1), ClanName(kClans)),
        fmt::format("members of {}: {}; of {}: {}", ClanName(1), fmt::join(members, ", "), ClanName(2), Name(2)),
    };
}

}  // namespace marvek::account
