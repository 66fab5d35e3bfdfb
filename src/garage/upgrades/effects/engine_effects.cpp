/*
 * Applies engine parts to the car's drivetrain, sound and controller, and undoes them when `setup`
 * is false. There are three ways back: factors are divided out again, replaced values return from
 * `old_` fields in the part's component, and a turbo's main figures simply go to zero. Install and
 * removal must therefore alternate for a part. The control unit also reaches into another part,
 * since it can scale the pressure curve that a turbo carries, so that turbo has to be in place
 * before it.
 */
#include "garage/upgrades/effects/engine_effects.h"

#include "engine/scene/describe.h"
#include "garage/upgrades/part_effects.h"
#include "garage/upgrades/upgrade.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/drivetrain.h"
#include "vehicle/sound/sound_controller.h"

namespace marvek {
namespace {

constexpr float kMufflerShareInside = 0.5f;

// Scales the pressures and leaves the rpm of each point alone. An empty reference or a part
// without a turbo is passed over, so callers need not test for either.
void ScalePressures(Ref<Upgrade> part, float factor, bool setup) {
    const Ref<UpgradeTurbo> turbo = part ? part->Get<UpgradeTurbo>() : Ref<UpgradeTurbo>();
    if (!turbo) return;
    for (Vec2& point : turbo->RPM_Pressure) ScaleBy(point.y, factor, setup);
}

}  // namespace

void ScalePowerCurve(std::span<Vec2> curve, std::span<const Vec3> factors, bool setup) {
    for (Vec2& point : curve) {
        // Relies on the last point having the highest rpm. That point is also scaled last, so the
        // top rpm holds still while the others are worked out.
        const float percent = 100 * point.x / curve.back().x;
        for (std::size_t i = 1; i < factors.size(); ++i) {
            const Vec3 &from = factors[i - 1], &to = factors[i];
            if (!(from.z <= percent && percent <= to.z)) continue;
            // With (1, 1.2, 50) and (1, 1.4, 100), a point at 4500 of 6000 rpm lies at 75 percent,
            // so `t` is 0.5 and the torque factor 1.3: 200 becomes 260, and the rpm stays. Fewer
            // than two factors leave the curve unchanged.
            const float t = InverseLerp(from.z, to.z, percent);
            ScaleBy(point.x, Lerp(from.x, to.x, t), setup);
            ScaleBy(point.y, Lerp(from.y, to.y, t), setup);
        }
    }
}

void UpgradeEngine::InstallEngineUpgrade(Object& part, bool setup) {
    Drivetrain& engine = *CarOfPart(part).Get<Drivetrain>();
    // `EngineCapacity` is only read here, so it serves as the original to go back to and nothing
    // has to be saved.
    if (new_volume) engine.ActualCapacity = setup ? engine_v : engine.EngineCapacity;
    ScalePowerCurve(engine.perfomance, perfomance_k, setup);
}

// clang-format off
bool PartEffects::HasUpgradeEngine(const Object& part) { return bool(part.Get<UpgradeEngine>()); }
bool PartEffects::HasNewPerfomance(const Object& part) { return bool(part.Get<NewPerfomance>()); }
bool PartEffects::HasLpack(const Object& part) { return bool(part.Get<UpgradeLPack>()); }
bool PartEffects::HasUpgradeNozzles(const Object& part) { return bool(part.Get<UpgradeNozzles>()); }
bool PartEffects::HasUpgradeECU(const Object& part) { return bool(part.Get<UpgradeECU>()); }
bool PartEffects::HasTurbo(const Object& part) { return bool(part.Get<UpgradeTurbo>()); }
// clang-format on

void PartEffects::InstallUpgradeEngine(Object& part, bool setup) {
    part.Get<UpgradeEngine>()->InstallEngineUpgrade(part, setup);
}

void PartEffects::InstallPerfomance(Object& part, bool setup) {
    NewPerfomance& effect = *part.Get<NewPerfomance>();
    Drivetrain& engine = *Car().Get<Drivetrain>();
    // Saved on install only; on removal the car holds the part's curve, and saving that would lose
    // the original.
    if (setup) effect.old_perfomance = engine.perfomance;
    engine.perfomance = setup ? effect.perfomance : effect.old_perfomance;
    // The top rpm follows from the curve, so it is worked out again after either change.
    engine.SetMaxPRMFromPerfomance();
}

void PartEffects::InstallLPack(Object& part, bool setup) {
    ScaleBy(Car().Get<Drivetrain>()->engineInertia, part.Get<UpgradeLPack>()->k_engine_enercia, setup);
}

void PartEffects::InstallUpgradeNozzles(Object& part, bool setup) {
    UpgradeNozzles& effect = *part.Get<UpgradeNozzles>();
    Drivetrain& engine = *Car().Get<Drivetrain>();
    if (setup) {
        // `std::exchange` writes the new value and returns the former one, so saving and replacing
        // cannot get out of order.
        effect.old_nozzle_count = std::exchange(engine.nozzle_count, effect.nozzle_count);
        effect.old_nozzle_perfomance = std::exchange(engine.nozzle_limit, static_cast<float>(effect.nozzle_perfomance));
    } else {
        engine.nozzle_count = effect.old_nozzle_count;
        engine.nozzle_limit = effect.old_nozzle_perfomance;
    }
    // Derived from the two values above, hence renewed on install and on removal: 4 nozzles with a
    // limit of 200 give 800 times the constant.
    engine.nozzles_max_power =
        engine.nozzle_limit * static_cast<float>(engine.nozzle_count) * Drivetrain::kHorsepowerPerNozzleUnit;
}

void PartEffects::InstallECU(Object& part, bool setup) {
    const UpgradeECU& effect = *part.Get<UpgradeECU>();
    // Both limits come from the part, so `default_limit_kmh` has to hold the car's own limit for
    // removal to restore it.
    Car().Get<AxisCarController>()->veloLimit = setup ? effect.new_velo_limit_kmh : effect.default_limit_kmh;

    if (!effect.turbo_graph_update) {
        // The plain case scales the one maximum pressure. The branches below scale a turbo's own
        // curve instead, and leave this maximum alone.
        ScaleBy(Car().Get<Drivetrain>()->turboPressureMax, effect.boost_factor, setup);
    } else if (setup) {
        // Reaches the turbos among the parts that are installed at this moment; one fitted later
        // does not get the factor from here. Removal looks up the first entry of `requireList`, so
        // the turbo has to be named there.
        for (const Ref<Upgrade>& other : PartsUnder(Owner())) {
            if (other->installed) ScalePressures(other, effect.boost_k, true);
        }
    } else {
        // By name, since a turbo that takes this unit off with it no longer counts as installed.
        ScalePressures(FindPart(Owner(), At(part.Get<Upgrade>()->requireList, 0)), effect.boost_k, false);
    }
}

void PartEffects::InstallTurbo(Object& part, bool setup) {
    UpgradeTurbo& turbo = *part.Get<UpgradeTurbo>();
    Drivetrain& engine = *Car().Get<Drivetrain>();
    // Set outright and not scaled, so removal leaves zero pressure, whatever an ECU had made of
    // it.
    engine.turboPressureMax = setup ? turbo.maxPressure : 0;
    engine.turbo_engine_capacity_for_3000rpm_start = setup ? turbo.engine_capacity_for_3000rpm_start : 0;
    engine.turbo_loss = setup ? turbo.turbo_loss : 0;
    if (!setup) {
        engine.custom_turbo = {};
        // A default-constructed `TurboSettings` supplies the spool speed of a car without a custom
        // turbo.
        engine.turbo_spool_speed = TurboSettings().turbo_spool_speed;
    } else if (turbo.custom_graph) {
        // The drivetrain refers to the curve inside the part itself, so a later scaling of
        // `RPM_Pressure` takes effect without another install. It also means that the reference
        // must be dropped when the part comes off, as above.
        engine.custom_turbo = &turbo;
        engine.turbo_spool_speed = turbo.spool_speed;
    }

    if (const Ref<SoundController> sound = Car().Get<SoundController>()) {
        // Must precede the next line, which overwrites the value being saved.
        if (setup) turbo.old_turbo_k = sound->turbo_k;
        sound->turbo_k = setup ? turbo.turbo_sound_k : turbo.old_turbo_k;
    }
}

void PartEffects::InstallMuffler(Object& part, bool setup) {
    const Ref<UpgradeMuffler> effect = part.Get<UpgradeMuffler>();
    const Ref<SoundController> sound = Car().Get<SoundController>();
    const Ref<AxisCarController> controller = Car().Get<AxisCarController>();

    if (sound && setup && effect) {
        // `sound` must carry an audio source, as it is played straight away. A part without
        // `UpgradeMuffler` skips this block on install, and a car without a sound controller skips
        // both.
        sound->muffler = effect->sound->Get<AudioSource>();
        sound->mufflerVolume = effect->sound_volume;
        sound->muffler->Play();
    } else if (sound && !setup) {
        if (sound->muffler) sound->muffler->Stop();
        sound->muffler = {};
        sound->mufflerVolume = 0;
    }

    if (!controller) return;
    if (setup && effect) {
        controller->muffler_vol_out_car = effect->sound_volume;
        // Half as loud from the inside: a `sound_volume` of 0.8 gives 0.8 outside and 0.4 inside.
        controller->muffler_vol_in_car = effect->sound_volume * kMufflerShareInside;
    }
    controller->CheckMufflerVolume();
}

void PartEffects::InstallSnorkel(Object&, bool setup) {
    // Copies a local position from one child to the other, which puts the intake at the snorkel's
    // place only if both have the same parent. The way back uses `IntakeLocalPos`, so that must
    // have been recorded before the first install.
    Car().FindChild("Intake")->SetLocalPosition(setup ? Car().FindChild("SnorkelIntake")->LocalPosition()
                                                      : IntakeLocalPos);
}

// Sets the flag for the sound alone; pressure and spooling belong to `InstallTurbo`.
void PartEffects::SetTurbo(bool on) {
    if (const Ref<SoundController> sound = Car().Get<SoundController>()) sound->hasTurbo = on;
}

void PartEffects::SetDrossels(bool on) {
    if (const Ref<SoundController> sound = Car().Get<SoundController>()) sound->hasDrossels = on;
}

COMPONENT(UpgradeEngine) {
    FIELDS(perfomance_k, engine_v, new_volume);
}

COMPONENT(NewPerfomance) {
    FIELDS(perfomance, old_perfomance);
}

COMPONENT(UpgradeLPack) {
    FIELDS(k_engine_enercia);
}

COMPONENT(UpgradeNozzles) {
    FIELDS(nozzle_count, nozzle_perfomance, old_nozzle_count, old_nozzle_perfomance);
}

COMPONENT(UpgradeECU) {
    FIELDS(boost_factor, new_velo_limit_kmh, default_limit_kmh, turbo_graph_update, boost_k);
}

// `RPM_Pressure` is not declared in `UpgradeTurbo` itself but inherited.
COMPONENT(UpgradeTurbo) {
    FIELDS(maxPressure, engine_capacity_for_3000rpm_start, custom_graph, RPM_Pressure, spool_speed, turbo_loss,
           turbo_sound_k, old_turbo_k);
}

COMPONENT(UpgradeMuffler) {
    FIELDS(sound, sound_volume);
}

COMPONENT(UpgradeSnorkel) {
    FIELDS(SnorkelIntake);
}

COMPONENT(UpgradeEngineSound) {}

}  // namespace marvek
