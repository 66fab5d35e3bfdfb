/*
 * Drives a simulated car and measures the audio that comes out, beside reading volumes and flags
 * off the sound controller's sources. ParkWithSound replaces the car, hangs an ear behind it and
 * refills the fixture's references, so whatever a test changes on the car has to come after that
 * call. Launch gives speed at once, and Hear runs the game on while it records, so a recording
 * also moves the car along. Loudness is often judged as a ratio between two recordings, which
 * leaves room for retuning the sounds.
 */
#include "vehicle/sound/sound_controller.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "shell/utilities/u5.h"
#include "support/listening.h"
#include "vehicle/car_test.h"
#include "vehicle/simulation/physic_materials.h"

namespace marvek {
namespace {

class OtherPlayer : public Component, public CarOwner, public RemoteEngine {
public:
    bool IsLocalPlayer() const override { return false; }
    int PlayerId() const override { return 7; }
};

COMPONENT(OtherPlayer) {}

class SoundTestCamera : public Component, public DriverCamera {
public:
    void Init(AxisCarController&) override {}
    void SwitchMode(CameraMode mode) override { camMode = mode; }
    void UpdateRotator() override {}
};

COMPONENT(SoundTestCamera) {}

/// The car's own sounds, as they are made, before the game's mix gain.
class CarSoundTest : public CarTest {
protected:
    CarSoundTest() { Audio::Get().mixGain = 1; }
    // The online flag is static and one test turns it on, so it is put back after each test and
    // cannot leak into the next.
    ~CarSoundTest() override { U5::SetOnline(false); }

    /// Heard from where a chase camera would be.
    void ParkWithSound(const CarSpec& spec, const char* style, const char* moreComponents = "{}") {
        // The old car goes at once rather than at the end of a frame, so a test can call this
        // again and again without two cars on one spot.
        DestroyNow(car);
        if (!Find("Ground")) SpawnFlatGround();
        Json json = Json::Parse(CarJson(spec), "car");
        json["components"]["SoundController"]["$style"] = style;
        json["components"].Merge(Json::Parse(moreComponents, "test"));
        // The ear is a child of the car and keeps its distance while driving: 2 up and 5.5 behind
        // the car's origin.
        json["children"].Push(Json::Parse(R"({"position": [0, 2, -5.5], "components": {"AudioListener": {}}})", "ear"));
        car = Spawn(json.Dump());
        // These references pointed into the car destroyed above, so every one of them is fetched
        // again from the new car.
        driver = car->Get<AxisCarController>();
        drivetrain = car->Get<Drivetrain>();
        body = car->Get<Rigidbody>();
        axles = car->Get<Axles>();
        sound = car->Get<SoundController>();
        Drive(2);
    }

    Pcm Hear(double seconds) {
        // The callback runs every frame and hands the fixture's handbrake on to the driver for as
        // long as the recording lasts.
        return Listen(game, seconds, [&] { driver->handbrakeInput = handbrake; });
    }

    /// Rolling, without the wait of getting there.
    void Launch(const Vec3& velocity) {
        body->SetVelocity(velocity);
        // Only forward speed turns the wheels, at v / r: 18 with a radius of 0.3 gives 60 rad/s. A
        // sideways launch leaves them standing still, and the car slides.
        for (const auto& wheel : axles->allWheels) wheel->angularVelocity = velocity.z / wheel->radius;
    }

    // The member pointer picks the kind of ground. One new material goes both into the car's table
    // and onto the ground collider, so the two agree on the kind whatever the ground was made of
    // before.
    void SetGround(Asset<SurfaceMaterial> PhysicMaterials::*kind) {
        auto material = std::make_shared<SurfaceMaterial>();
        (*car->Get<PhysicMaterials>()).*kind = material;
        Find<Collider>("Ground")->material = material;
    }

    /// Also puts it in the test's report.
    static float Measured(const std::string& name, float value) {
        RecordProperty(name, fmt::format("{:.4f}", value));
        return value;
    }

    Ref<SoundController> sound;
};

TEST_F(CarSoundTest, ThePitchFollowsTheRevsAndDropsAtEachShift) {
    ParkWithSound(kSaloon, "four");
    struct Moment {
        float rpm;
        int gear;
        bool pulling;
    };
    std::vector<Moment> frames;
    int mostVoices = 0;
    driver->throttle_pedal = true;
    const Pcm mix = Listen(game, 24, [&] {
        HoldLane(0);
        // One entry per frame, at 60 frames a second, so entry i belongs to the sound at i / 60
        // seconds. Frames with the throttle eased or a shift under way are marked as not pulling.
        frames.push_back({drivetrain->rpm, drivetrain->gear, drivetrain->throttle > 0.9f && !drivetrain->changingGear});
        mostVoices = std::max(mostVoices, Audio::Get().VoiceCount());
    });
    EXPECT_LT(Measured("peak", Peak(mix)), 0.9f);
    EXPECT_LT(Measured("clickiness", Clickiness(mix)), kClick);
    EXPECT_LE(Measured("voices", mostVoices), 10);

    // Four cylinders fire twice in a turn. The search spans nearly an octave about that.
    constexpr int kWindow = 10;
    std::map<int, std::vector<float>> notesByGear;
    float worst = 0;
    // Windows of ten frames, a sixth of a second each, without overlap. One with a single frame
    // that is not pulling is skipped, as its note would slide.
    for (int i = 0; i + kWindow < Count(frames); i += kWindow) {
        const auto window = std::span(frames).subspan(i, kWindow);
        if (!std::ranges::all_of(window, &Moment::pulling) || window.front().rpm < 2500) continue;
        // Two firings a turn make rpm / 60 * 2: 3000 rpm fires at 100 Hz, and the pitch is looked
        // for between 70 and 135 Hz.
        const float firing = window[kWindow / 2].rpm / 30;
        const float note = Pitch(Excerpt(mix, i / 60.0, (i + kWindow) / 60.0), 0.7f * firing, 1.35f * firing);
        worst = std::max(worst, std::abs(note / firing - 1));
        notesByGear[window.front().gear].push_back(note);
    }
    EXPECT_LT(Measured("mistuning", worst), 0.13f);
    ASSERT_GE(notesByGear.size(), 4u);
    // Compares a gear with the one above it for as long as that one has notes: four gears in a row
    // from the first give three shifts. The note must rise within the gear and fall at the shift.
    for (int gear = drivetrain->first; notesByGear.contains(gear + 1); ++gear) {
        const float top = Measured(fmt::format("top{}", gear), notesByGear[gear].back());
        EXPECT_LT(notesByGear[gear].front(), 0.9f * top);
        EXPECT_LT(Measured(fmt::format("after{}", gear), notesByGear[gear + 1].front()), 0.85f * top);
    }
}

TEST_F(CarSoundTest, EveryEngineIsHeardAndGrowsLouderUnderLoad) {
    for (const char* style : {"four", "six", "eight", "diesel", "electric"}) {
        SCOPED_TRACE(style);
        // The style is a char pointer, so one side is made a std::string to compare the text and
        // not the addresses.
        ParkWithSound(style == std::string("diesel") ? kLorry : kSportsCar, style);
        const float idle = Measured(fmt::format("{}_idle", style), Level(Hear(0.5)));
        driver->throttle_pedal = true;
        Drive(1.5f);
        EXPECT_GT(idle, 0.002f);
        EXPECT_GT(Measured(fmt::format("{}_load", style), Level(Hear(1.5))), 1.5f * idle);
    }
}

TEST_F(CarSoundTest, AStalledEngineIsSilentUntilTheStarterTurnsIt) {
    ParkWithSound(kSaloon, "four");
    // Stopping the engine by hand stalls it, and the second that follows lets the idle sound die
    // away before silence is measured.
    drivetrain->engineAngularVelo = 0;
    Drive(1);
    EXPECT_LT(Peak(Hear(0.2)), 0.001f);
    driver->start_engine = true;
    EXPECT_GT(Level(Hear(0.2), 300, 3000), 0.02f);
    EXPECT_TRUE(sound->startEngineSource->Playing());
    DriveUntil(5, [&] { return drivetrain->rpm > drivetrain->minRPM; });
    EXPECT_FALSE(sound->startEngineSource->Playing());
}

TEST_F(CarSoundTest, TyresSquealOnAsphaltAndCrunchOnLooseGround) {
    // Each run has a fresh car, so nothing rings on from the last surface. The first 0.1 s is cut
    // off because Launch makes the speed jump.
    const auto run = [&](Asset<SurfaceMaterial> PhysicMaterials::*ground, const Vec3& velocity) {
        ParkWithSound(kSaloon, "four");
        SetGround(ground);
        Launch(velocity);
        return Excerpt(Hear(0.5), 0.1, 0.5);
    };
    const Vec3 rolling{0, 0, 18}, sliding{18, 0, 0};
    const Pcm asphalt = run(&PhysicMaterials::track, rolling);
    EXPECT_EQ(sound->rollingNoiseSource[0]->Volume(), 0);
    const Pcm skid = run(&PhysicMaterials::track, sliding);
    EXPECT_GT(Measured("skid", Level(skid, 700, 1200)), 8 * Measured("noSkid", Level(asphalt, 700, 1200)));
    EXPECT_GT(Level(skid), 0.04f);

    const float smooth = Measured("asphalt", Level(asphalt, 1500, 6000));
    for (auto [name, ground] : {std::pair{"grass", &PhysicMaterials::grass},
                                {"sand", &PhysicMaterials::sand},
                                {"offRoad", &PhysicMaterials::offRoad},
                                {"dirt", &PhysicMaterials::DirtTrack}}) {
        SCOPED_TRACE(name);
        EXPECT_GT(Measured(name, Level(run(ground, rolling), 1500, 6000)), 2 * smooth);
        // The recording is dropped here. The call is made for the state it leaves behind, a car
        // that has just slid over loose ground.
        run(ground, sliding);
        EXPECT_EQ(sound->skidSource[0]->Volume(), 0);
        car->SetPosition({0, 20, 0});
        Drive(0.1f);
        EXPECT_EQ(sound->rollingNoiseSource[0]->Volume(), 0) << "in the air";
    }
}

TEST_F(CarSoundTest, TheWindGrowsWithSpeedAndIsATenthInside) {
    ParkWithSound(kSportsCar, "eight");
    auto& camera = CreateObject("Camera").Add<SoundTestCamera>();
    const auto windAt = [&](float speed, CameraMode view) {
        driver->cam = camera;
        camera.camMode = view;
        drivetrain->automatic = false;
        // With the engine stopped and the gearbox out of automatic, the level in the band is left
        // to the wind.
        drivetrain->engineAngularVelo = 0;
        Launch({0, 0, speed});
        Drive(0.1f);
        return Level(Hear(1), 200, 2000);
    };
    const float fast = Measured("wind", windAt(50, CameraMode::Outside));
    EXPECT_GT(fast, 0.02f);
    // The wind goes with the square of the speed: (25 / 50)² is 0.25.
    EXPECT_NEAR(windAt(25, CameraMode::Outside) / fast, 0.25f, 0.06f);
    EXPECT_NEAR(windAt(50, CameraMode::InsideCar) / fast, 0.1f, 0.03f);
}

TEST_F(CarSoundTest, AWallIsHeardByHowHardItIsHit) {
    // The wall is 2 thick about z = 6, so its near face is at z = 5. It stays between hits, as
    // ParkWithSound replaces only the car.
    Spawn(R"({"name": "Wall", "position": [0, 0, 6], "components": {"BoxCollider": {"size": [100, 10, 2]}}})");
    const auto hit = [&](float speed) {
        ParkWithSound(kSaloon, "four");
        Launch({0, 0, speed});
        // The low-speed source plays for gentle and hard hits alike, so it marks the moment of
        // contact. The recording starts there, however long the car took to arrive.
        EXPECT_TRUE(game.WaitUntil([&] { return sound->crashLowSpeedSource->Playing(); }, 3));
        return Hear(0.3);
    };
    const float bump = Measured("bump", Level(hit(3), 300, 8000));
    EXPECT_FALSE(sound->crashHiSpeedSource->Playing());
    const Pcm crash = hit(15);
    EXPECT_TRUE(sound->crashHiSpeedSource->Playing());
    EXPECT_GT(Measured("crash", Level(crash, 300, 8000)), 3 * bump);
    EXPECT_LT(Peak(crash), 1);

    // The crash has to fade first, or the quiet level would still hold its tail and hide the
    // replayed sound.
    Drive(3);
    const float quiet = Level(Hear(0.3));
    sound->PlayBackCrashSound();
    EXPECT_GT(Level(Hear(0.3)), 2 * quiet);
}

TEST_F(CarSoundTest, MetalScrapesWhileItTouchesTheRoad) {
    ParkWithSound(kSaloon, "four");
    axles->allWheels.front()->tirePuncture = true;
    Launch({0, 0, 10});
    Drive(2.5f);
    EXPECT_TRUE(sound->scrapeNoiseSource->loop) << "one bare rim among sound tyres";
    EXPECT_GT(sound->scrapeNoiseSource->Volume(), 0.1f);

    ParkWithSound(kSaloon, "four");
    // Turned half over about its long axis and set at its own height, the car slides on its roof.
    car->SetPose({0, kSaloon.height, 0}, Euler({0, 0, 180}));
    Launch({0, 0, 20});
    Drive(2.2f);
    EXPECT_GT(Measured("scrape", Level(Hear(0.2), 1000, 6000)), 0.02f);
    car->SetPosition({0, 20, 0});
    Drive(0.1f);
    EXPECT_EQ(sound->scrapeNoiseSource->Volume(), 0);
}

TEST_F(CarSoundTest, ATurboBlowsOffWhenThePedalIsLiftedAtMostOnceASecond) {
    ParkWithSound(kSaloon, "four", R"({"SoundController": {"hasTurbo": true},
        "Drivetrain": {"turboPressureMax": 1, "turbo_engine_capacity_for_3000rpm_start": 1.2}})");
    AccelerateTo(60);
    driver->throttle_pedal = true;
    // Blow-offs less than a second apart are swallowed, so besides the boost this waits until the
    // last one is over a second old. Otherwise lifting the pedal might make no sound.
    DriveUntil(10, [&] { return drivetrain->boost > 0.7f && Time::SinceSceneLoad() > sound->lastBOffPlayTime + 1; });
    const float pulling = Measured("pulling", Level(Hear(0.3), 2500, 7000));
    driver->throttle_pedal = false;
    EXPECT_GT(Measured("blowOff", Level(Hear(0.3), 2500, 7000)), 2 * pulling);

    const float first = sound->lastBOffPlayTime;
    // Only about 0.3 s have passed since the last one, so this call must leave the time as it was.
    // After one more second the next call counts.
    sound->PlayBlowOff();
    EXPECT_EQ(sound->lastBOffPlayTime, first);
    Drive(1);
    sound->PlayBlowOff();
    EXPECT_GE(sound->lastBOffPlayTime, first + 1);
}

TEST_F(CarSoundTest, AMufflerSingsWithTheEngine) {
    ParkWithSound(kSaloon, "four", R"({"SoundController": {"mufflerVolume": 0.5},
        "AudioSource": {"$style": "muffler", "clip": "Cars/Sounds/four/muffler"}})");
    sound->muffler = car->Get<AudioSource>();
    sound->muffler->Play();
    AccelerateTo(30);
    // Rules out zero, with which the exact comparison below would hold for a silent muffler too.
    EXPECT_GT(sound->muffler->Volume(), 0.2f);
    EXPECT_EQ(sound->muffler->Volume(), 0.5f * sound->engineThrottleSource->Volume());
    EXPECT_EQ(sound->muffler->pitch, sound->engineThrottleSource->pitch);
}

TEST_F(CarSoundTest, OfAnotherPlayersCarOnlyTheEngineIsHeard) {
    U5::SetOnline(true);
    ParkWithSound(kSaloon, "four", R"({"OtherPlayer": {}})");
    ASSERT_TRUE(sound->netshadow);
    OtherPlayer& player = *car->Get<OtherPlayer>();
    player.state_throttle = true;
    player.state_rpm = 2500;
    const float low = Pitch(Hear(0.4), 50, 100);
    EXPECT_EQ(sound->engineThrottleSource->Volume(), 1);
    player.state_rpm = 4700;
    // The note doubles while the revs rise only 4700 / 2500 = 1.88 times, so a remote engine's
    // pitch is not simply proportional to its revs.
    EXPECT_NEAR(Pitch(Hear(0.4), 100, 200) / low, 2, 0.05f);

    player.state_rpm = 0;
    body->SetKinematic(false);
    // Falling fast onto its roof, with a crash replayed as well, the car has every cause for wind,
    // scraping and impact sounds. With the remote revs at 0, complete silence shows that none of
    // them is played.
    car->SetPose({0, 5, 0}, Euler({0, 0, 180}));
    body->SetVelocity({0, -15, 20});
    sound->PlayBackCrashSound();
    Drive(0.1f);
    EXPECT_EQ(Peak(Hear(1)), 0);
}

}  // namespace
}  // namespace marvek
