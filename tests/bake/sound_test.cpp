/*
 * Listens to synthesised loops and to the baked sounds of the cars. The synthesis tests put the
 * end of a loop before its beginning and look for a click at the join, and check that sounds
 * running past the end come in again at the start. The baked clips are loaded as the game loads
 * them and measured for loudness, for the step over the seam, and for the pitch of an engine.
 */
#include "bake/sound/sources.h"
#include "engine/audio/audio_clip.h"
#include "support/game_test.h"
#include "support/listening.h"

namespace marvek {
namespace {

using namespace sound;

/// The end of a clip and then its beginning.
Pcm Seam(const Pcm& clip) {
    // The join falls in the middle of a tenth of a second, with 50 ms of sound on either side for
    // comparison.
    Pcm seam = Excerpt(clip, clip.Seconds() - 0.05, clip.Seconds());
    const Pcm head = Excerpt(clip, 0, 0.05);
    seam.samples.insert(seam.samples.end(), head.samples.begin(), head.samples.end());
    return seam;
}

TEST(Synthesis, ALoopHasNoSeamWhateverIsDoneToIt) {
    const Span span = Loop(0.5f);
    const Signal hum = Tone(Wander(span, 3, 0.2f, 1) * 123.4f) + Hiss(span, 2).LowPass(80).LowPass(80) * 9;
    // Echoes and resonance ring on after their source, so their tails have to go round the end as
    // well.
    const Signal shaped = hum.Echoes(0.013f, 0.6f, 900).Resonance(150, 5, 3).AtPeak(0.9f);
    EXPECT_LT(Clickiness(Seam(DecodeWav(shaped.Wav(), "hum"))), 3);

    Signal ring(Loop(0.5f));
    // The ring starts 0.05 s before the end of a silent loop, so what is heard in the first 20 ms
    // has come round.
    ring.Add(Ring(200, 0.05f).Faded(0.01f, 0) * 0.5f, 0.45f);
    EXPECT_GT(Level(Excerpt(DecodeWav(ring.Wav(), "ring"), 0, 0.02)), 0.05f);
    // Three times a ring of half the full level does not fit, and it is refused rather than
    // clipped.
    EXPECT_THROW((ring * 3).Wav(), std::range_error);
}

using BakedSounds = GameTest;

TEST_F(BakedSounds, EveryCarSoundIsAudibleAndMeetsItsOwnBeginning) {
    const auto clips = LoadAll<AudioClip>("Cars/Sounds");
    ASSERT_FALSE(clips.empty());
    for (const Asset<AudioClip>& clip : clips) {
        SCOPED_TRACE(clip->Path());
        const std::vector<float>& samples = clip->Samples().samples;
        EXPECT_GT(Level(clip->Samples()), 0.01f);

        // The step over the seam is one like the steps on either side of it.
        float largest = 0.002f;
        // The 199 steps at either end set the measure. The floor of 0.002 allows a step of 0.003
        // even in a nearly silent place.
        for (std::size_t i = 1; i < 200; ++i) {
            largest = std::max({largest, std::abs(samples[i] - samples[i - 1]),
                                std::abs(samples[samples.size() - i] - samples[samples.size() - i - 1])});
        }
        EXPECT_LT(std::abs(samples.front() - samples.back()), 1.5f * largest);
    }
}

TEST_F(BakedSounds, AnEngineSingsItsFiringNoteOverTheThrobOfItsCycle) {
    constexpr float kMidRevsPitch = 2.5f;
    for (auto [engine, cylinders, rpm] :
         {std::tuple{"four", 4, 3500}, {"six", 6, 3700}, {"eight", 8, 3200}, {"diesel", 4, 2200}}) {
        SCOPED_TRACE(engine);
        const Pcm clip = Excerpt(Load<AudioClip>(fmt::format("Cars/Sounds/{}/throttle", engine))->Samples(), 0, 1.8);
        // A cycle takes two turns, hence 120 and not 60, and the clip is pitched 2.5 times lower
        // than mid revs. For the four: 3500 / 120 / 2.5 is 11.7 Hz, and four firings make 46.7 Hz.
        const float cycle = rpm / 120.0f / kMidRevsPitch, firing = cycle * cylinders;
        EXPECT_NEAR(Pitch(clip, 0.5f * firing, 1.5f * firing), firing, 0.01f * firing);
        // The band keeps half a cycle clear of the firing note and its double, for the four from
        // 52.5 to 87.5 Hz.
        const float throb = Level(clip, firing + cycle / 2, 2 * firing - cycle / 2);
        EXPECT_GT(throb, 0.1f * Level(clip)) << "a buzzer has nothing between its harmonics";
    }
}

}  // namespace
}  // namespace marvek
