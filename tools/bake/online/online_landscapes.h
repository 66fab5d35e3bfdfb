#pragma once

#include "bake/scenery/landscape.h"

/// The places that only online rooms drive on. Each is the landscape "Backgrounds/<map>/Scenery"; the function of its
/// ground gives the same plan again, so that what is set down on it can stand on it.
namespace marvek {

GroundPlan RacewayGround();  ///< "mrw": a race circuit in the woods, with kerbs, pits and stands
void BakeRaceway(Job& job, const std::string& path);

GroundPlan AirfieldGround();  ///< "myachkovo": a runway for drag races, taxiways, an apron and hangars
void BakeAirfield(Job& job, const std::string& path);

GroundPlan RiverGround();  ///< "bridge": a great bridge over a river, on embankments, with roads along both banks
void BakeRiver(Job& job, const std::string& path);

GroundPlan HolePlainGround();  ///< "blackhole": a dark plain with a road that runs towards the hole
void BakeHolePlain(Job& job, const std::string& path);

}  // namespace marvek
