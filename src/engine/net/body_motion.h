#pragma once

#include <deque>
#include <optional>

#include "engine/net/objects.h"

namespace marvek {

/// Another client's body as this client shows it: `kDelay` behind the owner's clock, between the two poses around
/// that moment; past the newest, carried on along its velocities, turning as it turns, for `kMaxExtrapolation` at
/// most, which covers a resend of a lost write, then held. The
/// owner's clock is guessed from the quickest delivery and the least time a pose spends on its way. A pose or a
/// transit that changes what is shown (a new one, or a new guess of the owner's clock) never makes it jump: the
/// difference fades out over `kSettleTime`, at `kSettleSpeed` at most, except beyond `kSnapDistance`, which is a move
/// of the owner's, not a fault of the network.
class NetBodyMotion {
public:
    static constexpr double kDelay = 0.1;
    static constexpr double kMaxExtrapolation = 0.5;
    static constexpr double kSettleTime = 0.1;
    static constexpr double kSettleSpeed = 8;  ///< m/s
    static constexpr float kSnapDistance = 20;
    /// How fast the guess of the owner's clock may drift later, s a second.
    static constexpr double kClockDrift = 0.01;
    /// How much older than the newest a pose must be to count as a new clock of the owner's, s.
    static constexpr double kClockRestart = 2;
    /// The longest transit taken into account, s.
    static constexpr double kMaxTransit = 1;

    /// A pose of the owner's, heard at `now` on this client's clock. One that is not finite, or no newer than the
    /// newest, is ignored.
    void Receive(const NetBodyPose& pose, double now);

    /// The least time that a pose spends on its way from the owner, s, set at `now`: without it, the quickest
    /// delivery would count as none, and the body would show that much further behind. 0 at first.
    void SetTransit(double seconds, double now);

    /// The pose to show at `now`; none before the first pose. Its time is the owner's moment that it shows.
    std::optional<NetBodyPose> Sample(double now);

    bool Empty() const { return poses_.empty(); }

private:
    double Target(double now) const { return now - offset_ + transit_ - kDelay; }
    NetBodyPose At(double time) const;
    /// What is shown moved from `before` to `after` at once: the difference fades out instead.
    void Correct(const NetBodyPose& before, const NetBodyPose& after);

    std::deque<NetBodyPose> poses_;
    double offset_ = 0;  ///< this client's clock minus the owner's, at the quickest delivery
    double heard_ = 0;   ///< when the newest pose was heard
    double transit_ = 0;
    Vec3 correction_{0};
    Quat turn_{1, 0, 0, 0};
    std::optional<double> sampled_;
};

}  // namespace marvek
