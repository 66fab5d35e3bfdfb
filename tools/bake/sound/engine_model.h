#pragma once

#include "bake/sound/signal.h"
#include "engine/scene/describe.h"

namespace marvek::sound {

/// One way in which an engine runs, and how much of each of its noises is heard then. Levels are relative.
struct EngineRun {
    float rpm = 3000;
    float pulseWidth = 40;   ///< of a cylinder's exhaust pulse, degrees of the crank; the shorter, the harder the bark
    float variation = 0.1f;  ///< from one firing to the next
    float pops = 0;          ///< the share of firings that go off in the pipe
    float muffling = 900;    ///< the silencer takes what lies above this, Hz
    float rasp = 0.3f;       ///< gas rushing with each pulse
    float drive = 1.5f;      ///< how much the pulses steepen on their way

    float exhaust = 1;
    float intake = 0;
    float valves = 0;
    float knock = 0;  ///< the block ringing with each firing, as a diesel's does

    float level = 0.2f;  ///< of the whole loop
    float pitch = 1;     ///< at which the clip is played when the engine turns at `rpm`

    static void Describe(Description<EngineRun>& type);
};

/// A four-stroke engine, as far as the ear can tell.
struct EngineBuild {
    std::vector<int> firingOrder;  ///< cylinders, from 1, at even intervals
    std::vector<int> secondBank;   ///< the cylinders that have an exhaust pipe of their own
    float unevenness = 0.15f;      ///< between cylinders, which is heard as the throb under the firing note
    float headerLength = 0.8f;     ///< m
    float pipeLength = 2.5f;       ///< m
    std::vector<float> chambers;   ///< the silencer's resonances, Hz
    float airbox = 300;            ///< the intake's resonance, Hz
    float crankingRpm = 200;

    static void Describe(Description<EngineBuild>& type);
};

/// A loop of whole engine cycles.
Signal RunningEngine(const EngineBuild& build, const EngineRun& run);

/// A loop of the starter motor labouring against each compression.
Signal CrankingEngine(const EngineBuild& build);

}  // namespace marvek::sound
