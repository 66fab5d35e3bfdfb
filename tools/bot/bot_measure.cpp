/*
 * Turns what the bots see of each other's cars into the crowd's figures: relay delay, pose error,
 * jumps, sideways pull and stalls. Frame keeps the gap since the last frame and Heard the newest
 * pose off the network; Judge sets the shown pose against the owner's CarRecord and hands the
 * error to Note, which reads what Frame and Heard left, so both belong before Judge in a round.
 * Far samples gather in the ShownCar until Tell logs them. Report condenses the stored samples,
 * and ToJson prints the result.
 */
#include "bot_measure.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/core/json.h"
#include "engine/core/math.h"

namespace marvek::bot {
namespace {

/// A shown car is judged once it has been shown this long, s, so that its first poses have come.
constexpr double kSettled = 1.0;
/// The owner's pose that a shown car is judged against: this much earlier, s.
constexpr double kShownDelay = 0.1;
/// A stretch of samples of a shown car whose error is beyond this is told in the log, at its worst and with what went
/// on then, m.
constexpr double kToldError = 0.5;
// The report field posesOverMetreAndHalf and the JSON key pose_over_1_5m carry this number in
// their names, so they change together.
constexpr double kFarError = 1.5;
/// The most stretches told, so that a bad network does not fill the disk.
constexpr int kMostTold = 2000;
/// A turn at a place beyond this is told with the stretches far off, degrees.
constexpr float kTurn = 10;
/// How long a car's record reaches back, s.
constexpr double kRecordTime = 3;

/// The sideways pull on a car whose velocity turned from `was` to `is`, level, in `seconds`, m/s^2; none across a
/// gap too long to tell or at a crawl.
float SidePull(const Vec3& was, const Vec3& is, double seconds) {
    const Vec3 from(was.x, 0, was.z), to(is.x, 0, is.z);
    const float speeds = Length(from) * Length(to);
    // Leaving here keeps the division by `speeds` below away from zero, as both speeds are then at
    // least 1 m/s.
    if (seconds <= 0 || seconds > 0.5 || std::min(Length(from), Length(to)) < 1) return 0;
    // Rounding can push the cosine of two parallel velocities just past 1, where acos gives NaN.
    const float turn = std::acos(std::clamp(glm::dot(from, to) / speeds, -1.0f, 1.0f));
    // Angle times mean speed over time: 10 m/s throughout, turned by 0.06 rad in 0.1 s, gives 6
    // m/s^2.
    return turn * (Length(from) + Length(to)) / 2 / static_cast<float>(seconds);
}

// The nearest rank, without interpolation: of 250 values a share of 0.99 picks index 247, of 50
// the largest. The vector comes by value because nth_element reorders it.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::min(rank, values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

// Times must not go backwards, since the lookups search by halves. Two positions stay however old
// they are, so that there is still a pair to interpolate between after a long gap.
void CarRecord::Add(double now, const Vec3& position) {
    track_.emplace_back(now, position);
    while (track_.size() > 2 && track_.front().first < now - kRecordTime) track_.pop_front();
    while (!turns_.empty() && turns_.front().first < now - kRecordTime) turns_.pop_front();
}

void CarRecord::Turned(double now, float degrees) {
    if (degrees > kTurn) turns_.emplace_back(now, degrees);
}

// Interpolates between the two samples around `time` and never goes beyond the record: with
// samples at 2.0 s and 2.1 s, 2.025 s lies a quarter of the way, and 2.2 s gives nothing.
std::optional<Vec3> CarRecord::PositionAt(double time) const {
    if (track_.size() < 2 || time < track_.front().first || time > track_.back().first) return std::nullopt;
    const auto after = std::ranges::lower_bound(track_, time, {}, &std::pair<double, Vec3>::first);
    // `time` is exactly that of the oldest sample, which has none before it to step back to.
    if (after == track_.begin()) return after->second;
    const auto before = std::prev(after);
    const double span = after->first - before->first;
    const float t = span > 0 ? static_cast<float>((time - before->first) / span) : 1.0f;
    return before->second + (after->second - before->second) * t;
}

// A turn at exactly `time` counts. How far back it can lie is bounded by the trimming in Add, not
// here.
std::optional<std::pair<double, float>> CarRecord::TurnBefore(double time) const {
    const auto after = std::ranges::upper_bound(turns_, time, {}, &std::pair<double, float>::first);
    if (after == turns_.begin()) return std::nullopt;
    return *std::prev(after);
}

void CrowdMeasures::Frame(double now, double delta) {
    frameGap_ = delta;
    if (delta > CrowdReport::kStallTime && now >= settle_) {
        ++stalls_;
        longestStall_ = std::max(longestStall_, delta);
        // Samples judged in this same frame are then 0 s after the stall, so they stay out of the
        // figures without stalls.
        lastStall_ = now;
    }
}

void CrowdMeasures::Heard(ShownCar& car, const NetBodyPose& pose, double arrived, bool fromHonest) {
    // Taken before the check of order below, so poses that come late or twice count towards the
    // delay too. It is a delay only if both times are from one clock.
    if (fromHonest) relays_.push_back(arrived - pose.time);
    // Only a pose with a newer owner's moment replaces the one kept: after 5.2 s, one stamped 5.1
    // s changes nothing. The first is taken whatever its stamp.
    if (car.heardAt >= 0 && pose.time <= car.heardTime) return;
    // Must come before the fields are overwritten, as it compares the new velocity with the last
    // one kept.
    if (fromHonest && car.heardAt >= 0)
        sidePull_ = std::max(sidePull_, SidePull(car.heardVelocity, pose.velocity, pose.time - car.heardTime));
    car.heardVelocity = pose.velocity;
    car.heardAfter = car.heardAt < 0 ? 0 : arrived - car.heardAt;
    car.heardAt = arrived;
    car.heardTime = pose.time;
}

void CrowdMeasures::Judge(int bot, NetObjectId object, int player, const NetBodyPose& shown, ShownCar& car,
                          const CarRecord* owner, Oddities& odd, double now) {
    if (car.firstShown < 0) {
        car.firstShown = now;
        car.spawnedId = player;
    }
    // Compared with the player first seen, not the one of the last frame, so the count grows in
    // each frame that the car shows under another player.
    if (player != car.spawnedId)
        odd.Note(bot, fmt::format("car {} changed its player from {} to {}", object, car.spawnedId, player));
    const bool finite = NetPoseUsable(shown);
    if (!finite) odd.Note(bot, "a pose that is not finite");
    if (car.lastShown) {
        const double delta = now - car.lastShownAt;
        const float speed = std::max({speed_, Length(shown.velocity), Length(car.lastShown->velocity)});
        const float moved = Distance(shown.position, car.lastShown->position);
        // At 15 m/s and a frame of 0.02 s a car may move 3 * 15 * 0.02 + 0.5 = 1.4 m. The half
        // metre leaves room for small corrections when the frame is very short.
        if (!finite || moved > 3 * speed * static_cast<float>(delta) + 0.5f) ++jumps_;
    }
    car.lastShown = shown;
    car.lastShownAt = now;
    // A car first shown at 4 s is judged from 5 s on, or from the end of the warm-up if that is
    // later.
    if (!owner || now - car.firstShown < kSettled || now < settle_) return;
    // At 8.0 s the shown car is held against its owner's place at 7.9 s; against the present one,
    // a car at 15 m/s would seem 1.5 m off. Without a record of that moment there is no sample.
    if (const std::optional<Vec3> truth = owner->PositionAt(now - kShownDelay))
        Note(bot, player, shown, car, *owner, Distance(shown.position, *truth), now);
}

void CrowdMeasures::Note(int bot, int player, const NetBodyPose& shown, ShownCar& car, const CarRecord& owner,
                         double error, double now) {
    errors_.push_back(error);
    const double sinceStall = now - lastStall_;
    // Before any stall `lastStall_` is minus infinity, so the difference is infinite and the
    // sample counts.
    if (sinceStall > CrowdReport::kAfterStall) errorsWithoutStalls_.push_back(error);
    if (error > kFarError) ++overMetreAndHalf_;
    if (error <= kToldError) {
        Tell(bot, car, now);
        return;
    }
    ++overHalfMetre_;
    if (!car.far) car.far = ShownCar::FarStretch{.from = now};
    ++car.far->samples;
    // Errors of 0.6, 0.9 and 0.7 m make one stretch of three samples, described as at the second.
    // The text is made at once, because the values it tells change with the next frame or pose.
    if (error <= car.far->worst) return;
    // What went on: the bots' own stall, how old the newest pose of the car is, how far past it the car is carried
    // on along its velocities, and how its owner turned lately, which no pose yet heard may tell.
    const std::optional<std::pair<double, float>> turn = owner.TurnBefore(now);
    car.far->worst = error;
    car.far->what = fmt::format(
        "{:.2f} m at {:.3f} s of the car of {}: frame gap {:.0f} ms, {}; the newest pose heard {:.0f} ms before, "
        "after {:.0f} ms of none, and stamped {:.0f} ms before; extrapolated {:.0f} ms; shows the owner's moment "
        "{:.0f} ms before; {}",
        error, now, player, frameGap_ * 1000,
        std::isfinite(sinceStall) ? fmt::format("{:.2f} s after a stall", sinceStall) : std::string("no stall"),
        (now - car.heardAt) * 1000, car.heardAfter * 1000, (now - car.heardTime) * 1000,
        std::max(0.0, shown.time - car.heardTime) * 1000, (now - shown.time) * 1000,
        turn ? fmt::format("the owner turned by {:.0f} degrees {:.0f} ms before", turn->second,
                           (now - turn->first) * 1000)
             : std::string("the owner has not turned lately"));
}

// Note calls this only on a sample that is near again, so a stretch still open when a car goes or
// the run ends needs a call from outside.
void CrowdMeasures::Tell(int bot, ShownCar& car, double now) {
    if (!car.far) return;
    const ShownCar::FarStretch far = *std::exchange(car.far, std::nullopt);
    // The count is shared by all bots and stops at 2001: 2000 stretches are told, the next one
    // logs the notice, and later ones end silently.
    if (told_ > kMostTold) return;
    if (++told_ > kMostTold) {
        LogInfo("bot {}: more stretches off by over {} m go untold", bot, kToldError);
        return;
    }
    LogInfo("bot {}: off by over {} m for {} samples, {:.3f} s from {:.3f} s; the worst {}", bot, kToldError,
            far.samples, now - far.from, far.from, far.what);
}

// Without samples the errors and delays read 0, so only the sample counts tell a perfect run from
// an unmeasured one. The list of bots and the byte rates are not filled in here.
void CrowdMeasures::Report(CrowdReport& report) const {
    report.relayMsP99 = Percentile(relays_, 0.99) * 1000;
    report.relaySamples = relays_.size();
    report.poseErrorP99 = Percentile(errors_, 0.99);
    report.poseErrorMax = errors_.empty() ? 0 : *std::ranges::max_element(errors_);
    report.poseSamples = errors_.size();
    report.jumps = jumps_;
    report.sidePullMax = sidePull_;
    report.posesOverHalfMetre = overHalfMetre_;
    report.posesOverMetreAndHalf = overMetreAndHalf_;
    report.botStalls = stalls_;
    report.botStallMsMax = longestStall_ * 1000;
    report.poseErrorP99WithoutStalls = Percentile(errorsWithoutStalls_, 0.99);
    report.poseErrorMaxWithoutStalls =
        errorsWithoutStalls_.empty() ? 0 : *std::ranges::max_element(errorsWithoutStalls_);
    report.poseSamplesWithoutStalls = errorsWithoutStalls_.size();
}

std::string CrowdReport::ToJson() const {
    Json json = Json::Object();
    int joined = 0, dropped = 0;
    Json saw = Json::Array(), each = Json::Array();
    for (const BotOutcome& bot : bots) {
        joined += bot.joined ? 1 : 0;
        dropped += bot.dropped ? 1 : 0;
        // `saw` and `bots` are filled in the same order, so equal positions mean the same bot.
        saw.Push(bot.saw);
        Json one = Json::Object();
        one["id"] = bot.id;
        one["hostile"] = bot.hostile;
        one["joined"] = bot.joined;
        one["dropped"] = bot.dropped;
        one["saw"] = bot.saw;
        one["joins"] = bot.joins;
        one["odd"] = bot.odd;
        one["chat"] = bot.chat;
        one["bonuses"] = bot.bonuses;
        // Honest bots have no `survived` key at all, while a hostile one with nothing to tell has
        // an empty list.
        if (bot.hostile) {
            Json survived = Json::Array();
            for (const std::string& trick : bot.survived) survived.Push(trick);
            one["survived"] = std::move(survived);
        }
        each.Push(std::move(one));
    }
    json["joined"] = joined;
    json["dropped"] = dropped;
    json["saw"] = std::move(saw);
    json["down_bytes_per_s"] = downBytesPerSecond;
    json["up_bytes_per_s"] = upBytesPerSecond;
    json["relay_ms_p99"] = relayMsP99;
    json["relay_samples"] = static_cast<std::int64_t>(relaySamples);
    json["pose_error_m_p99"] = poseErrorP99;
    json["pose_error_m_max"] = poseErrorMax;
    json["pose_samples"] = static_cast<std::int64_t>(poseSamples);
    json["jumps"] = jumps;
    json["side_pull_max"] = sidePullMax;
    json["pose_over_0_5m"] = posesOverHalfMetre;
    json["pose_over_1_5m"] = posesOverMetreAndHalf;
    json["bot_stalls"] = botStalls;
    json["bot_stall_ms_max"] = botStallMsMax;
    json["pose_error_m_p99_without_stalls"] = poseErrorP99WithoutStalls;
    json["pose_error_m_max_without_stalls"] = poseErrorMaxWithoutStalls;
    json["pose_samples_without_stalls"] = static_cast<std::int64_t>(poseSamplesWithoutStalls);
    json["bots"] = std::move(each);
    return json.Dump();
}

}  // namespace marvek::bot
