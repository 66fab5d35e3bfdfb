/*
 * Describes the championship's data to the engine, nested from races through their racers to the
 * eight paint setups of each car.
 */
#include "driving/missions/championship.h"

#include "engine/scene/describe.h"

namespace marvek {

// clang-format off
RECORD(AllPaintsSettings) { FIELDS(psBody, psRims, psWindows, psChrome, psShade, psShade2, psNeon, psRacer); }
RECORD(StreetRacerDescription) { FIELDS(carName, upgrades, paintSettings); }
RECORD(StreetRace) { FIELDS(racersList); }
COMPONENT(AllStreetRaces) { FIELDS(races); }
// clang-format on

}  // namespace marvek
