#pragma once

#include "bake/roads/road_layout.h"
#include "bake/scenery/landscape.h"

/// The steps that turn a `RoadLayout` into a place, in the order in which they are taken.
namespace marvek {

/// Of the boards that show the way.
inline constexpr Color kSignWhite = Rgb(0xF0F0EA), kSignBlue = Rgb(0x1C4C9C);

/// Start objects, exits, the service bay, and the unseen walls that keep a car near the roads.
void AddWaysInAndOut(Landscape& land, const RoadLayout& layout);

/// Signs, posts, rails, wires and the bridge.
void FurnishRoad(Landscape& land, const RoadLayout& layout);

/// The row's "village" and "town".
void BuildSettlements(Landscape& land, const RoadLayout& layout);

/// Bare rock on steep slopes, snow on the tops and sand along a sea, from the row's "crags", "snow" and "sea".
void DressGround(Landscape& land, const RoadLayout& layout);

/// Woods, fields, weeds and cows.
void PlantCountry(Landscape& land, const RoadLayout& layout);

/// 0 where the grass is lush and 1 where it is straw.
float DrynessAt(const RoadLayout& layout, const Vec2& place);

/// An aircraft that passes over, and fences that fall when they are hit.
void AddPassingProps(Landscape& land, const RoadLayout& layout);

/// Villagers who walk a loop along the village's street, and keep off the road while a car comes.
void AddVillagers(Landscape& land, const RoadLayout& layout);

/// By the row's "hay", plank sheds that sit down on the terrain as the map loads.
void BuildFieldSheds(Landscape& land, const RoadLayout& layout);

/// The row's "slabs": an old road of concrete slabs far off the main road, laid in tiles only near the camera.
void LaySlabRoad(Landscape& land, const RoadLayout& layout);

/// The row's "backdrop": firs on the horizon ahead of the car.
void AddForestBackdrop(Landscape& land, const RoadLayout& layout);

/// The row's "belts": rows of firs along the fields, well off the road.
void PlantShelterBelts(Landscape& land, const RoadLayout& layout);

/// The object "Road1", with its chain of nodes.
Json TrafficRoad(const RoadLayout& layout);

}  // namespace marvek
