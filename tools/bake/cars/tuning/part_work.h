#pragma once

#include "bake/cars/tuning/part_tree.h"

namespace marvek::cars {

/// The finished car, to fit things to by feel.
class Bodywork {
public:
    explicit Bodywork(const CarTemplate& car);

    /// The highest point over (x, z); on the belt line where there is nothing.
    Vec3 Top(float x, float z) const;

    /// The outermost point of the right side's panels.
    std::optional<Vec3> Side(float y, float z) const;

    /// The z of whatever stands furthest forward.
    float Front() const { return front_; }

private:
    const CarLayout& layout_;
    RayCaster panels_;
    float front_;
};

/// A part's object while its effects are being added.
struct PartWork {
    CarTemplate& car;
    const Bodywork& body;
    const PartTree& tree;
    const PartTree::Part& part;
    Json object = Json::Object();

    Json& Component(std::string_view type) { return object["components"][type]; }

    /// By their paths in the car.
    void Show(const std::string& path) { Component("UpgradeVisibleParts")["visibleParts"].Push("~/" + path); }
    void Hide(const std::string& path) { Component("UpgradeVisibleParts")["hiddenParts"].Push("~/" + path); }

    /// Adds an object that comes with the part, under `parent` or else the root, and returns its path.
    std::string Bring(Json piece, const std::string& parent = {});
    std::string Bring(const Shape& shape);
};

Json BuildPart(CarTemplate& car, const Bodywork& body, const PartTree& tree, const PartTree::Part& part);

/// The size of injectors that feeds the strongest build which they allow; an empty code stands for the car's own.
float InjectorSize(CarTemplate& car, const PartTree& tree, std::string_view injectors);

/// Adds "Bumpers" and "Cargo", where the car has them.
void AddRemovablePieces(CarTemplate& car);

// What a part's "model" may name. Each is false for a name that is not one of its own.
bool AddOutsideModel(PartWork& work, std::string_view model);
bool AddCabinModel(PartWork& work, std::string_view model);

}  // namespace marvek::cars
