#pragma once

#include "appearance/paint/paint_setup.h"
#include "engine/scene/component.h"

/// The entry lists of the championship. A driving scene loads them in that mode, but nothing races them yet.
namespace marvek {

struct AllPaintsSettings {
    PaintSetup psBody, psRims, psWindows, psChrome, psShade, psShade2, psNeon, psRacer;

    static void Describe(Description<AllPaintsSettings>& type);
};

struct StreetRacerDescription {
    std::string carName;
    std::string upgrades;  ///< a list of installed parts
    AllPaintsSettings paintSettings;

    static void Describe(Description<StreetRacerDescription>& type);
};

struct StreetRace {
    std::vector<StreetRacerDescription> racersList;

    static void Describe(Description<StreetRace>& type);
};

class AllStreetRaces : public Component {
public:
    std::vector<StreetRace> races;
};

}  // namespace marvek
