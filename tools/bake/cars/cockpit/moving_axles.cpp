#include <fmt/format.h>

#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/running_gear.h"

/// Live axles, with their springs and drive shafts, for cars that stand high enough to show them.
namespace marvek::cars {
namespace {

const Finish kSpringPaint = kMatt.Tinted({0.62f, 0.14f, 0.1f});
const Finish kShaftSteel = kMatt.Tinted(Grey(0.3f));

/// Along z from the origin, with as few triangles as still read as a coil.
Shape Spring(float radius, float height) {
    constexpr int kTurns = 4, kPerTurn = 5;
    std::vector<Path> sections;
    for (int i = 0; i <= kTurns * kPerTurn; ++i) {
        const Vec3 out = Euler(0, 0, 360.0f * static_cast<float>(i) / kPerTurn) * kRight * radius;
        const float wire = 0.06f * height, z = (height - wire) * static_cast<float>(i) / (kTurns * kPerTurn);
        sections.push_back({out + kForward * (z + wire), out + kForward * z});
    }
    return Loft(sections, {.crease = 90}).Paint(kSpringPaint).AddBackFaces();
}

/// Along z about its middle, with a flange whose corners show it turning.
Shape Shaft(float radius, float length) {
    Shape shaft = Lathe({{radius, -length / 2}, {radius, length / 2}}, 6).Turn(90, 0, 0);
    return (shaft + Box({4 * radius, 1.6f * radius, 3 * radius}).Move({0, 0, 0.4f * length})).Paint(kShaftSteel);
}

std::string WheelPath(std::size_t axle, bool right) {
    return "~/" + WheelName(axle, right);
}

/// Adds the parts of one axle to the car's "MovingParts".
class LiveAxle {
public:
    LiveAxle(CarTemplate& car, std::size_t index)
        : car_(car), index_(index), hub_(car.layout.axles[index].hub), name_(fmt::format("Axle{}", index)) {}

    void Build() {
        // The game stretches a beam to 0.1 m short of each hub.
        const Shape beam = AxleBeam(car_.layout, index_, hub_.x - 0.1f);
        beam_ = ShownPart(name_, car_.WriteMesh(name_, beam), {{0, hub_.y, hub_.z}, Quat()});
        beam_["components"]["AxleModel"] = Json::Object(
            {{"wheel1", WheelPath(index_, false) + "/Caliper"}, {"wheel2", WheelPath(index_, true) + "/Caliper"}});
        AddSprings();
        if (IsDriven(car_.layout, index_)) AddShaft();
        Add(beam_);
    }

private:
    void Add(Json part) { car_.Override("MovingParts")["children"].Push(std::move(part)); }

    /// Adds a point to the body and one to the beam, and returns their paths.
    std::pair<std::string, std::string> AddJoints(const std::string& name, const Vec3& onBody, const Vec3& onBeam) {
        Add(Part(name + "Top", {onBody, Quat()}));
        beam_["children"].Push(Part(name + "Foot", {onBeam - Vec3(0, hub_.y, hub_.z), Quat()}));
        return {"../" + name + "Top", "../" + name_ + "/" + name + "Foot"};
    }

    void AddSprings() {
        const float radius = 0.19f * car_.layout.wheelRadius, height = BumpTravel(car_.layout, index_) + 0.12f;
        const Json coil = car_.WriteMesh(name_ + "Spring", Spring(radius, height));
        for (const bool right : {false, true}) {
            const float x = hub_.x - car_.layout.wheelWidth / 2 - 2 * radius;
            const Vec3 foot(right ? x : -x, hub_.y + 0.02f, hub_.z);
            const std::string name = name_ + (right ? "SpringR" : "SpringL");
            const auto [up, down] = AddJoints(name, foot + kUp * height, foot);
            Json spring = ShownPart(name, coil, {foot, Euler(-90, 0, 0)});
            spring["components"]["SpringModel"] = Json::Object({{"jointUp", up}, {"jointDown", down}});
            Add(spring);
        }
    }

    void AddShaft() {
        const CarLayout& layout = car_.layout;
        const float floor = layout.row["chassis"]("frame", layout.Sill(0));
        const Vec3 from(0, std::max(floor - 0.1f, hub_.y), layout.axles[0].hub.z - 0.85f);
        const Vec3 to(0, hub_.y, hub_.z + Sign(from.z - hub_.z) * 0.25f * layout.wheelRadius);
        const std::string name = name_ + "Shaft";
        const auto [gearbox, differential] = AddJoints(name, from, to);
        Json shaft = ShownPart(name, car_.WriteMesh(name, Shaft(0.08f * layout.wheelRadius, Distance(from, to))),
                               {(from + to) / 2.0f, LookRotation(to - from)});
        // The game takes a wheel's radians for turns; this brings it back to the final drive's ratio.
        const float gearing = layout.row["gearbox"]("final") / (2 * kPi);
        shaft["components"]["CardanModel"] = Json::Object({{"dt", "~"},
                                                           {"wheel1", WheelPath(index_, false)},
                                                           {"wheel2", WheelPath(index_, true)},
                                                           {"tr_from", gearbox},
                                                           {"tr_to", differential},
                                                           {"use_dinamic_scale", true},
                                                           {"rotation_direction", gearing}});
        Add(shaft);
    }

    CarTemplate& car_;
    const std::size_t index_;
    const Vec3 hub_;
    const std::string name_;
    Json beam_;
};

}  // namespace

void AddMovingAxles(CarTemplate& car) {
    for (std::size_t i = 0; i < car.layout.axles.size(); ++i) LiveAxle(car, i).Build();
}

}  // namespace marvek::cars
