#include "bake/sound/engine_model.h"

#include "bake/sound/sources.h"
#include "engine/core/random.h"

namespace marvek::sound {
namespace {

constexpr float kLoopSeconds = 3;
constexpr float kSoundSpeedInExhaust = 480;  // m/s, in hot gas
constexpr float kCycleDegrees = 720;
constexpr float kPopStrength = 2.5f;
constexpr float kMouthCutoff = 380;  // Hz

struct Firing {
    float time;  ///< s
    float strength;
    int cylinder;
};

/// The firings of a loop, and the clock of the crank.
struct Firings {
    Span span;
    float degree;  ///< s
    std::vector<Firing> all;

    /// `shape` once for each firing, `degrees` after it.
    Signal Each(const Signal& shape, float degrees = 0) const {
        Signal train(span);
        for (const Firing& firing : all) train.Add(shape * firing.strength, firing.time + degrees * degree);
        return train;
    }

    /// A swell that rises steeply, peaks after a fifth of `degrees`, and dies away.
    Signal Pulse(float degrees) const {
        const float rise = degrees * degree / 5;
        return Signal(Once(12 * rise), [=](float t) { return t / rise * std::exp(1 - t / rise); });
    }
};

Firings Fire(const EngineBuild& build, const EngineRun& run) {
    const float cycle = 120 / run.rpm;
    const int cylinders = Count(build.firingOrder);
    const int count = cylinders * CeilToInt(kLoopSeconds / cycle);
    const float interval = cycle / static_cast<float>(cylinders);
    Firings firings{Loop(interval * static_cast<float>(count)), cycle / kCycleDegrees};

    Random random(count);
    const Signal hunting = Wander(firings.span, 0.3f / cycle, run.variation, 1);
    for (int i = 0; i < count; ++i) {
        const int cylinder = build.firingOrder[i % cylinders];
        // Each cylinder breathes a little differently, and has its own way to the collector.
        Random character(cylinder);
        const float breath = 1 + build.unevenness * character.Float(-1, 1);
        const float way = build.unevenness * character.Value() * build.headerLength / kSoundSpeedInExhaust;

        const float due = interval * static_cast<float>(i);
        const float drift = hunting[FloorToInt(due * kRate)];
        const float late = run.variation * random.Float(-0.1f, 0.1f) * interval + (1 - drift) * 0.04f * cycle;
        const float burn = drift + run.variation * random.Float(-1, 1);
        firings.all.push_back({due + way + late, breath * (random.Chance(run.pops) ? kPopStrength : burn), cylinder});
    }
    return firings;
}

/// The pulses of one bank, with the gas that rushes in them, through its header and pipe.
Signal Bank(Firings firings, const EngineBuild& build, const EngineRun& run, bool second) {
    std::erase_if(firings.all, [&](const Firing& firing) {
        return (std::ranges::count(build.secondBank, firing.cylinder) > 0) != second;
    });
    const Signal pulses = firings.Each(firings.Pulse(run.pulseWidth));
    const Signal gas = pulses + pulses * Band(firings.span, 300, 5000, 2 + second) * run.rasp;

    // Pipes that differ keep a V engine's uneven banks from adding up to an even note.
    const float roundTrip = (second ? 2.5f : 2) / kSoundSpeedInExhaust;
    const Signal piped =
        gas.Echoes(roundTrip * build.headerLength, -0.4f, 3000).Echoes(roundTrip * build.pipeLength, -0.35f, 1400);
    return piped * (second ? 0.5f : 1);
}

Signal Exhaust(const Firings& firings, const EngineBuild& build, const EngineRun& run) {
    Signal gas = (Bank(firings, build, run, false) + Bank(firings, build, run, true)).HighPass(35).Saturated(run.drive);
    for (float chamber : build.chambers) gas = gas.Resonance(chamber, 3, 2.2f);
    // The mouth of a pipe is too small to give off its lowest notes well.
    gas = gas + gas.LowPass(kMouthCutoff, 0.5f) * -0.8f;
    // Some of the rasp leaves through the walls of the pipe and never meets the silencer.
    return gas.LowPass(run.muffling) + gas.BandPass(2 * run.muffling, 0.6f) * 0.3f;
}

Signal Intake(const Firings& firings, const EngineBuild& build) {
    const Signal gulps = firings.Each(firings.Pulse(160), 240);
    const Signal air = gulps * Band(firings.span, 250, 2600, 4);
    return air.Resonance(build.airbox, 4, 4).Resonance(3.1f * build.airbox, 5, 2.5f);
}

Signal Valves(const Firings& firings) {
    const Signal ticks =
        firings.Each(Clang(1800, 6000, 14, 0.003f, 5), 130) + firings.Each(Clang(1500, 5000, 14, 0.003f, 6), 350);
    return ticks.AtLevel(0.1f) * Wander(firings.span, 90, 0.7f, 7) + Band(firings.span, 700, 3500, 8) * 0.05f;
}

Signal Knock(const Firings& firings) {
    Signal knocks(firings.span);
    Random random(9);
    for (const Firing& firing : firings.all) {
        const Signal block = Clang(600, 3600, 12, 0.007f, firing.cylinder);
        const Signal burn = Hiss(Once(0.02f), random.Int(0, 1 << 20)).BandPass(1700).Struck(0.0002f, 0.003f) * 2;
        knocks.Add((block + burn) * Square(firing.strength), firing.time - 130 * firings.degree);
    }
    return knocks;
}

}  // namespace

Signal RunningEngine(const EngineBuild& build, const EngineRun& run) {
    const Firings firings = Fire(build, run);
    Signal mix(firings.span);
    const auto add = [&mix](float share, const auto& part) {
        constexpr float kHeadroom = 0.05f;
        if (share > 0) mix.Add(part().AtLevel(kHeadroom) * share);
    };
    add(run.exhaust, [&] { return Exhaust(firings, build, run); });
    add(run.intake, [&] { return Intake(firings, build); });
    add(run.valves, [&] { return Valves(firings); });
    add(run.knock, [&] { return Knock(firings); });
    // The top is kept clear, since the clip is also played much faster.
    return mix.HighPass(30).LowPass(7000).AtLevel(run.level);
}

Signal CrankingEngine(const EngineBuild& build) {
    constexpr float kRingGearTeeth = 120;
    const Firings firings = Fire(build, {.rpm = build.crankingRpm, .variation = 0.08f});
    const Signal squeeze = firings.Each(firings.Pulse(500.0f / static_cast<float>(build.firingOrder.size()))).AtPeak(1);
    const Signal effort = squeeze.LowPass(25);
    const Signal teeth = (effort * -0.3f + 1.1f) * (build.crankingRpm / 60 * kRingGearTeeth);
    const Signal gears = Tone(teeth, {1, 0.7f, 0.6f, 0.3f, 0.25f, 0.12f}) * Wander(firings.span, 300, 0.7f, 1) +
                         Band(firings.span, 900, 4000, 2) * 0.5f;
    const Signal chuffs = effort * effort * Band(firings.span, 50, 260, 3) * 2.5f;
    return (gears * (effort * 0.9f + 0.3f) + chuffs).AtLevel(0.11f);
}

RECORD(EngineRun) {
    FIELDS(rpm, pulseWidth, variation, pops, muffling, rasp, drive, exhaust, intake, valves, knock, level, pitch);
}

RECORD(EngineBuild) {
    FIELDS(firingOrder, secondBank, unevenness, headerLength, pipeLength, chambers, airbox, crankingRpm);
}

}  // namespace marvek::sound
