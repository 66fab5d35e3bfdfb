/*
 * Fills in what a car's layout and meshes settle directly: renderers, wheels, camera and light
 * points, garage markers and physics components. Everything gathers in the one JSON tree that
 * `CarTemplate` holds, either as root components, as overrides of objects in the base template or
 * as new children, and that tree goes to the job only with `Write`. Meshes and paint go to the job
 * as they are made. A child can be looked up only after it has been added, so the order of steps
 * matters.
 */
#include "bake/cars/car_template.h"

#include "bake/cars/running_gear.h"
#include "bake/mesh/model.h"

namespace marvek::cars {
namespace {

Pose Looking(const Vec3& from, const Vec3& at) {
    return {from, LookRotation(at - from)};
}

void AddCameraPoints(CarTemplate& car) {
    const CarLayout& layout = car.layout;
    const Vec3 eye = layout.cockpit.eye, target(0, 1, 0);
    // The car points along +z, so `tail` is negative and `back` grows with the car's length. With
    // a tail at -2 and a height of 1.4, `back` is 2 + 2.2 + 1.05 = 5.25 and `high` is 1.68 + 0.45
    // = 2.13.
    const float back = -layout.tail + 2.2f + 0.75f * layout.height, high = 1.2f * layout.height + 0.45f;
    Place(car.Override("Cameras/CarCam"), {eye, Euler(8, 0, 0)});
    Place(car.Override("CamP1"), {{eye.x, layout.height + 0.25f, eye.z - 0.3f}, Euler(12, 0, 0)});
    Place(car.Override("CamP2"), Looking({0, high, -back}, target));
    Place(car.Override("CamP3"), {eye, Euler(8, 0, 0)});
    Place(car.Override("CamPivot/CamRotator"), Looking({-0.5f * back, 0.8f * high, -0.85f * back}, target));
    // Yawed by 180 degrees to look backwards, from 0.3 m behind the tail so that the body lies
    // behind the camera.
    Place(car.Override("MirrorCamPos"), {{0, eye.y + 0.1f, layout.tail - 0.3f}, Euler(1.5f, 180, 0)});
}

/// Where the garage pins its markers.
void AddHotspots(CarTemplate& car) {
    const CarLayout& layout = car.layout;
    // The first two axles must exist; further ones get no marker.
    const Vec3 front = layout.axles[0].hub, rear = layout.axles[1].hub;
    const float deck = layout.body.lid(0, front.z), side = layout.halfWidth;
    // Positive x is the car's right. The lamps' far corner is mirrored to the left and lowered:
    // (0.7, 0.8, 2) becomes (-0.7, 0.68, 2). That corner means something only because `AddAnchors`
    // has already refused a car without head lamps.
    const std::pair<const char*, Vec3> places[] = {
        {"Engine", {0, deck + 0.35f, front.z}},
        {"Intake", {0.5f * side, deck - 0.08f, front.z + 0.25f}},
        {"Manifold", {-0.55f * side, deck - 0.1f, front.z - 0.2f}},
        {"Gearbox", {side, layout.Sill(0) + 0.1f, layout.cockpit.gearKnob.z}},
        {"Exhaust", car.model.exhaust},
        {"Xenon", car.model.headLamps.Extent().max * Vec3(-1, 0.85f, 1)},
        {"Wheel", {side, front.y, front.z}},
        {"Brakes", {-side, front.y, front.z}},
        {"Suspension", {side, rear.y + layout.wheelRadius, rear.z}},
        {"Lightening", {side, layout.Belt(layout.cockpit.eye.z), layout.cockpit.eye.z}},
        {"Emotor", {0, deck, front.z}},
        {"Wires", {side, layout.Belt(front.z) - 0.1f, layout.cockpit.gearKnob.z}},
        {"Battery", {-side, layout.Sill(0), 0}},
        {"Styling", {0, layout.height, layout.cabin.At(Hull::kTail, 1).z}},
        {"SnorkelIntake", layout.cabin.At(Hull::kSideFront, layout.cabin.edgeLevel)},
    };
    for (const auto& [name, position] : places) car.AddChild(Json::Object({{"name", name}, {"position", position}}));
    // Has to follow the loop, since `Child` throws for a marker that has not been pushed yet.
    car.Child("Intake")["components"]["QorIntake"] = Json::Object();
    for (const auto& [name, pose] :
         {std::pair{"PlateFront", car.model.frontPlate}, {"PlateRear", car.model.rearPlate}}) {
        Place(car.Override(name), pose);
    }
}

}  // namespace

// Job, layout and model are kept by reference and must outlive the template. The JSON reads the
// member `name`, which is declared earlier and so already set; the parameter has been moved from
// by then.
CarTemplate::CarTemplate(Job& carJob, std::string carName, const CarLayout& carLayout, const CarModel& carModel)
    : job(carJob),
      name(std::move(carName)),
      layout(carLayout),
      model(carModel),
      json_(Json::Object({{"template", "Cars/Base"}, {"name", name}})) {}

// Searches only the added children and returns the first of that name. Objects of the base
// template are reached through `Override`.
Json& CarTemplate::Child(std::string_view childName) {
    for (Json& child : json_["children"].Items()) {
        if (child.At("name").AsString() == childName) return child;
    }
    throw std::logic_error(fmt::format("{} has no child {} yet", name, childName));
}

Json CarTemplate::WriteMesh(const std::string& part, Shape shape) {
    // Swaps the common paint for this car's own. `shape` is a copy, so the model keeps the common
    // material, and a shape without paint passes through unchanged.
    std::ranges::replace(shape.materials, kPaint.material, PaintPath(name));
    return WriteModel(job, "Cars/" + name + "/" + part, shape);
}

Json& Place(Json& object, const Pose& pose) {
    object["position"] = pose.position;
    object["rotation"] = EulerAngles(pose.rotation);
    return object;
}

// Meshes and the paint material meet through this path alone, so both sides have to build it here.
std::string PaintPath(const std::string& name) {
    return "Materials/Body/Stock" + name;
}

std::string WritePaint(Job& job, const std::string& name, const Json& colour) {
    job.WriteMaterial(PaintPath(name), Json::Object({{"base", kPaint.material}, {"_Color", colour.AsColor()}}));
    return PaintPath(name);
}

void AddMeshes(CarTemplate& car) {
    const CarModel& model = car.model;
    WritePaint(car.job, car.name, *car.layout.row["colour"]);
    const std::pair<const char*, const Shape&> meshes[] = {
        {"Body", model.paint},          {"Chrome", model.chrome},       {"Windows", model.glass},
        {"HeadLamps", model.headLamps}, {"TailLamps", model.tailLamps}, {"Trim", model.trim},
        {"Underside", model.underside}, {"Interior", model.interior},   {"Controls", model.controls},
        {"racer", model.driver},        {"FarBody", model.far},
    };
    // The object's name is also the name of its mesh, so changing an entry moves both.
    for (const auto& [object, shape] : meshes)
        car.Override(object)["components"]["MeshRenderer"] = car.WriteMesh(object, shape);

    // The game turns the wheel anticlockwise about +z for a right turn, so its column looks back at the driver.
    const Quat about = Euler(0, 180, 0);
    const Pose& hub = car.layout.cockpit.steeringWheel;
    Place(car.Override("SteeringColumn"), {hub.position, hub.rotation * about});
    // The mesh gets the same half turn as its column. The two cancel, so the rim looks as it was
    // modelled while its z axis is reversed; with only one of them the wheel would show its back.
    car.Override("SteeringColumn/SteeringWheel/Rim")["components"]["MeshRenderer"] =
        car.WriteMesh("SteeringWheel", Shape(model.steeringWheel).Turn(about));
    Place(car.Override("DashBoard"), car.layout.cockpit.instruments);
}

void AddWheels(CarTemplate& car, Row wheelSet) {
    const CarLayout& layout = car.layout;
    for (std::size_t axle = 0; axle < layout.axles.size(); ++axle) {
        for (const bool right : {false, true}) {
            // The wheel object is raised by the travel and its model lowered by as much, which
            // leaves the model at the hub. With a hub at 0.32 and a travel of 0.08, the object
            // stands at 0.40 and the model at 0.32.
            const float travel = BumpTravel(layout, axle);
            // Wheel sets are modelled at their own radius: one of 0.30 on a car that needs 0.33 is
            // scaled by 1.1.
            Json model = Json::Object({{"name", "Model"},
                                       {"template", "Wheels/" + layout.row["wheels"].Text("set")},
                                       {"scale", layout.wheelRadius / wheelSet("radius")}});
            Place(model, {{0, -travel, 0}, Euler(0, right ? 0 : 180, 0)});
            // It follows the hub, and outlasts a change of wheels.
            const Json caliper = Json::Object({{"name", "Caliper"}, {"position", Vec3(0, -travel, 0)}});
            // Hubs are laid out for the right side, and the left wheel takes the same one with x
            // negated.
            Json wheel =
                Json::Object({{"name", WheelName(axle, right)},
                              {"layer", "Wheel"},
                              {"children", Json::Array({model, caliper})},
                              {"position", layout.axles[axle].hub * Vec3(right ? 1 : -1, 1, 1) + kUp * travel}});
            wheel["components"]["Wheel"] = WheelSettings(layout);
            // These name the two children above and must match them.
            wheel["components"]["Wheel"]["model"] = "Model";
            wheel["components"]["Wheel"]["caliperModel"] = "Caliper";
            car.AddChild(wheel);
        }
    }
}

void AddAnchors(CarTemplate& car) {
    const CarLayout& layout = car.layout;
    // Comes first because the markers and the beam below both measure the head lamps.
    if (car.model.headLamps.Empty()) layout.row["fittings"]->Fail("a car needs a \"headlamp\"");
    AddCameraPoints(car);
    AddHotspots(car);
    car.Override("COG")["position"] = CentreOfMass(layout);
    car.Override("pas0")["position"] = Vec3(-layout.halfWidth - 0.5f, 0, layout.cockpit.eye.z);
    const Vec3 beam(0, car.model.headLamps.Extent().Center().y, layout.nose + 0.15f);
    for (const char* light : {"Spotlight", "SpotlightFar"}) car.Override(light)["position"] = beam;
}

void AddSimulation(CarTemplate& car) {
    const Row row = car.layout.row;
    const Json gear = RunningGear(car.layout);
    // Assigns whole components, dropping whatever fields they had. Steps that add single fields to
    // a component, as the instruments do, must therefore run later.
    for (const auto& [type, fields] : gear.Members()) car.Component(type) = fields;
    car.Component("QorCarDescription") = Json::Object({{"car_name", car.name},
                                                       {"mass", row("mass")},
                                                       {"default_wheel_radius", car.layout.wheelRadius},
                                                       {"default_wheels", *row["wheels"]["set"]}});
    car.Component("SoundController")["$style"] = *row["engine"]["sound"];
}

}  // namespace marvek::cars
