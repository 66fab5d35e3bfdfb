#include "bake/online/room_props.h"

#include <cmath>
#include <numbers>

#include "bake/mesh/model.h"
#include "bake/scenery/props.h"
#include "bake/scenery/svg_drawing.h"

namespace marvek::room_props {
namespace {

using namespace finishes;

constexpr float kStartArea = 20, kLaneWidth = 7;  ///< of a drag lane's start, m
constexpr float kPadInset = 0.4f;                 ///< the painted box is that much narrower than the lane, m
constexpr const char* kMarkings = "OnlineMaps/DragzoneMarkings";

Json Placed(const std::string& name, const Vec3& position, float yaw = 0) {
    Json object = Json::Object({{"name", name}, {"position", position}});
    if (yaw != 0) object["rotation"] = Vec3(0, yaw, 0);
    return object;
}

Json Trigger(const Vec3& center, const Vec3& size) {
    return Json::Object({{"center", center}, {"size", size}, {"isTrigger", true}});
}

/// A wedge of steel plate on a frame, 8 m long and 1.2 m high at its end.
constexpr float kRampLength = 8, kRampHeight = 1.2f, kRampWidth = 4;

Shape RampModel() {
    const Contour side{{-kRampLength / 2, 0}, {kRampLength / 2, 0}, {kRampLength / 2, kRampHeight}};
    Shape ramp = Extrude(side, kRampWidth, 0.04f).Turn(0, -90, 0).Paint(kPainted.Tinted(Rgb(0x5A6068)));
    for (int i = 0; i < 6; ++i) {
        const float along = -kRampLength / 2 + (i + 0.5f) * kRampLength / 6, rise = (along / kRampLength + 0.5f);
        const float y = rise * kRampHeight + 0.01f;
        ramp += Box({kRampWidth, 0.02f, 0.35f})
                    .Turn(-std::atan(kRampHeight / kRampLength) * 180 / std::numbers::pi_v<float>, 0, 0)
                    .Move({0, y, along})
                    .Paint(i % 2 ? kChalk : kSignalRed);
    }
    return ramp;
}

Json RampTemplate(Job& job) {
    const float slope = std::atan(kRampHeight / kRampLength), degrees = slope * 180 / std::numbers::pi_v<float>;
    constexpr float kPlate = 0.5f;
    const Vec3 up(0, std::cos(slope), -std::sin(slope));
    Json plate = Json::Object({{"name", "Slope"},
                               {"layer", "Road"},
                               {"position", Vec3(0, kRampHeight / 2, 0) - up * (kPlate / 2)},
                               {"rotation", Vec3(-degrees, 0, 0)}});
    plate["components"]["BoxCollider"] = Json::Object(
        {{"size", Vec3(kRampWidth, kPlate, std::hypot(kRampLength, kRampHeight))}, {"material", "Surfaces/Track"}});
    Json back = Json::Object({{"name", "Back"}, {"layer", "Road"}});
    back["components"]["BoxCollider"] = Json::Object(
        {{"center", Vec3(0, kRampHeight / 2, kRampLength / 2 - 0.3f)}, {"size", Vec3(kRampWidth, kRampHeight, 0.6f)}});
    Json ramp = Json::Object({{"components", Json::Object({{"MeshRenderer", WriteModel(job, kRamp, RampModel())}})}});
    ramp["children"] = Json::Array({plate, back});
    return ramp;
}

/// A drag strip's start box as it is painted on the asphalt: side lines, a bold line across either end, and a grid of
/// bars between, in white paint with the road clear around it, so that the zone's colour tints only the paint. The
/// picture covers the box, across by along.
std::string StartBoxMarkings() {
    constexpr int kAcross = 256, kAlong = 768;                                             // px
    const float across = kAcross / (kLaneWidth - kPadInset), along = kAlong / kStartArea;  // px a metre
    const Color paint = kWhite.WithAlpha(0.9f);
    const auto bar = [&](Vec2 size, Vec2 centre) { return Moved(Rectangle(size), centre); };
    SvgDrawing drawing(kAcross, kAlong);
    const float side = 0.3f * across, end = 0.6f * along;
    drawing.Fill(bar({side, kAlong}, {side / 2, kAlong / 2.0f}), paint);
    drawing.Fill(bar({side, kAlong}, {kAcross - side / 2, kAlong / 2.0f}), paint);
    drawing.Fill(bar({kAcross, end}, {kAcross / 2.0f, end / 2}), paint);
    drawing.Fill(bar({kAcross, end}, {kAcross / 2.0f, kAlong - end / 2}), paint);
    // Bars across every 2.5 m, broken in the middle where the car's centre runs, and a dashed centre line between.
    constexpr float kBarEvery = 2.5f, kBarWidth = 0.15f, kBarInset = 0.7f, kMiddleGap = 1.2f;  // m
    const float half = (kAcross - 2 * kBarInset * across - kMiddleGap * across) / 2;
    for (float at = kBarEvery; at < kStartArea - kBarEvery / 2; at += kBarEvery) {
        const float y = at * along;
        drawing.Fill(bar({half, kBarWidth * along}, {kBarInset * across + half / 2, y}), paint);
        drawing.Fill(bar({half, kBarWidth * along}, {kAcross - kBarInset * across - half / 2, y}), paint);
        drawing.Fill(bar({0.12f * across, 0.9f * along}, {kAcross / 2.0f, y + kBarEvery / 2 * along}), paint);
    }
    return drawing.Text();
}

}  // namespace

Json DragLane(int number, const Vec3& start, const Vec3& finish, const std::string& zoneMaterial) {
    const std::string name = "Dragzone" + std::to_string(number);
    Json zone = Placed(name, start);
    zone["layer"] = "Zone";
    zone["components"]["BoxCollider"] = Trigger({0, 2, 0}, {kLaneWidth, 4, kStartArea});
    zone["components"]["Dragzone"] =
        Json::Object({{"dz", Json::Array({zoneMaterial})}, {"finish", "../" + name + "Finish:DragFinish"}});
    Json pad = Json::Object({{"name", "Pad"},
                             {"position", Vec3(0, 0.03f, 0)},
                             {"rotation", Vec3(90, 0, 0)},
                             {"scale", Vec3(kLaneWidth - kPadInset, kStartArea, 1)}});
    pad["components"]["MeshRenderer"] =
        Json::Object({{"mesh", "Meshes/Quad"}, {"material", zoneMaterial}, {"castShadows", "Off"}});
    zone["children"] = Json::Array({pad});

    Json end = Placed(name + "Finish", finish);
    end["layer"] = "Zone";
    end["components"]["BoxCollider"] = Trigger({0, 2, 0}, {kLaneWidth, 4, 2});
    end["components"]["DragFinish"] = Json::Object({{"dragzone", "../" + name + ":Dragzone"}});
    return Json::Object({{"name", name + "Lane"}, {"children", Json::Array({zone, end})}});
}

void WriteAll(Job& job) {
    job.WriteTemplate(kRamp, RampTemplate(job));
    job.WriteSvgPicture(kMarkings, StartBoxMarkings());
}

}  // namespace marvek::room_props
