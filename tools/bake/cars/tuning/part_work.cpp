/*
 * Fits parts to the finished car and hangs their objects on it. Bodywork answers where the body's
 * surface is by casting rays at its panels, and Bring adds a piece to the car switched off and
 * lists it among those that the part shows. Piece splits a shape into painted, chromed and
 * remaining meshes, for parts and for the car's own bumpers and cargo alike.
 */
#include "bake/cars/tuning/part_work.h"

#include "bake/cars/look.h"

namespace marvek::cars {
namespace {

constexpr float kFarOff = 10;  // m
constexpr Vec2 kClearOfDecals{0.01f, 0.25f};
const Finish kBarePlastic{"Materials/Cars/Plastic"};

/// Paint and chrome go on children of their own, where the paint shop can reach them.
Json Piece(CarTemplate& car, const std::string& name, Shape shape) {
    Json piece = Json::Object({{"name", name}});
    // A piece "Bumpers" gets the children "BodyCoat" and "ChromeCoat" with the meshes
    // "BumpersBody" and "BumpersChrome"; a coat with no surface is skipped.
    for (const auto& [kind, finish] : {std::pair{"Body", &kPaint}, {"Chrome", &kChrome}}) {
        const Shape coat = shape.Take(finish->material).ProjectUvs({}, {}, kClearOfDecals);
        if (coat.Empty()) continue;
        Json child = Json::Object({{"name", std::string(kind) + "Coat"}});
        child["components"]["MeshRenderer"] = car.WriteMesh(name + kind, coat);
        AddPaint(child, kind, finish == &kPaint ? PaintPath(car.name) : std::string(finish->material));
        piece["children"].Push(child);
    }
    if (!shape.Empty()) piece["components"]["MeshRenderer"] = car.WriteMesh(name, shape);
    return piece;
}

}  // namespace

// Keeps a reference to the layout, so the car must outlive this. Bumpers and trim count for the
// front, but the rays meet only the panels.
Bodywork::Bodywork(const CarTemplate& car)
    : layout_(car.layout),
      panels_(Bodyshell(car.layout, Detail::Near).panels),
      front_((car.model.paint + car.model.trim + car.model.bumpers).Extent().max.z) {}

Vec3 Bodywork::Top(float x, float z) const {
    const auto hit = panels_.Cast({{x, kFarOff, z}, -kUp});
    return hit ? hit->point : Vec3(x, layout_.Belt(z), z);
}

std::optional<Vec3> Bodywork::Side(float y, float z) const {
    // The ray starts 10 m out on the right and is limited to 10 m, so it stops at the middle of
    // the car and cannot report the left side's panels.
    const auto hit = panels_.Cast({{kFarOff, y, z}, -kRight}, kFarOff);
    return hit ? std::optional(hit->point) : std::nullopt;
}

std::string PartWork::Bring(Json piece, const std::string& parent) {
    const std::string path = (parent.empty() ? "" : parent + "/") + piece.At("name").AsString();
    // The piece starts hidden, and Show makes it appear with the part. "Lip" under "Body" is
    // listed as "~/Body/Lip".
    piece["active"] = false;
    if (parent.empty()) {
        car.AddChild(piece);
    } else {
        car.Override(parent)["children"].Push(piece);
    }
    Show(path);
    return path;
}

std::string PartWork::Bring(const Shape& shape) {
    return Bring(Piece(car, part.code + "Model", shape));
}

void AddRemovablePieces(CarTemplate& car) {
    // A copy, so that painting it leaves the car's model as it was.
    Shape bumpers = car.model.bumpers;
    // With the colour in the material and not in the vertices, they can be painted.
    const Row front = car.layout.row["bumpers"]["front"];
    if (front.Has("finish") && front.Text("finish") == "plastic")
        bumpers.Paint(kBarePlastic).ProjectUvs({}, {}, kClearOfDecals);
    if (!bumpers.Empty()) {
        Json piece = Piece(car, "Bumpers", bumpers);
        AddPaint(piece, "None", kBarePlastic.material);
        car.AddChild(piece);
    }
    if (!car.model.cargo.Empty()) car.AddChild(Piece(car, "Cargo", car.model.cargo));
}

}  // namespace marvek::cars
