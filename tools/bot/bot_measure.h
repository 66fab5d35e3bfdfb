#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/vector.h"
#include "engine/net/objects.h"

namespace marvek::bot {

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

/// What a bot has seen that a sound server never lets reach a player, counted and logged once for each kind.
struct Oddities {
    void Note(int bot, std::string_view what) {
        ++count;
        said.Warn("bot {}: {}", bot, what);
    }

    int count = 0;
    WarningOnce said;
};

/// Where a bot's own car was, and when it turned at a place, over the last seconds: what the others' view of it is
/// judged against.
class CarRecord {
public:
    /// Where the car is at `now`.
    void Add(double now, const Vec3& position);
    /// At `now` its way turned by `degrees` at the place that it reached.
    void Turned(double now, float degrees);

    /// Where it was at `time`.
    std::optional<Vec3> PositionAt(double time) const;
    /// Its last turn at a place before `time`: when, and by how many degrees; none in the last seconds.
    std::optional<std::pair<double, float>> TurnBefore(double time) const;

private:
    std::deque<std::pair<double, Vec3>> track_;
    std::deque<std::pair<double, float>> turns_;
};

/// What a bot measures of another's car that it shows.
struct ShownCar {
    double firstShown = -1;
    std::optional<NetBodyPose> lastShown;
    double lastShownAt = 0;
    int spawnedId = 0;
    // The newest pose heard of it: when it came off the network, its owner's moment, and how long nothing of it
    // had come before.
    double heardAt = -1;
    double heardTime = 0;
    double heardAfter = 0;
    Vec3 heardVelocity{0};
    /// Samples of it in a row that were off by more than the error told in the log.
    struct FarStretch {
        double from = 0;
        int samples = 0;
        double worst = 0;
        std::string what;  ///< what went on at the worst
    };
    std::optional<FarStretch> far;
};

/// What the crowd's bots measure of the room, for the report: how late the owners' poses come, how far a shown car
/// is from its owner's, and the bots' own stalls.
class CrowdMeasures {
public:
    /// `speed` is the bots' cruising speed, m/s; `settle` the warm-up before which shown cars and frames go unjudged.
    CrowdMeasures(float speed, double settle) : speed_(speed), settle_(settle) {}

    /// A frame of the bots' at `now`, `delta` after the one before, s.
    void Frame(double now, double delta);

    /// A pose of `car` that came off the network at `arrived`; `fromHonest` when its owner is an honest bot of the
    /// crowd and not the one that heard it.
    void Heard(ShownCar& car, const NetBodyPose& pose, double arrived, bool fromHonest);

    /// Bot `bot` shows `car`, object `object` of player `player`, at `shown` at `now`. `owner` is the record of that
    /// player's own car, when that player is an honest bot of the crowd and not `bot`: the shown pose is judged
    /// against it.
    void Judge(int bot, NetObjectId object, int player, const NetBodyPose& shown, ShownCar& car, const CarRecord* owner,
               Oddities& odd, double now);

    /// Tells the car's stretch of samples far off, if it has one, and ends it.
    void Tell(int bot, ShownCar& car, double now);

    /// Fills in what was measured.
    void Report(CrowdReport& report) const;

private:
    /// A sample of the error of `car`'s shown pose, of the car of `player`.
    void Note(int bot, int player, const NetBodyPose& shown, ShownCar& car, const CarRecord& owner, double error,
              double now);

    float speed_;
    double settle_;
    std::vector<double> relays_;  ///< s
    std::vector<double> errors_;  ///< m
    std::vector<double> errorsWithoutStalls_;
    int jumps_ = 0;
    float sidePull_ = 0;  ///< m/s^2
    int overHalfMetre_ = 0;
    int overMetreAndHalf_ = 0;
    int told_ = 0;
    /// The bots' frame now judged came this long after the one before, s.
    double frameGap_ = 0;
    /// The last frame that ended a stall of the bots' own.
    double lastStall_ = -std::numeric_limits<double>::infinity();
    int stalls_ = 0;
    double longestStall_ = 0;
};

}  // namespace marvek::bot
