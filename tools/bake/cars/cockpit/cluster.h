#pragma once

#include "bake/cars/cockpit/face.h"

namespace marvek::cars {

/// A set of instruments, which is read from -z.
struct Cluster {
    Json object;
    Vec2 size;       ///< m
    Json dashBoard;  ///< the fields that make a `DashBoard` drive it, once it is a child of "DashBoard/Displays"
    Json backlit;    ///< the materials that glow with the car's lights
};

/// From a row of the table "instruments", with scales that suit this car.
Cluster BuildCluster(CarTemplate& car, const std::string& name, Row design);

/// A cluster while its elements are being added. Places are millimetres on the face.
struct ClusterWork {
    ClusterWork(CarTemplate& car, std::string name, Row design);

    Ink InkOf(std::string_view use) const { return Ink::Read(*design["inks"][use]); }

    /// A place in metres that stands `lift` mm off the face.
    static Vec3 Above(const Vec2& place, float lift) { return Vec3(place, -lift) * Face::kMetres; }

    /// How the `DashBoard` refers to a child.
    std::string PathOf(std::string_view child) const { return "Displays/" + name + "/" + std::string(child); }

    void Add(Json child) { made.object["children"].Push(std::move(child)); }
    Json& Component(std::string_view type) { return made.object["components"][type]; }

    /// Writes a shape that is modelled in millimetres.
    Json WriteMesh(const std::string& part, Shape shape);

    CarTemplate& car;
    const std::string name;
    const Row design;
    Face face;
    Shape rims;  ///< mm
    Cluster made;
    int wordings = 0;  ///< captions that are written out as the game runs
};

/// A caption in the ink of captions, painted on the face; a unit that Russian writes in letters of its own is text
/// that follows the player's language instead.
void AddCaptionText(ClusterWork& work, const Vec2& place, const std::string& text, float size);

/// Shines by itself, as the segments of a display do.
inline const Finish kLuminous{"Materials/Cars/Luminous"};

// The larger elements, each in the file of its name.
void AddDial(ClusterWork& work, Row dial);
void AddRevBar(ClusterWork& work, Row bar);

}  // namespace marvek::cars
