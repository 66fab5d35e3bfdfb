#pragma once

#include "bake/cars/car_model.h"
#include "bake/recipe.h"

namespace marvek::cars {

/// A car's template while it is being written. It builds on "Cars/Base", which holds what all cars share.
class CarTemplate {
public:
    CarTemplate(Job& job, std::string name, const CarLayout& layout, const CarModel& model);

    /// The fields of a component on the root.
    Json& Component(std::string_view type) { return json_["components"][type]; }

    /// What this car changes about an object of the base template.
    Json& Override(std::string_view path) { return json_["overrides"][path]; }

    void AddChild(Json object) { json_["children"].Push(std::move(object)); }

    /// One that has been added; throws when there is none.
    Json& Child(std::string_view childName);

    /// Writes a mesh of this car, and returns the fields of a MeshRenderer that shows it.
    Json WriteMesh(const std::string& part, Shape shape);

    void Write() { job.WriteTemplate(name, json_); }

    Job& job;
    const std::string name;
    const CarLayout& layout;
    const CarModel& model;

private:
    Json json_;
};

/// Sets "position" and "rotation".
Json& Place(Json& object, const Pose& pose);

/// Of the paint that a car or a wheel leaves the factory in.
std::string PaintPath(const std::string& name);

/// Writes a material of `colour` on top of the common paint, and returns its path.
std::string WritePaint(Job& job, const std::string& name, const Json& colour);

void AddMeshes(CarTemplate& car);
void AddWheels(CarTemplate& car, Row wheelSet);
void AddAnchors(CarTemplate& car);
void AddSimulation(CarTemplate& car);

}  // namespace marvek::cars
