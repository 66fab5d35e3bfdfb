#pragma once

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "bot_measure.h"
#include "bot_service.h"
#include "online/room/room_facts.h"

namespace marvek::bot {

struct CrowdSettings {
    std::string address;
    std::uint16_t port = 0;
    /// Rooms on consecutive ports from `port`, as a room server holds them, each with as many bots.
    int rooms = 1;
    double seconds = 10;
    /// The first bot sends what no game sends, beside the others.
    bool hostile = false;
    std::uint64_t seed = 1;
    /// m/s, the cruising speed from place to place of the map, or round a circle; a car slows for its turns.
    float speed = 15;
    std::int32_t version = 0;
    std::vector<std::string> cars;  ///< the room's car list; the bots take them in turn
    RoomFacts facts;
    /// Shown cars and the bots' own frames are judged from this moment of the run on, s: a warm-up.
    double settle = 0;
    /// Polled every round: once it is set, the run ends and reports, as if its time were over.
    const volatile std::sig_atomic_t* stop = nullptr;
};

/// Joins a bot for each account to the room and drives them for the run's time, all on this thread.
CrowdReport RunCrowd(const CrowdSettings& settings, const std::vector<BotAccount>& accounts);

}  // namespace marvek::bot
