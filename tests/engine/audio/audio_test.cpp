/*
 * Sound is tested by listening: the game runs for a stretch, its mix is captured, and level,
 * pitch, stereo side and clicks are measured from the samples. The fixture supplies a listener and
 * a looping 440 Hz tone, and each test changes a source or the engine between recordings. Levels
 * are mostly compared as ratios to an earlier recording, so the absolute gain of the mixer hardly
 * matters. The WAV reader and writer are tested alone at the end.
 */
#include "engine/audio/audio.h"

#include "bake/sound/sources.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "support/game_test.h"
#include "support/listening.h"

namespace marvek {
namespace {

class AudioTest : public GameTest {
protected:
    AudioTest() {
        // It begins and ends on a crest, so any start or stop that is not faded clicks.
        const sound::Signal tone(sound::Loop(1), [](float t) { return 0.5f * std::cos(2 * kPi * 440 * t); });
        AddFile("tone.wav", tone.Wav());
        ear.Add<AudioListener>();
    }

    // The source starts by itself when spawned. The reference belongs to the scene and must not be
    // used after its object is destroyed.
    AudioSource& Hum() {
        return *Spawn(R"({"components": {"AudioSource": {"clip": "tone", "loop": true}}})").Get<AudioSource>();
    }

    /// The mix once the voices have faded in.
    Pcm Hear() { return Excerpt(Listen(game, 0.15), 0.05, 0.15); }

    // Members are initialised before the constructor's body, which adds the listener to this
    // object.
    Object& ear = CreateObject("ear");
};

TEST_F(AudioTest, TheMixFollowsPitchAndVolume) {
    AudioSource& source = Hum();
    const float full = Level(Hear());
    EXPECT_GT(full, 0.15f);
    for (float pitch : {0.5f, 1.0f, 3.0f}) {
        source.pitch = pitch;
        EXPECT_NEAR(Pitch(Hear()), 440 * pitch, 2);
    }
    source.SetVolume(0.5f);
    EXPECT_NEAR(Level(Hear()) / full, 0.5f, 0.01f);
    AudioListener::SetVolume(0.2f);
    // The volumes of source and listener multiply: 0.5 * 0.2 = 0.1.
    EXPECT_NEAR(Level(Hear()) / full, 0.1f, 0.005f);
    source.boost = 15;
    // The boost multiplies on top: 0.1 * 15 = 1.5, so unlike the volume it can lift a source above
    // its plain level.
    EXPECT_NEAR(Level(Hear()) / full, 1.5f, 0.05f);
    source.mute = true;
    EXPECT_EQ(Peak(Hear()), 0);
}

TEST_F(AudioTest, OddValuesAreClampedOrSilent) {
    AudioSource& source = Hum();
    // Values outside 0 to 1 are clamped to the nearer end, and NaN becomes 0 so that it cannot
    // spread into the mix.
    for (auto [written, read] : {std::pair{-1.0f, 0.0f}, {NAN, 0.0f}, {0.3f, 0.3f}, {kInfinity, 1.0f}}) {
        source.SetVolume(written);
        EXPECT_EQ(source.Volume(), read);
    }
    for (float pitch : {0.0f, -1.0f, NAN}) {
        source.pitch = pitch;
        EXPECT_EQ(Peak(Hear()), 0);
        // Such a pitch makes no sound but does not stop the source, so a usable pitch would be
        // heard again.
        EXPECT_TRUE(source.Playing());
    }
}

TEST_F(AudioTest, ASourceIsHeardFromItsSideAndFadesWithDistance) {
    AudioSource& source = Hum();
    source.Owner().SetPosition({4, 0, 0});
    // Without spatial blend the position does not matter, and the sound stays in the middle.
    EXPECT_NEAR(Side(Hear()), 0, 0.01f) << "2D";
    source.spatialBlend = 1;
    EXPECT_GT(Side(Hear()), 0.6f);
    ear.SetEulerAngles({0, 180, 0});
    EXPECT_LT(Side(Hear()), -0.6f);
    // Turned by 90 degrees, the ear faces the source at +x, so both sides hear it equally.
    ear.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(Side(Hear()), 0, 0.01f);

    source.minDistance = 10;
    source.maxDistance = 110;
    const auto levelAt = [&](float distance) {
        source.Owner().SetPosition({distance, 0, 0});
        return Level(Hear());
    };
    const float near = levelAt(10);
    // The default rolloff is the minimum distance over the distance: 10 / 40 = 0.25. Beyond the
    // maximum it is silent.
    EXPECT_NEAR(levelAt(40) / near, 0.25f, 0.01f);
    EXPECT_EQ(levelAt(111), 0);
    source.rolloff = Rolloff::Linear;
    // Linear rolloff falls evenly from 10 to 110, so 60 is halfway. At the minimum distance both
    // kinds are at full level, which is why `near` serves for both.
    EXPECT_NEAR(levelAt(60) / near, 0.5f, 0.02f);
}

TEST_F(AudioTest, VoicesComeAndGoWithoutAClick) {
    AudioSource& source = Hum();
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { source.SetVolume(0); },
        [&] { source.SetVolume(1); },
        [&] { source.Play(); },
        [&] { game.GetEngine().SetPaused(true); },
        [&] { game.GetEngine().SetPaused(false); },
        [&] { Destroy(source.Owner()); },
    };
    int frame = 0;
    const Pcm mix = Listen(game, 0.2 * Count(changes), [&] {
        // Twelve frames make 0.2 seconds, so each change gets a stretch of its own in the mix.
        if (frame % 12 == 0) changes[frame / 12]();
        ++frame;
    });
    for (int i = 0; i < Count(changes); ++i) {
        // Silence is expected after the volume goes to 0 (1), during the pause (4) and after the
        // source is destroyed (6). The first 0.05 seconds of each stretch are left out because the
        // fade still runs there.
        EXPECT_EQ(Level(Excerpt(mix, 0.2 * i + 0.05, 0.2 * i + 0.2)) > 0.001f, i != 1 && i != 4 && i != 6) << i;
    }
    EXPECT_LT(Clickiness(mix), kClick);

    Pcm cut = Excerpt(mix, 0, 0.1);
    // The added samples are zeros, so the tone stops dead after 44 whole cycles, on a crest.
    cut.samples.resize(2 * cut.samples.size());
    EXPECT_GT(Clickiness(cut), kClick) << "a cut is what the measure must notice";
}

TEST_F(AudioTest, ASilentSourceHasNoVoiceAndKeepsItsPlace) {
    const sound::Span half = sound::Once(0.5f);
    // The clip lasts one second: 300 Hz in the first half and 900 Hz in the second, so the pitch
    // tells the place in it.
    AddFile("steps.wav", (sound::Tone(half, 300).Add(sound::Tone(half, 900), 0.5f) * 0.5f).Wav());
    AudioSource& source = Hum();
    source.SetClip(Load<AudioClip>("steps"));
    EXPECT_FALSE(source.Playing());
    source.Play();
    source.SetVolume(0);
    // A silent source takes none of the mixer's limited voices, yet its place must move on.
    Listen(game, 1.6, [] { EXPECT_EQ(Audio::Get().VoiceCount(), 0); });
    source.SetVolume(1);
    // After 1.6 seconds the loop is at 0.6, in the 900 Hz half. Had it stood still while silent,
    // 300 Hz would be heard.
    EXPECT_NEAR(Pitch(Hear()), 900, 2);
}

TEST_F(AudioTest, PlayingEndsByGameTimeWhenNobodyListens) {
    AudioSource& source = Hum();
    source.loop = false;
    source.pitch = 2;
    game.Wait(0.4);
    // At pitch 2, 0.4 seconds of game time cover 0.8 of the clip. The tolerance allows for about
    // one frame.
    EXPECT_NEAR(source.PlayPosition(), 0.8f, 0.04f);
    game.GetEngine().SetPaused(true);
    game.Wait(1);
    game.GetEngine().SetPaused(false);
    EXPECT_TRUE(source.Playing());
    // Another 0.3 of the clip passes, which goes beyond its end at 1. The paused second must not
    // count, or it would have ended before.
    game.Wait(0.15);
    EXPECT_FALSE(source.Playing());

    source.Play();
    source.Owner().SetActive(false);
    // An inactive object cannot start to play.
    source.Play();
    EXPECT_FALSE(source.Playing());
}

TEST_F(AudioTest, OneShotsOverlapAndAPointSoundCleansUp) {
    AddFile("ping.wav", (sound::Tone(sound::Once(0.5f), 2000) * 0.5f).Wav());
    AudioSource& source = Hum();
    source.PlayOneShot(Load<AudioClip>("ping"), 0.5f);
    const Pcm both = Hear();
    // Each tone is measured in its own band, so the ratio gives the one-shot's volume although
    // both sound at once.
    EXPECT_NEAR(Level(both, 1900, 2100) / Level(both, 400, 480), 0.5f, 0.02f);
    game.Wait(0.5);
    EXPECT_LT(Level(Hear(), 1900, 2100), 0.001f) << "a one-shot does not loop with its source";

    source.Stop();
    const int objects = Scene::Get().ObjectCount();
    PlayClipAtPoint(Load<AudioClip>("ping"), {-5, 0, 0});
    EXPECT_LT(Side(Hear()), -0.6f);
    game.Wait(0.5);
    // The sound at a point needs an object of its own for a while, which must be gone once the
    // clip has ended.
    EXPECT_EQ(Scene::Get().ObjectCount(), objects);
}

TEST_F(AudioTest, ACrowdDoesNotClipAndTheLoudestAreHeard) {
    for (int i = 0; i < 300; ++i) Hum().SetVolume(0.2f);
    // This one comes last but is the loudest, so it must win a voice from the quiet ones that
    // already play. At pitch 3 it sounds at 1320 Hz, apart from the rest.
    Hum().pitch = 3;
    const Pcm mix = Listen(game, 0.3, [] { EXPECT_LE(Audio::Get().VoiceCount(), Mixer::kMostSounds); });
    EXPECT_GT(Peak(mix), 0.5f);
    EXPECT_LT(Peak(mix), 1.0001f);
    EXPECT_GT(Level(mix, 1300, 1340), 0.02f);
    // The band starts at 2000 because 1320 Hz is itself the third harmonic of 440; the next one
    // that flattening would add is 2200 Hz.
    EXPECT_LT(Level(mix, 2000, 10'000), 0.002f) << "flattened crests would be heard as overtones";
}

TEST_F(AudioTest, AScriptRecordsTheMix) {
    Hum();
    const std::filesystem::path file = game.PlayerFolder() / "mix.wav";
    game.Run(fmt::format("listen \"{}\" 0.5", file.string()));
    const Pcm mix = DecodeWav(ReadFile(file), "mix");
    EXPECT_NEAR(mix.Seconds(), 0.5f, 0.001f);
    EXPECT_NEAR(Pitch(mix), 440, 1);
}

TEST(Wav, ReadsEveryDepthAndRefusesWhatIsBroken) {
    using namespace std::string_literals;
    const std::string good = EncodeWav({8000, 2, {0.5f, -0.25f, 2, -1}});
    const Pcm read = DecodeWav(good, "x");
    EXPECT_EQ(read.rate, 8000);
    EXPECT_EQ(read.Frames(), 2);
    // The sample of 2 lies outside the range and is written as 1.
    EXPECT_THAT(read.samples, testing::Pointwise(testing::FloatNear(1e-4f), {0.5f, -0.25f, 1.0f, -1.0f}));

    // Puts other data behind the good header and patches the encoding, the channel count and the
    // bits per sample in place. The data size keeps its old value, so the reader must cope with
    // less data than announced. The extra chunk has an odd size of 1 and hence a padding byte,
    // which the reader must skip to find the data.
    const auto with = [&](char encoding, char bits, const std::string& data) {
        std::string bytes = good.substr(0, 44) + data;
        bytes[20] = encoding;
        bytes[22] = 1;
        bytes[34] = bits;
        return bytes.insert(36, "note\1\0\0\0x\0"s);
    };
    // All three mean -0.5: 8-bit samples are unsigned around 128, so 64 gives (64 - 128) / 128,
    // while the 24-bit and float samples are little-endian and signed.
    for (const auto& bytes : {with(1, 8, "\x40"), with(1, 24, "\0\0\xC0"s), with(3, 32, "\0\0\0\xBF"s)}) {
        EXPECT_THAT(DecodeWav(bytes, "x").samples, testing::ElementsAre(-0.5f));
    }
    // In turn: nothing at all, a cut header, a header with less than one whole sample, zero bits
    // per sample and an encoding that is not supported.
    for (const auto& bytes : {""s, good.substr(0, 30), good.substr(0, 45), with(1, 0, "ab"), with(2, 16, "ab")}) {
        EXPECT_THROW(DecodeWav(bytes, "x"), DataError);
    }
}

}  // namespace
}  // namespace marvek
