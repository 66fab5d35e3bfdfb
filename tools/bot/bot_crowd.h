#pragma once

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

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

/// How one bot fared.
struct BotOutcome {
    int id = 0;
    bool hostile = false;
    bool joined = false;   ///< its car was made
    bool dropped = false;  ///< its connection ended before the run did
    int saw = 0;           ///< other cars shown at the end
    int joins = 0;
    int chat = 0;     ///< chat lines heard, its own too
    int bonuses = 0;  ///< bonuses heard taken, its own too
    /// What a sound server never lets reach a player: a car's id changed, another's wheels or paint on a car, a
    /// chat line under a name that is not its sender's, a pose that is not finite.
    int odd = 0;
    /// Of a hostile bot: the tricks after which the server did not drop it, though it should have.
    std::vector<std::string> survived;
};

struct CrowdReport {
    std::vector<BotOutcome> bots;
    double downBytesPerSecond = 0;  ///< per honest client that joined, mean
    double upBytesPerSecond = 0;
    double relayMsP99 = 0;  ///< an owner's pose to its arrival at another bot, before that bot's poll
    std::size_t relaySamples = 0;
    double poseErrorP99 = 0;  ///< m, a bot's shown car against its owner's pose 100 ms before
    double poseErrorMax = 0;
    std::size_t poseSamples = 0;
    int jumps = 0;  ///< frames where a shown car moved further than it could
    /// The most sideways pull that two poses of an honest car in a row tell, as its heading turned, m/s^2.
    double sidePullMax = 0;
    int posesOverHalfMetre = 0;  ///< samples of the pose error over 0.5 m
    int posesOverMetreAndHalf = 0;
    /// The bots' own frames that came more than `kStallTime` after the one before: the process itself stalled, and
    /// the owners' cars moved on by their paths while nothing was sent.
    int botStalls = 0;
    double botStallMsMax = 0;
    /// The pose error over the samples that follow no stall of the bots' own within `kAfterStall`.
    double poseErrorP99WithoutStalls = 0;
    double poseErrorMaxWithoutStalls = 0;
    std::size_t poseSamplesWithoutStalls = 0;

    static constexpr double kStallTime = 0.1;   ///< s
    static constexpr double kAfterStall = 0.5;  ///< s

    /// One line of JSON.
    std::string ToJson() const;
};

/// Joins a bot for each account to the room and drives them for the run's time, all on this thread.
CrowdReport RunCrowd(const CrowdSettings& settings, const std::vector<BotAccount>& accounts);

}  // namespace marvek::bot
