#include "engine/net/body_motion.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "engine/core/rotation.h"

namespace marvek {
namespace {

/// A car going round a circle of 30 m at 20 m/s, on the owner's clock.
NetBodyPose Truth(double time) {
    constexpr float kRadius = 30, kSpeed = 20;
    const float angle = static_cast<float>(time) * kSpeed / kRadius;
    NetBodyPose pose;
    pose.time = time;
    pose.position = {kRadius * std::cos(angle), 0, kRadius * std::sin(angle)};
    pose.velocity = {-kSpeed * std::sin(angle), 0, kSpeed * std::cos(angle)};
    pose.angularVelocity = {0, -kSpeed / kRadius, 0};
    pose.rotation = AngleAxis(-angle * kRadToDeg, kUp);
    return pose;
}

TEST(NetBodyMotion, NothingShowsBeforeTheFirstPoseAndANonFiniteOneIsNeverShown) {
    NetBodyMotion motion;
    EXPECT_FALSE(motion.Sample(1));
    NetBodyPose bad = Truth(1);
    bad.velocity.x = std::numeric_limits<float>::quiet_NaN();
    motion.Receive(bad, 1);
    EXPECT_FALSE(motion.Sample(1));
    motion.Receive(Truth(1), 1);
    bad.time = 2;
    motion.Receive(bad, 1.5);
    const auto shown = motion.Sample(1.5);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(NetPoseUsable(*shown));
}

TEST(NetBodyMotion, AStreamWithJitterAGapARepeatAndALatePoseShowsWithoutAJump) {
    // Poses 20 times a second, each 50 to 80 ms on its way; those of 3.0 to 3.45 s never come, the one of 2 s comes
    // twice and the one of 4 s after the next.
    struct Delivery {
        double at;
        NetBodyPose pose;
    };
    std::vector<Delivery> deliveries;
    for (int index = 0; index <= 120; ++index) {
        const double time = index * 0.05;
        if (time > 2.99 && time < 3.46) continue;
        const double latency = 0.05 + 0.01 * ((index * 7) % 4);
        deliveries.push_back({time + latency, Truth(time)});
        if (index == 40) deliveries.push_back({time + latency + 0.08, Truth(time)});
        if (index == 80) deliveries.back().at += 0.06;
    }
    std::ranges::stable_sort(deliveries, {}, &Delivery::at);

    NetBodyMotion motion;
    std::size_t next = 0;
    std::optional<NetBodyPose> previous;
    float worstStep = 0, worstOff = 0, worstOffInGap = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        const double now = frame / 60.0;
        while (next < deliveries.size() && deliveries[next].at <= now) {
            motion.Receive(deliveries[next].pose, now);
            ++next;
        }
        const auto shown = motion.Sample(now);
        if (!shown) continue;
        if (previous) worstStep = std::max(worstStep, Distance(shown->position, previous->position));
        previous = shown;
        if (now < 0.5) continue;
        // It shows the owner's moment about 100 ms behind the quickest delivery.
        const float off = Distance(shown->position, Truth(now - 0.05 - NetBodyMotion::kDelay).position);
        const bool aroundTheGap = now > 3.0 && now < 4.3;
        (aroundTheGap ? worstOffInGap : worstOff) = std::max(aroundTheGap ? worstOffInGap : worstOff, off);
        EXPECT_LT(Angle(shown->rotation, Truth(shown->time).rotation), aroundTheGap ? 10.0f : 1.0f) << now;
    }
    // 20 m/s is a third of a metre a frame. Through the gap it holds for 0.2 s, 4 m behind at most, and then glides
    // back within 0.8 s.
    EXPECT_LT(worstStep, 0.5f);
    EXPECT_LT(worstOff, 0.5f);
    EXPECT_LT(worstOffInGap, 5.0f);
}

TEST(NetBodyMotion, GivenTheTransitItShowsTheOwnersPoseOfAMomentAgoHoweverLongTheWay) {
    // Poses 20 times a second that spend `transit` and up to `jitter` more on their way; the client learns the
    // transit at 1.5 s, as its first round trips are timed.
    struct Case {
        double transit, jitter;
    };
    for (const Case& way : {Case{0.002, 0}, Case{0.075, 0.015}, Case{0.15, 0.03}, Case{0.25, 0.02}}) {
        NetBodyMotion motion;
        std::optional<NetBodyPose> previous;
        float worstStep = 0, worstOffBefore = 0, worstOff = 0;
        int next = 0;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            const double now = frame / 60.0;
            for (;; ++next) {
                const double at = next * 0.05 + way.transit + way.jitter * ((next * 5) % 3) / 2;
                if (at > now) break;
                motion.Receive(Truth(next * 0.05), now);
            }
            if (now >= 1.5) motion.SetTransit(way.transit, now);
            const auto shown = motion.Sample(now);
            if (!shown) continue;
            if (previous) worstStep = std::max(worstStep, Distance(shown->position, previous->position));
            previous = shown;
            const float off = Distance(shown->position, Truth(now - NetBodyMotion::kDelay).position);
            if (now > 1 && now < 1.5) worstOffBefore = std::max(worstOffBefore, off);
            if (now > 2.5) worstOff = std::max(worstOff, off);
        }
        // Without it, the body shows the transit further behind: 20 m/s is 2 m in 0.1 s. With it, a little of the
        // jitter and of the way ahead of the newest pose along its velocity, off the circle.
        EXPECT_NEAR(worstOffBefore, 20 * way.transit, 0.3 + 20 * way.jitter) << way.transit;
        EXPECT_LT(worstOff, 0.5f) << way.transit;
        EXPECT_LT(worstStep, 0.5f) << way.transit << ": learning the transit made it jump";
    }
}

TEST(NetBodyMotion, PastTheNewestPoseItCarriesOnBrieflyThenHolds) {
    NetBodyMotion motion;
    for (int index = 0; index <= 10; ++index) motion.Receive(Truth(index * 0.05), index * 0.05);
    const float held = Distance(motion.Sample(2)->position, Truth(0.5 + NetBodyMotion::kMaxExtrapolation).position);
    // Round the circle as the last pose turned.
    EXPECT_LT(held, 0.05f);
    EXPECT_EQ(motion.Sample(3)->position, motion.Sample(4)->position);
}

}  // namespace
}  // namespace marvek
