#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/tuning/wheel_sets.h"
#include "bake/mesh/model.h"
#include "bake/traffic/plates.h"
#include "bake/traffic/vehicle_model.h"

namespace marvek::cars {
namespace {

constexpr float kNearDistance = 34, kFarDistance = 520, kShadowDistance = 130;  // at the default quality, m
constexpr float kHover = 0.02f;  // how far above the ground a traffic car keeps its origin, m
constexpr float kPowerForMass = 0.08f;

class VehicleWriter {
public:
    VehicleWriter(Job& job, const std::string& name, Row vehicle, Row car, Row wheelSet)
        : job_(job),
          path_("Traffic/" + name),
          vehicle_(vehicle),
          layout_(car),
          model_(BuildTrafficModel(layout_, wheelSet)) {}

    void Write(const Json& colours) {
        AddBodies();
        AddWheels();
        AddPlates();
        AddLamps();
        AddShadows();
        AddDriving(colours);
        job_.WriteTemplate(path_, root_);
    }

    /// The same car as a `Vehicle`, which drives straight on by a body of its own, as "Vehicles/NAME".
    void WriteSimple(const std::string& name) const;

private:
    Json& Component(std::string_view type) { return root_["components"][type]; }
    Json& Car() { return Component("QorTrafficCar"); }
    Json& Add(Json child) { return root_["children"].Push(std::move(child)); }
    std::string PaintPath() const { return path_ + "/Paint"; }

    Json WriteMesh(const std::string& part, Shape shape) {
        std::ranges::replace(shape.materials, kPaint.material, PaintPath());
        return WriteModel(job_, path_ + "/" + part, shape.Move(-kUp * kHover));
    }

    void AddBodies();
    void AddWheels();
    void AddPlates();
    void AddLamps();
    void AddShadows();
    void AddDriving(const Json& colours);

    Job& job_;
    std::string path_;
    Row vehicle_;
    CarLayout layout_;
    TrafficModel model_;
    Json root_ = Json::Object({{"layer", "Traffic"}});
    Json nearParts_ = Json::Array({"Near"});
};

Json Level(float distance, Json objects) {
    return Json::Object({{"distance", distance}, {"objects", std::move(objects)}});
}

void VehicleWriter::AddBodies() {
    job_.WriteMaterial(PaintPath(), Json::Object({{"base", kPaint.material}, {"_Color", *vehicle_["colour"]}}));
    Add(Part("Near"))["components"]["MeshRenderer"] = WriteMesh("Near", model_.near);
    Add(Part("Far"))["components"]["MeshRenderer"] = WriteMesh("Far", model_.far);
}

void VehicleWriter::AddWheels() {
    const Json mesh = WriteMesh("Wheel", Shape(model_.wheel).Move(kUp * kHover));
    for (int count = 0; const AxleLayout& axle : layout_.axles) {
        for (const float side : {-1.0f, 1.0f}) {
            const std::string name = "Wheel" + std::to_string(count++);
            Json& wheel = Add(Part(name, {axle.hub * Vec3(side, 1, 1) - kUp * kHover, Quat()}));
            wheel["children"].Push(ShownPart("Model", mesh, {{}, Euler(0, side < 0 ? 180 : 0, 0)}));
            Car()["wheels"].Push(name);
            nearParts_.Push(name);
        }
    }
}

void VehicleWriter::AddPlates() {
    for (const auto& [name, card] : {std::pair("Number", NumberCard()), {"Region", RegionCard()}}) {
        Add(ShownPart(name,
                      WriteMesh(name, Shape(card).Place(model_.frontPlate) + Shape(card).Place(model_.rearPlate))));
        nearParts_.Push(name);
    }
    Component("QorCarNumber") = Json::Object({{"number_mesh", "Number"}, {"region_mesh", "Region"}});
    if (vehicle_.Has("plate")) Component("QorCarNumber")["style"] = *vehicle_["plate"];
}

void VehicleWriter::AddLamps() {
    const auto addGlare = [&](const std::string& kind, const Vec3& lamp, float size) {
        for (const float side : {-1.0f, 1.0f}) {
            const std::string name = kind + (side < 0 ? "Left" : "Right");
            Add(Json::Object({{"name", name},
                              {"template", "Traffic/Glare"},
                              {"with", Json::Object({{"material", "Traffic/" + kind}})},
                              {"position", lamp * Vec3(side, 1, 1)},
                              {"scale", size}}));
            Car()["lights"].Push(name);
        }
    };
    addGlare("HeadGlare", model_.headLamp, 1.7f);
    addGlare("TailGlare", model_.tailLamp, 0.9f);

    const Json beam = Json::Object({{"mesh", "Traffic/Beam"}, {"material", "Traffic/Beam"}});
    Add(ShownPart("Beam", beam, {{0, 0.05f, layout_.nose}, Quat()}));
    Component("QorNightMeshes")["nightMeshes"].Push("Beam");

    for (const auto& [field, name, glow] : {std::tuple("left_lights", "IndicatorsLeft", &model_.leftIndicators),
                                            {"right_lights", "IndicatorsRight", &model_.rightIndicators}}) {
        Add(ShownPart(name, WriteMesh(name, *glow)))["active"] = false;
        Car()[field].Push(name);
    }
}

void VehicleWriter::AddShadows() {
    constexpr float kSpill = 0.42f;  // beyond the body, m
    const auto addPlane = [&](const char* name, const std::string& material, float z, float margin) {
        const Json renderer = Json::Object({{"mesh", "Meshes/Plane"}, {"material", material}});
        Add(ShownPart(name, renderer, {{0, 0.01f, z}, Quat()}))["scale"] =
            Vec3(2 * (layout_.halfWidth + margin), 1, layout_.length + 2 * margin);
    };
    const std::string sun = path_ + "/SunShadow";
    job_.WriteMaterial(sun,
                       Json::Object({{"base", "Cars/" + vehicle_.Text("car") + "/SunShadow"}, {"_CentreHeight", 0}}));
    addPlane("Shadow", "Effects/ContactShadow", (layout_.nose + layout_.tail) / 2, kSpill);
    addPlane("SunShadow", sun, 0, 3 * layout_.height);
    nearParts_.Push("Shadow");
    nearParts_.Push("SunShadow");
    nearParts_.Push("Beam");
    Component("LodGroup")["levels"] = Json::Array(
        {Level(kNearDistance, nearParts_), Level(kShadowDistance, Json::Array({"Far", "Shadow", "SunShadow", "Beam"})),
         Level(kFarDistance, Json::Array({"Far"}))});
}

void VehicleWriter::AddDriving(const Json& colours) {
    constexpr float kClearance = 0.15f;  // m
    const Bounds box{{-layout_.halfWidth, kClearance, layout_.tail}, {layout_.halfWidth, layout_.height, layout_.nose}};
    Component("BoxCollider") = Json::Object({{"center", box.Center()}, {"size", box.Size()}});
    const Vec2 speed = vehicle_.Pair("speed");
    const float mass = layout_.row("mass");
    Car().Merge(Json::Object(
        {{"min_speed_kmh", speed.x}, {"max_speed_kmh", speed.y}, {"mass", mass}, {"power", mass * kPowerForMass}}));
    if (vehicle_.Flag("ownColour")) return;
    Car().Merge(Json::Object({{"body", PaintPath()}, {"colors", colours}, {"parts", Json::Array({"Near", "Far"})}}));
}

void VehicleWriter::WriteSimple(const std::string& name) const {
    constexpr float kHornRange = 12;  // m, within which it is heard at full strength
    Json simple = root_;
    Json traffic = *simple["components"].Take("QorTrafficCar");
    simple["components"].Take("QorCarNumber");  // it draws a plate for traffic
    // Traffic passes through the ground, so the car stands on a slab of its own on a layer that meets it; its body
    // stays on the layer Traffic, where rays look for cars. The slab slides, since the car sets its own speed.
    constexpr float kSlab = 0.25f;  // m
    const Bounds slab{{-layout_.halfWidth, kHover, layout_.tail}, {layout_.halfWidth, kSlab, layout_.nose}};
    simple["children"].Push(Json::Object(
        {{"name", "Slab"},
         {"layer", "Default"},
         {"components", Json::Object({{"BoxCollider", Json::Object({{"center", slab.Center()},
                                                                    {"size", slab.Size()},
                                                                    {"material", "Surfaces/Slide"}})}})}}));
    simple["components"]["Rigidbody"] = Json::Object({{"mass", traffic.At("mass")}, {"freezeRotation", true}});
    simple["components"]["AudioSource"] = Json::Object(
        {{"clip", "Cars/Sounds/horn"}, {"playOnCreate", false}, {"spatialBlend", 1}, {"minDistance", kHornRange}});
    simple["components"]["Vehicle"] = Json::Object({{"signal", true},
                                                    {"min_speed", traffic.At("min_speed_kmh")},
                                                    {"max_speed", traffic.At("max_speed_kmh")},
                                                    {"wheels", traffic.At("wheels")},
                                                    {"lights", traffic.At("lights")}});
    job_.WriteTemplate("Vehicles/" + name, simple);
}

/// The light that headlamps throw on the road, from the nose on.
Shape Beam() {
    constexpr float kLength = 15, kBrightest = 0.34f;
    return HeightField({{-1, 0}, {2, 1}}, 4, 6, [](Vec2) { return 0.0f; }).Edit([](Shape::Vertex& vertex) {
        const float across = vertex.position.x, along = Square(vertex.position.z);
        vertex.color.a = kBrightest * SmoothStep(1 - std::abs(across)) * std::min(along * 9, 1.0f) * (1 - along);
        vertex.position = {across * Lerp(1.3f, 4, along), 0, along * kLength};
    });
}

Json RoadStyles(const Json& table) {
    Json styles = Json::Object();
    for (const auto& [mix, names] : table.At("mixes").Members()) {
        for (const Json& name : names.Items()) {
            if (!table.At("vehicles").Find(name.AsString())) name.Fail("there is no vehicle " + name.Dump());
            styles[mix]["vehicle_sample"].Push("Traffic/" + name.AsString());
        }
    }
    return styles;
}

}  // namespace

RECIPE(Traffic) {
    const Json& table = plan.Table("traffic");
    for (const Json::Member& vehicle : table.At("vehicles").Members()) {
        vehicle.value.AllowOnly({"car", "colour", "speed", "plate", "ownColour"});
        const Json car = ResolveRow(plan.Table("cars"), plan.Table("car_presets"), vehicle.value.At("car").AsString());
        const Json wheelSet = WheelRow(plan.Table("wheels"), car.At("wheels").At("set"));
        const bool simple = std::ranges::find(table.At("simple").Items(), vehicle.key, &Json::AsString) !=
                            table.At("simple").Items().end();
        plan.Add(vehicle.key, [&table, &vehicle, car, wheelSet, simple](Job& job) {
            VehicleWriter writer(job, vehicle.key, vehicle.value, car, wheelSet);
            writer.Write(table.At("colours"));
            if (simple) writer.WriteSimple(vehicle.key);
        });
    }
    plan.Add("Shared", [&table](Job& job) {
        WritePlates(job, table.At("plates"));
        WriteModel(job, "Traffic/Beam", Beam().SetMaterial("Traffic/Beam"));
        job.Write("Styles/QorRoad.json", RoadStyles(table).Dump());
    });
}

}  // namespace marvek::cars
