/*
 * Synthesizes the clips that cars have in common, from drive whine and tyre noise to crashes and
 * the horn. Small builders such as Whine, Thud, Grains and Dent are layered by a function for each
 * clip, which ends by setting the level or the peak of the mix. Continuous noises run on the two
 * loop spans, single events on a span of their own. Random parts take fixed seeds; layers within a
 * clip mostly get different ones, so that they do not waver in step. The recipe at the end
 * registers the clips.
 */
#include "bake/sound/sound_recipe.h"
#include "bake/sound/sources.h"

/// What all cars share. The levels answer to the volumes at which `SoundController` plays each clip.
namespace marvek::sound {
namespace {

constexpr Span kShortLoop = Loop(2);
constexpr Span kLongLoop = Loop(4);

/// The pitch of the engine layers at half of the rev range; see tables/engine_sounds.json.
constexpr float kMidRevsPitch = 2.5f;

/// A machine's whine: never quite steady, in pitch or in strength.
Signal Whine(float hertz, const Timbre& timbre, int seed) {
    // Uses up `seed` and `seed + 1`, which is why callers that layer whines count on by two.
    return Tone(Wander(kShortLoop, 25, 0.003f, seed) * hertz, timbre) * Wander(kShortLoop, 40, 0.25f, seed + 1);
}

Signal Thud(float hertz, float decay) {
    // The pitch drops during the blow: at 130 Hz it falls from 195 to 78. The span grows with the
    // decay, so a slower thud also has time to die away.
    return Tone(Sweep(Once(6 * decay), 1.5f * hertz, 0.6f * hertz), {1, 0.4f, 0.15f}).Struck(0.002f, decay);
}

// Drive

Signal ElectricMotor() {
    const Signal hum = Whine(210, {1, 0.5f, 0.25f, 0.3f}, 1) * 0.6f;
    // 1260 and 1470 are the sixth and seventh multiples of the hum's 210 Hz, so the whines blend
    // with it into one machine.
    return (hum + Whine(1260, {0.7f, 0.12f}, 3) + Whine(1470, {0.2f}, 5) + Band(kShortLoop, 200, 1800, 7) * 0.2f)
        .AtLevel(0.09f);
}

Signal ElectricCoasting() {
    return (Whine(630, {0.25f, 0.1f}, 1) + Band(kShortLoop, 150, 1400, 3) * 0.5f).AtLevel(0.05f);
}

Signal Gears() {
    // Adding 1 keeps the tone sounding while the 37 Hz wave makes it throb around its normal
    // strength.
    const Signal mesh = Whine(820, {1, 0.45f, 0.2f, 0.08f}, 1) * (Tone(kShortLoop, 37) * 0.3f + 1);
    return (mesh + Whine(517, {0.35f, 0.1f}, 3) + Band(kShortLoop, 300, 2000, 5) * 0.15f).AtLevel(0.05f);
}

Signal Turbo() {
    // The narrow filter lets little of the hiss through, so its level is set here, before the mix,
    // and does not depend on the filter's width.
    const Signal whistle = Whine(2100, {1, 0.12f}, 1) + Hiss(kShortLoop, 3).BandPass(2100, 25).AtLevel(0.3f);
    return (whistle + Band(kShortLoop, 900, 3600, 4) * 0.7f).AtLevel(0.025f);
}

/// Boost let go: in one hiss, or chopped up by the compressor `flutter` times a second.
Signal BlowOff(float hertz, float decay, float flutter, int seed) {
    const Span span = Once(5 * decay);
    const Signal whistle = Tone(Sweep(span, hertz, 0.55f * hertz) * Wander(span, 400, 0.05f, seed));
    Signal air = Band(span, 0.6f * hertz, 8000, seed).Resonance(1.4f * hertz, 3, 2) + whistle * 0.7f;
    if (flutter > 0) {
        // The tone is shifted to run from 0 to 1, and its rate slows to 60%: a flutter of 19 ends
        // near 11 a second. Multiplying by the gate twice turns a half-open 0.5 into 0.25, which
        // sharpens the chops.
        const Signal gate = Tone(Sweep(span, flutter, 0.6f * flutter)) * 0.5f + 0.5f;
        air = air.LowPass(2.2f * hertz) * gate * gate;
    }
    return air.Struck(0.012f, decay).AtPeak(0.9f);
}

Signal GearShift() {
    const Signal lever = Clang(900, 3800, 10, 0.008f, 1).Faded(0.004f, 0) * 0.35f;
    // The gear goes home 0.055 s after the lever starts to move, as a thud with a lower clang.
    return (lever + Band(Once(0.06f), 500, 2500, 2).Struck(0.02f, 0.015f) * 0.06f)
        .Add(Thud(130, 0.012f) * 0.5f + Clang(350, 2200, 12, 0.016f, 3).Faded(0.002f, 0) * 0.7f, 0.055f)
        .AtPeak(0.4f);
}

// Wheels and air

/// Tread blocks that stick and slip: a few squeals that waver against each other, over the roar of the scrub.
Signal Skid() {
    Signal skid = Band(kLongLoop, 250, 2500, 1) * 0.4f;
    int seed = 2;
    for (float hertz : {790.0f, 905.0f, 1130.0f}) {
        // A slow wander lets the squeal drift and a fast one roughens it. Each squeal takes three
        // seeds, hence the step of 3 below.
        const Signal pitch = Wander(kLongLoop, 5, 0.045f, seed) * Wander(kLongLoop, 140, 0.035f, seed + 1) * hertz;
        // Higher squeals are quieter: 790 Hz gets a weight of 0.89, 1130 Hz one of 0.62.
        skid.Add(Tone(pitch, {1, 0.4f, 0.16f, 0.05f}) * Wander(kLongLoop, 11, 0.7f, seed + 2) * (700 / hertz));
        seed += 3;
    }
    return skid.AtLevel(0.3f);
}

Signal Brakes() {
    const Signal rub = Band(kShortLoop, 700, 3200, 1) * (Tone(kShortLoop, 9) * 0.25f + 1);
    return (rub + Whine(2950, {0.3f}, 2) * Wander(kShortLoop, 3, 0.9f, 4)).AtLevel(0.05f);
}

Signal AbsPulse() {
    return (Thud(110, 0.008f) + Clang(500, 1800, 6, 0.005f, 1) * 0.4f).AtPeak(0.6f);
}

Signal Rumble(float hertz, int seed) {
    return Band(kLongLoop, 35, hertz, seed) * Wander(kLongLoop, 14, 0.7f, seed + 1);
}

Signal Grains(float perSecond, float hertz, float q, int seed) {
    const Signal grains = Crackle(kLongLoop, perSecond, seed).BandPass(hertz, q);
    // Dividing by the grains' own level makes the callers' factors true shares of the mix, however
    // dense the crackle or narrow the filter. The crackle must therefore not be silent.
    return grains * Wander(kLongLoop, 9, 0.5f, seed + 1) * (1 / grains.Level());
}

Signal Grass() {
    const Signal swish = Band(kLongLoop, 900, 4500, 3) * Wander(kLongLoop, 7, 0.6f, 4);
    return (Rumble(170, 1) + swish * 0.35f + Grains(300, 2400, 0.8f, 5) * 0.2f).AtLevel(0.02f);
}

Signal Sand() {
    return (Rumble(240, 1) * 0.6f + Grains(7000, 2200, 0.5f, 3).LowPass(6000)).AtLevel(0.015f);
}

Signal Gravel() {
    // Three sizes of stone: the larger the stone, the lower its pitch and the fewer its knocks.
    const Signal stones =
        Grains(110, 750, 4, 3) * 0.5f + Grains(260, 1600, 3, 5) * 0.55f + Grains(1500, 3100, 1, 7) * 0.5f;
    return (Rumble(220, 1) * 0.6f + stones.LowPass(7000)).AtLevel(0.22f);
}

Signal Wind() {
    // Three bands that adjoin each other swell on their own, so gusts change the colour of the
    // wind as well as its strength.
    const Signal buffeting = Band(kLongLoop, 40, 260, 1) * Wander(kLongLoop, 6, 0.45f, 2);
    const Signal rush = Band(kLongLoop, 250, 1300, 3) * Wander(kLongLoop, 1.2f, 0.3f, 4);
    const Signal hiss = Band(kLongLoop, 1300, 4000, 5) * Wander(kLongLoop, 2, 0.4f, 6);
    return (buffeting + rush * 0.8f + hiss * 0.2f).AtLevel(0.19f);
}

// Blows

Signal SheetMetal(Signal excitation) {
    // The resonances run in series, each on the result of the last. Their pitches are not
    // multiples of one note, so the sheet clatters rather than rings in tune.
    for (float hertz : {310.0f, 570.0f, 940.0f, 1490.0f, 2330.0f, 3400.0f})
        excitation = excitation.Resonance(hertz, 14, 5);
    return excitation;
}

/// The body takes the blow, and its panels buckle for about `decay` s.
Signal Dent(float hertz, float decay, int seed) {
    const Span span = Once(7 * decay);
    // The peak of 3.2 is set before the envelope and lies far above full scale; Finished later
    // bends it back and sets the final peak. A dent uses `seed` to `seed + 2`.
    const Signal buckling =
        SheetMetal(Crackle(span, 1200, seed).LowPass(3500)).AtPeak(3.2f).Struck(0.001f, 1.2f * decay);
    const Signal slam = Band(span, 80, 1500, seed + 1).Struck(0.001f, 0.3f * decay) * 0.45f;
    return Thud(hertz, 0.4f * decay) * 0.55f + slam + buckling + Clang(140, 1300, 18, decay, seed + 2) * 0.5f;
}

/// Glass breaks, and `count` shards come down.
Signal Shards(int count, int seed) {
    Signal glass = Band(Once(0.5f), 3000, 9000, seed).Struck(0.002f, 0.07f) * 0.14f;
    const Signal scatter = Hiss(Once(1), seed);
    for (int i = 0; i < count; ++i) {
        // Squaring drops the sign of the noise and crowds the shards towards the start. A sample
        // of 0.5 gives 0.25: that shard lands at 0.245 s with a strength of 0.275, while the
        // latest are the faintest.
        const float late = scatter[i] * scatter[i];
        glass.Add(Clang(2600, 9000, 4, 0.022f, seed + i) * (0.35f - 0.3f * late), 0.02f + 0.9f * late);
    }
    return glass;
}

Signal Finished(const Signal& blow) {
    // The peak comes last because saturation and the filter both change it.
    return blow.Saturated(2.5f).HighPass(30).AtPeak(0.95f);
}

Signal Scrape() {
    const Signal grinding = Crackle(kShortLoop, 2500, 1).HighPass(350).LowPass(6000) * Wander(kShortLoop, 32, 0.8f, 2);
    // The inner level fixes the balance of metal against rumble, whatever the resonances add; the
    // outer one sets the loudness of the clip.
    return (SheetMetal(grinding).AtLevel(0.2f) + Band(kShortLoop, 60, 300, 3) * 0.08f).AtLevel(0.17f);
}

/// The horn of an old lorry: two buzzing notes a third apart, held for half a second.
Signal Horn() {
    const auto note = [](float hertz) { return Tone(Once(0.55f), hertz, {1, 0.7f, 0.5f, 0.35f, 0.25f, 0.15f}); };
    // The notes are saturated together, not one by one, so that they grate against each other.
    return (note(415) + note(523) * 0.8f).Saturated(2).Resonance(1800, 2, 2).Faded(0.015f, 0.06f).AtPeak(0.5f);
}

// Names are the clips' file names within the folder. Makers are plain function pointers, so a
// lambda here cannot capture anything.
const std::pair<const char*, Signal (*)()> kSounds[] = {
    {"transmission", Gears},
    {"turbo", Turbo},
    {"blowOff1", [] { return BlowOff(2600, 0.13f, 0, 1); }},
    {"blowOff2", [] { return BlowOff(3300, 0.1f, 0, 2); }},
    {"blowOff3", [] { return BlowOff(2100, 0.17f, 19, 3); }},
    {"blowOff4", [] { return BlowOff(2500, 0.15f, 24, 4); }},
    {"shift", GearShift},
    {"skid", Skid},
    {"brakes", Brakes},
    {"abs", AbsPulse},
    {"grass", Grass},
    {"sand", Sand},
    {"gravel", Gravel},
    {"wind", Wind},
    {"scrape", Scrape},
    {"horn", Horn},
    {"crashLow", [] { return Finished(Dent(85, 0.07f, 10)); }},
    {"crashHigh",
     [] { return Finished(Dent(60, 0.17f, 20).Add(Dent(110, 0.09f, 30) * 0.5f, 0.13f) + Shards(45, 40)); }},
    {"crashBack1", [] { return Finished(Dent(75, 0.11f, 50) + Shards(10, 60) * 0.6f); }},
    {"crashBack2", [] { return Finished(Dent(95, 0.08f, 70).Add(Dent(70, 0.1f, 80) * 0.6f, 0.07f)); }},
};

}  // namespace

// The electric clips stand outside the table because they also pass a pitch.
RECIPE(CarSounds) {
    const std::string folder = "Cars/Sounds/";
    for (const auto& [name, make] : kSounds) AddSound(plan, folder + name, make);
    AddSound(plan, folder + "electric/throttle", ElectricMotor, kMidRevsPitch);
    AddSound(plan, folder + "electric/overrun", ElectricCoasting, kMidRevsPitch);
}

}  // namespace marvek::sound
