#include "bake/sound/sound_recipe.h"
#include "bake/sound/sources.h"

namespace marvek::sound {
namespace {

/// A soft, woody tick that bears being heard a thousand times.
Signal Click() {
    const Signal body = Tone(Sweep(Once(0.07f), 760, 480)).Struck(0.0006f, 0.009f);
    const Signal tick = Ring(1850, 0.004f) * 0.45f + Band(Once(0.02f), 2000, 6000, 1).Struck(0.0002f, 0.0015f) * 0.2f;
    return (body + tick).AtPeak(0.5f);
}

/// An old till: the clack of its lever, its bell, and coins in the drawer.
Signal Till() {
    Signal till = Band(Once(0.08f), 500, 3500, 2).Struck(0.001f, 0.015f) * 0.35f;
    till.Add(Ring(2093, 0.2f) + Ring(4210, 0.11f) * 0.5f + Ring(5650, 0.06f) * 0.3f, 0.09f);
    for (int coin = 0; coin < 5; ++coin) till.Add(Clang(4000, 9000, 5, 0.03f, coin) * 0.12f, 0.2f + 0.055f * coin);
    return till.AtPeak(0.6f);
}

/// A ratchet spins a nut down, and the spanner is dropped.
Signal Ratchet() {
    Signal tool(Once(0.5f));
    for (int tooth = 0; tooth < 9; ++tooth) tool.Add(Clang(1500, 6000, 6, 0.006f, tooth) * 0.5f, 0.028f * tooth);
    return tool.Add(Clang(700, 4200, 8, 0.06f, 40) + Ring(150, 0.03f), 0.3f).AtPeak(0.6f);
}

/// Two low notes.
Signal Refusal() {
    const auto note = [](float hertz) { return Tone(Once(0.13f), hertz, {1, 0.2f, 0.4f}).Faded(0.005f, 0.04f); };
    return note(220).Add(note(165), 0.14f).AtPeak(0.35f);
}

}  // namespace

RECIPE(InterfaceSounds) {
    AddSound(plan, "GUI/Sounds/click", Click);
    AddSound(plan, "GUI/Sounds/upgrade", Ratchet);
    AddSound(plan, "GUI/Sounds/error", Refusal);
    AddSound(plan, "Effects/Sounds/kassa", Till);
}

}  // namespace marvek::sound
