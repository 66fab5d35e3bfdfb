/*
 * Fits upgrade parts to real cars and checks that each can be installed and removed without a
 * trace, that full builds drive, that the whole catalogue is on offer and described, and that
 * tuning makes a car quicker and louder. LoadCar replaces the car and renews the fixture's
 * references to it, and Figures condenses its state into numbers that can be compared before and
 * after. Builds reach a newly loaded car through the store, so installing and then loading again
 * also tests that they are kept.
 */
#include <set>

#include "engine/assets/template.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/light.h"
#include "engine/store/store.h"
#include "garage/catalogue/cars.h"
#include "garage/catalogue/parts.h"
#include "garage/tuning/workshop.h"
#include "garage/upgrades/upgrade.h"
#include "support/listening.h"
#include "vehicle/car_test.h"
#include "vehicle/gauges/dash_board.h"
#include "vehicle/simulation/aerodynamics.h"
#include "vehicle/simulation/engine_formula.h"

namespace marvek {
namespace {

class TunedCarTest : public CarTest {
protected:
    TunedCarTest() {
        SpawnFlatGround();
        // Its ear is in the engine bay, where the game's mix gain would have the limiter flatten both builds alike.
        Audio::Get().mixGain = 1;
    }

    /// With whatever the store says that it has.
    void LoadCar(std::string_view name) {
        // The old car goes before the new one is made and adopted. The reference to its upgrades
        // is renewed last, since the former one belonged to the destroyed car; references that
        // callers took from the old car are stale as well.
        DestroyNow(car);
        Adopt(*Instantiate(name));
        driver->steerMode = AxisCarController::SteerMode::smRule;
        driver->steerK = 0.5f;
        drivetrain->automatic = true;
        game.Frame();
        u = Upgradable::Of(car);
    }

    /// All that parts change, and promise to put back.
    std::vector<float> Figures() const {
        const Drivetrain& engine = *drivetrain;
        const DashBoard& dash = *car->FindChild("DashBoard")->Get<DashBoard>();
        std::vector<float> figures{body->Mass(),
                                   car->Get<AerodynamicResistance>()->Cx,
                                   engine.engineInertia,
                                   engine.shiftTime,
                                   engine.finalDriveRatio,
                                   engine.ActualCapacity,
                                   engine.nozzles_max_power,
                                   engine.turboPressureMax,
                                   engine.turbo_spool_speed,
                                   driver->Spotlight->Get<Light>()->intensity,
                                   car->FindChild("Intake")->LocalPosition().y,
                                   dash.speedoMeterFactor,
                                   dash.RPMFactor2};
        figures.insert(figures.end(), engine.gearRatios.begin(), engine.gearRatios.end());
        // The curve's values are scaled down so that one tolerance suits all figures: 0.002 then
        // allows 2 along x and 0.2 along y.
        for (const Vec2& point : engine.perfomance) figures.insert(figures.end(), {point.x / 1000, point.y / 100});
        for (const Ref<Wheel>& wheel : axles->allWheels) {
            const Vec3 place = wheel->Owner().LocalPosition();
            figures.insert(figures.end(), {place.x, place.y, wheel->suspensionTravel, wheel->suspensionRate});
        }
        // Adds 1 or 0 for every object in the car's tree, so a part that leaves something shown or
        // hidden is noticed. An object left behind makes the list longer, which fails the
        // comparison too.
        car->ForEachInTree([&](const Object& object) { figures.push_back(object.ActiveSelf()); });
        return figures;
    }

    Ref<Upgradable> u;
};

class PartTreeTest : public TunedCarTest, public testing::WithParamInterface<std::string> {
protected:
    PartTreeTest() { LoadCar(GetParam()); }
};

// True if a spot that this car really has offers the given kind. A spot listed in the table but
// absent from the car does not count.
bool HasHotspot(const Object& car, const std::string& kind) {
    for (const char* spot : {"Engine", "Intake", "Exhaust", "Xenon", "Gearbox", "Suspension", "Lightening", "Brakes",
                             "Manifold", "Styling", "Emotor", "Wires", "Battery"}) {
        if (car.FindChild(spot) && std::ranges::count(U5::AutopartSubtypesFrom(spot), kind)) return true;
    }
    return false;
}

TEST_P(PartTreeTest, EachPartGoesOnAndComesOffAndTheFullBuildDrives) {
    const std::vector<Ref<Upgrade>> parts = PartsUnder(u->Owner());
    EXPECT_GE(parts.size(), 15u);
    // Taken before anything is installed, as the reference for every part that follows.
    const std::vector<float> stock = Figures();
    for (const Ref<Upgrade>& part : parts) {
        SCOPED_TRACE(part->Code());
        EXPECT_TRUE(HasHotspot(*car, part->kind));
        InstallWithRequirements(*u, part->Code());
        EXPECT_TRUE(part->installed && part->CanBeInstalledNow());
        u->UnistallUpgrade(part->Owner(), false);
        // Installing may have brought in required parts, so after the part itself all others are
        // taken off too, including ones that were not fitted.
        for (const Ref<Upgrade>& other : parts) u->UnistallUpgrade(other->Owner(), false);
        // Ends the test at the first difference, because the next part would otherwise start from
        // a car that is no longer stock.
        ASSERT_THAT(Figures(), testing::Pointwise(testing::FloatNear(0.002f), stock));
    }

    BuildFully(*u);
    // Loaded anew so that the drive uses the build as the store gives it back, not the objects
    // just changed.
    LoadCar(GetParam());
    for (const Vec2& point : drivetrain->perfomance) {
        // Turbo pressure raises the power less its loss: a pressure of 0.5 and a loss of 0.2 give
        // 1 + 0.5 * 0.8 = 1.4. The boosted horsepower at each point of the curve must stay below
        // what the nozzles can feed.
        const float boosted = 1 + drivetrain->turboPressureMax * (1 - drivetrain->turbo_loss);
        EXPECT_LT(point.x * point.y * boosted / kTorqueRpmPerHorsepower, drivetrain->nozzles_max_power);
    }
    // The index of the last ratio, as gears are counted from 0: six ratios give 5.
    const int top = Count(drivetrain->gearRatios) - 1;
    DriveUntil(60, [&] {
        HoldLane(0);
        // The strongest builds spin their wheels in any gear, so the driver feathers the pedal.
        driver->throttle_pedal = Kmh() < 20 || drivetrain->slipRatio < 0.5f * drivetrain->idealSlipRatio;
        // At motorway speed he takes the remaining gears by hand.
        if (Kmh() > 130) {
            // The automatic is switched off first so that it does not choose gears against the
            // shift by hand. This runs at each step above 130 and so climbs one gear at a time.
            drivetrain->automatic = false;
            drivetrain->Shift(drivetrain->gear + 1);
        }
        return drivetrain->gear == top && Kmh() > 40;
    });
    EXPECT_EQ(drivetrain->gear, top);
    EXPECT_GT(Kmh(), 40);
    // The car must still be upright, within 10 degrees, and not have rolled over on the way.
    EXPECT_LT(Angle(car->Up(), kUp), 10);
}

INSTANTIATE_TEST_SUITE_P(Cars, PartTreeTest, testing::ValuesIn(BakedCarNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(TunedCarTest, LongEveryPartOfTheCatalogueIsOfferedOnSomeCar) {
    // Starts with every code in the catalogue and loses those found on each car in turn, so what
    // remains at the end is on no car.
    std::vector<std::string_view> unsold;
    for (const U5::CataloguePart& part : U5::upgrades) unsold.push_back(part.code);
    // And the parts list says of each what it does, in both languages.
    std::set<std::string> undescribed;
    for (const std::string& name : U5::CarNames()) {
        LoadCar(name);
        std::erase_if(unsold, [&](std::string_view code) { return bool(FindPart(u->Owner(), code)); });
        for (const Ref<Upgrade>& part : PartsUnder(u->Owner())) {
            const auto row = std::ranges::find(U5::upgrades, part->Code(), &U5::CataloguePart::code);
            // A part with its own description must have it in both languages. Otherwise the
            // catalogue row must supply both, and a part without a row counts as undescribed.
            const bool described =
                part->custom_description
                    ? !part->desc_eng.empty() && !part->desc_rus.empty()
                    : row != U5::upgrades.end() && !row->descriptionEN.empty() && !row->descriptionRU.empty();
            // A set, because the same part may be found on several cars and should be reported
            // once.
            if (!described) undescribed.insert(std::string(part->Code()));
        }
    }
    EXPECT_THAT(unsold, testing::IsEmpty());
    EXPECT_THAT(undescribed, testing::IsEmpty());
}

TEST_F(TunedCarTest, AFullBuildIsFarQuickerAndSoundsDifferent) {
    // Both runs go through the same steps and differ only in what the store holds: the first loads
    // the stock car, the second the one built fully in between.
    const auto run = [&] {
        LoadCar("Vaz2106");
        // Made after loading and attached to the car, so it moves with the car and has to be
        // created again for each run.
        Object& ear = CreateObject("Ear", car);
        ear.Add<AudioListener>();
        Drive(1);
        const float seconds = AccelerateTo(100);
        // The pedal is held down while listening, so both levels are taken under throttle.
        driver->throttle_pedal = true;
        return std::pair{seconds, Level(Listen(game, 1))};
    };
    const auto [stockTime, stockLevel] = run();
    BuildFully(*u);
    const auto [tunedTime, tunedLevel] = run();
    RecordProperty("figures", fmt::format("{} s at {}, then {} s at {}", stockTime, stockLevel, tunedTime, tunedLevel));
    // If the stock car needs 20 seconds to reach 100, the full build must do it in less than 13.
    EXPECT_LT(tunedTime, 0.65f * stockTime);
    EXPECT_GT(tunedLevel, 1.15f * stockLevel);
}

}  // namespace
}  // namespace marvek
