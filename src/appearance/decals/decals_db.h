#pragma once

#include "engine/scene/component.h"
#include "engine/store/store.h"

namespace marvek {

/// One decal of the catalogue. For it to reach a car, `full_caption` is car + "_" + place + "_" + decal.
struct DecalDescription {
    std::string full_caption;
    float Xpos = 0, Ypos = 0;  ///< offset on the place, in its texture's units
    float Xscale = 1, Yscale = 1;
    Color clrHighlight1 = kClear, clrHighlight2 = kClear;
    std::string texture;  ///< under the decal pictures; empty hides the place

    /// Writes each value that the store does not hold yet, so that what the player changed stays.
    void CheckDefaultData(Store& store) const;

    static void Describe(Description<DecalDescription>& type);
};

/// The decal that a car leaves the factory wearing, until the player chooses another or "off".
struct WornDecal {
    std::string car;    ///< as the `CarName` of its `CarDecals`
    std::string decal;  ///< one of the catalogue's for that car

    /// Writes the car's decal when the store holds none for it yet.
    void CheckDefaultData(Store& store) const;

    static void Describe(Description<WornDecal>& type);
};

/// The decal catalogue. It writes its defaults when it is created, before the cars that read them.
class DecalsDB : public Component {
public:
    std::vector<DecalDescription> decals;
    std::vector<WornDecal> worn;

    void OnCreate() override;
};

}  // namespace marvek
