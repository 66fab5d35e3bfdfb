#pragma once

#include "bake/mesh/solids.h"
#include "bake/scenery/noise_tile.h"

/// What people put in a landscape. Each stands on the origin and shows its front to -z; a `sign` is a `Card`.
namespace marvek {

struct Prop {
    Shape shape;
    std::vector<Bounds> solids;  ///< what a car runs into; the large ones also shade the ground
    std::vector<Vec3> lamps;     ///< bulbs that glare and light the ground at night
};

namespace finishes {

inline const Finish kPainted{"Scenery/Painted"};
inline const Finish kCement{"Scenery/Painted", Rgb(0xB4B0A6)};
inline const Finish kTarred{"Scenery/Painted", Rgb(0x38383A)};
inline const Finish kChalk{"Scenery/Painted", Rgb(0xECEAE2)};
inline const Finish kSignalRed{"Scenery/Painted", Rgb(0xC4362A)};
inline const Finish kZinc{"Scenery/Steel", Rgb(0xB4B8BC)};
inline const Finish kRibbed{"Scenery/Ribbed"};
inline const Finish kBrick{"Scenery/Brick"};
inline const Finish kWindow{"Scenery/Window"};
inline const Finish kLitWindow{"Scenery/LitWindow"};
inline const Finish kLamp{"Scenery/Lamp"};

}  // namespace finishes

/// Paints a shape, and lays the finish's picture upright on each of its faces.
Shape Clad(Shape shape, const Finish& finish);

/// A clad box between two opposite corners.
inline Shape Block(const Vec3& corner, const Vec3& opposite, const Finish& finish) {
    return Clad(BoxBetween(corner, opposite), finish);
}

/// A thin bar, open at its ends.
inline Shape Strut(const Vec3& from, const Vec3& to, float radius, const Finish& finish) {
    return Clad(Sweep(Arc(radius, 0, 360, 4), {from, to}, {.solid = false, .up = {}, .crease = 100}), finish);
}

// By the road (roadside.cpp)

inline constexpr float kFencePanelLength = 4;  ///< m

Prop LampPost();  ///< its arm points along +z

/// Runs along +z, and faces +x for a `side` of 1 and -x for -1.
Prop GuardRail(float length, float side);

Prop SignBoard(const Shape& sign, float clearance);
Prop Gantry(float span, const Shape& sign);

/// A wall of concrete blocks with red and white chevrons. It has no solids.
Prop Barrier(float length);

Prop Flagpole(const std::vector<Color>& stripes);

/// Poles at `feet`, which are places in the world, and the wires between them.
Prop PowerLine(const Path& feet);

/// A power line of separate poles and wires, which the game stretches between them as a map loads.
namespace power_line {

inline constexpr const char* kPole = "Scenery/PowerPole";  ///< its crossarm along x, the line along z
inline constexpr const char* kWire = "Scenery/Wire";       ///< with a `Provod`, to be given its poles
/// The wires' places on the crossarm, at -x and +x; each has an "_in" towards -z and an "_out" towards +z.
inline constexpr std::array<const char*, 2> kPlaces{"Left", "Right"};
inline constexpr float kPoleWidth = 0.3f, kPoleTop = 10;  ///< m

}  // namespace power_line

// Buildings (buildings.cpp)

Prop Hangar(const Color& doors, const Shape& sign);
Prop ControlTower();
Prop Grandstand(float length);
/// A `far` one has plain panes for windows, for a block that is only seen from a distance.
Prop BrickBlock(int bays, int storeys, const Color& tint, bool far = false);
Prop Container(const Color& color);
Prop WaterTower();
Prop Chimney();

/// Lock-up garages side by side along x, their doors to -z, each painted as it comes from `seed`.
Prop GarageRow(int count, int seed);

/// A long shed of ribbed steel with its doors and a `sign` under the eaves on its front, `length` m along x.
Prop Warehouse(float length, const Color& walls, const Shape& sign);

/// Two pipes on frames at `feet`, which are places in the world.
Prop Pipeline(const Path& feet);

}  // namespace marvek
