/*
 * Shows a remote body moving smoothly from poses that arrive unevenly. `Receive` queues poses in
 * order of time and tracks the offset between the sender's clock and ours; `At` interpolates
 * between them or carries the newest onward. When new data changes the path, `Correct` stores the
 * difference between the old and new place, and `Sample` adds it to the result while letting it
 * fade, so the body does not jump.
 */
#include "engine/net/body_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rotation.h"

namespace marvek {

namespace {

/// Beyond this gap between two poses, the velocities say too little of the way between them.
constexpr double kLongestCurve = 0.5;
/// The poses kept behind the newest, s.
constexpr double kHistory = 1;
// Takes over from `kHistory` when poses come fast: at 100 a second, 64 of them span about 0.63 s.
constexpr std::size_t kMostPoses = 64;

}  // namespace

void NetBodyMotion::Receive(const NetBodyPose& pose, double now) {
    if (!NetPoseUsable(pose)) return;
    bool restart = poses_.empty();
    if (!restart && pose.time <= poses_.back().time) {
        // A pose slightly older than the newest is dropped, but one older by more than
        // `kClockRestart` means that the sender's clock began anew, and the old poses no longer
        // compare with it.
        if (pose.time >= poses_.back().time - kClockRestart) return;  // late or repeated
        restart = true;
    }
    std::optional<NetBodyPose> before;
    // Has to be taken before the poses and the offset change, as it is the place from which the
    // body must carry on.
    if (sampled_ && !poses_.empty()) before = At(Target(now));

    if (restart) {
        poses_.clear();
        offset_ = now - pose.time;
    } else {
        // The pose with the least delay sets the offset at once, while slower ones raise it only
        // by `kClockDrift` for each second since the last. A single late packet thus hardly moves
        // it.
        offset_ = std::min(offset_ + kClockDrift * std::max(0.0, now - heard_), now - pose.time);
    }
    heard_ = now;
    poses_.push_back(pose);
    // Looks at the second pose, so that one at or before the edge of the history remains to
    // interpolate from. With the newest at 10.0 and others at 8.5, 8.9 and 9.2, only 8.5 goes.
    while (poses_.size() > kMostPoses || (poses_.size() > 2 && poses_[1].time < pose.time - kHistory))
        poses_.pop_front();

    if (before) Correct(*before, At(Target(now)));
}

void NetBodyMotion::SetTransit(double seconds, double now) {
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMaxTransit) : 0;
    if (seconds == transit_) return;
    std::optional<NetBodyPose> before;
    if (sampled_ && !poses_.empty()) before = At(Target(now));
    transit_ = seconds;
    if (before) Correct(*before, At(Target(now)));
}

void NetBodyMotion::Correct(const NetBodyPose& before, const NetBodyPose& after) {
    // Adds to what is left of earlier corrections, so the new path plus the correction gives
    // exactly the place shown before. Past `kSnapDistance` the body jumps instead.
    correction_ += before.position - after.position;
    turn_ = Normalized(turn_ * before.rotation * Inverse(after.rotation));
    if (Length(correction_) > kSnapDistance) {
        correction_ = Vec3(0);
        turn_ = Quat(1, 0, 0, 0);
    }
}

std::optional<NetBodyPose> NetBodyMotion::Sample(double now) {
    if (poses_.empty()) return std::nullopt;
    if (sampled_) {
        const double step = std::max(0.0, now - *sampled_);
        const auto fade = static_cast<float>(std::exp(-step / kSettleTime));
        // The place no quicker than a glide, so that a long hold ends without a jump.
        const float length = Length(correction_);
        // The larger factor wins, so the offset never shrinks by more than `kSettleSpeed * step`.
        // With a fade of 0.9 and a glide of 0.1, a length of 2 becomes 1.9 and one of 0.5 becomes
        // 0.45. At length zero the division is skipped.
        correction_ *= length > 0 ? std::max(fade, 1 - static_cast<float>(kSettleSpeed * step) / length) : 0;
        turn_ = Slerp(Quat(1, 0, 0, 0), turn_, fade);
    }
    sampled_ = now;
    NetBodyPose shown = At(Target(now));
    shown.position += correction_;
    shown.rotation = Normalized(turn_ * shown.rotation);
    return shown;
}

NetBodyPose NetBodyMotion::At(double time) const {
    if (time <= poses_.front().time) return poses_.front();
    const NetBodyPose& newest = poses_.back();
    if (time >= newest.time) {
        // Beyond `kMaxExtrapolation` the body stops where that time would have brought it.
        const double ahead = std::min(time - newest.time, kMaxExtrapolation);
        const auto seconds = static_cast<float>(ahead);
        NetBodyPose pose = newest;
        pose.time = newest.time + ahead;
        const float rate = Length(newest.angularVelocity);
        if (rate > 0) {
            // Turning as it turns: the velocity too, so that a car in a bend carries on round it, not off it.
            constexpr int kSteps = 8;
            const float step = seconds / kSteps;
            for (int index = 0; index < kSteps; ++index) {
                // Takes the heading at the middle of each step: over 0.4 s the steps last 0.05 s,
                // and the first uses the turn at 0.025 s.
                const float radians = rate * step * (static_cast<float>(index) + 0.5f);
                pose.position += AngleAxis(radians * kRadToDeg, newest.angularVelocity) * newest.velocity * step;
            }
            pose.rotation = Normalized(AngleAxis(rate * seconds * kRadToDeg, newest.angularVelocity) * newest.rotation);
            pose.velocity = AngleAxis(rate * seconds * kRadToDeg, newest.angularVelocity) * newest.velocity;
        } else {
            pose.position += newest.velocity * seconds;
        }
        return pose;
    }
    // The returns above leave a time between the first and newest poses, so `later` has a
    // predecessor. `Receive` keeps times strictly increasing, so `span` is not zero.
    const auto later =
        std::ranges::upper_bound(poses_, time, std::ranges::less(), [](const NetBodyPose& pose) { return pose.time; });
    const NetBodyPose& b = *later;
    const NetBodyPose& a = *std::prev(later);
    const double span = b.time - a.time;
    const auto s = static_cast<float>((time - a.time) / span);
    NetBodyPose pose;
    pose.time = time;
    if (span <= kLongestCurve) {
        // Hermite's curve through both poses with their velocities.
        const auto step = static_cast<float>(span);
        const float s2 = s * s, s3 = s2 * s;
        // Velocities are per second but `s` runs from 0 to 1, hence the factor `step`. Going from
        // 0 to 1 in 0.1 s at a velocity of 10 gives 0.5 halfway, as steady motion should.
        pose.position = (2 * s3 - 3 * s2 + 1) * a.position + (s3 - 2 * s2 + s) * step * a.velocity +
                        (-2 * s3 + 3 * s2) * b.position + (s3 - s2) * step * b.velocity;
    } else {
        pose.position = a.position + (b.position - a.position) * s;
    }
    pose.rotation = Slerp(a.rotation, b.rotation, s);
    pose.velocity = a.velocity + (b.velocity - a.velocity) * s;
    pose.angularVelocity = a.angularVelocity + (b.angularVelocity - a.angularVelocity) * s;
    return pose;
}

}  // namespace marvek
