#pragma once

#include "bake/cars/finishes.h"
#include "bake/cars/layout.h"
#include "bake/cars/skin.h"

namespace marvek::cars {

/// The meshes of a car, in its own space unless said otherwise.
struct CarModel {
    Shape paint, chrome, glass;
    Shape headLamps, tailLamps;  ///< the lenses that light up
    Shape trim;                  ///< the rest of the outside
    Shape bumpers, cargo;        ///< what tuning can take off
    Shape underside;
    Shape interior;       ///< seen from outside as well
    Shape controls;       ///< the small things that only the driver sees
    Shape steeringWheel;  ///< about its own hub, turning about z
    Shape driver;
    Shape far;  ///< all of the outside, coarsely

    Pose frontPlate, rearPlate;  ///< +z points into the car
    Vec3 exhaust;
};

/// `spareWheel` is the car's own wheel, for those that carry one outside.
CarModel BuildCarModel(const CarLayout& layout, const Shape& spareWheel);

/// A car's outside while it is being made: the steps cut `panels` and add to `parts`.
struct Bodyshell {
    Bodyshell(const CarLayout& layout, Detail detail);

    bool Near() const { return detail == Detail::Near; }

    /// Takes a region on the right out of the panels, and its twin on the left; returns the right piece.
    Shape CutBothSides(const Region& region);

    void AddBothSides(Shape shape, const Finish& finish) { parts += shape.Paint(finish).AddMirrored(); }

    const CarLayout& layout;
    Detail detail;
    Shape panels;
    Skin skin;
    Shape parts;
    Shape bumpers, cargo;       ///< kept apart only on the near model
    Shape lining;               ///< the inside of the cabin, above the belt line
    std::vector<Region> wells;  ///< that the wheels need, on both sides
    Shape wellLiners;
};

// The steps, each in the file of its name.
void CutWheelArches(Bodyshell& shell);
void Glaze(Bodyshell& shell);
void AddDoors(Bodyshell& shell);
void AddBumpers(Bodyshell& shell);
void AddFittings(Bodyshell& shell);
void AddFitting(Bodyshell& shell, Row fitting);
void AddAccessories(Bodyshell& shell, const Shape& spareWheel);
void AddPlateHolders(Bodyshell& shell, CarModel& model);
void BuildUnderside(const Bodyshell& shell, CarModel& model);
void BuildInterior(const Bodyshell& shell, CarModel& model);
void BuildDashboard(const CarLayout& layout, CarModel& model);
Shape BuildDriver(const CockpitLayout& cockpit);

/// With the body's second colour on its lower part, if the car has one.
Shape TwoToned(Shape shape, const CarLayout& layout);

bool IsDriven(const CarLayout& layout, std::size_t axle);

/// The beam between two wheels, from x = -`half` to `half`, with the bulge of a differential when it is driven.
Shape AxleBeam(const CarLayout& layout, std::size_t axle, float half);

/// The opening of a wheel arch as (z, y), reaching below the ground.
Contour ArchContour(const CarLayout& layout, const AxleLayout& axle, Detail detail);

/// The flat of the cabin's side, as (z, y).
Contour CabinSide(const CarLayout& layout);

}  // namespace marvek::cars
