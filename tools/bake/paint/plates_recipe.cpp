/*
 * Makes number plates in two sets of files: coloured backs as pictures with their materials, and
 * the meshes that show them. The backs are drawn in millimetres on the long plate's 520 by 112,
 * and the square plate cuts its patches from the same pictures. Meshes are built upright with the
 * face towards -z, and WriteModels turns them flat at the end.
 */
#include "bake/mesh/model.h"
#include "bake/mesh/solids.h"

/// Number plates. A plate lies in x and z with its face along +y; until it is laid down, it is drawn in x and y.
namespace marvek {
namespace {

// m
constexpr Vec2 kLongPlate{0.52f, 0.112f};
constexpr Vec2 kSquarePlate{0.29f, 0.17f};
// With the plate's middle as origin, the box runs from here to the lower right corner, 0.11 by
// 0.085 m.
constexpr Vec2 kSquareRegionCorner{0.035f, 0};  // the upper left of the box for the region
constexpr float kFace = 0.002f;

constexpr float kRegionBegins = 0.75f;  // across a back's picture

Shape Flat(const Contour& contour, float height) {
    return Polygon(AtDepth(Oriented(contour), -height)).Flip();
}

// The card's own texture coordinates, 0 to 1, are squeezed into the given part of the picture.
Shape Patch(const Vec2& low, const Vec2& high, const Vec2& lowUv, const Vec2& highUv) {
    return Card(high - low).Move(Vec3((low + high) / 2.0f, -kFace)).Edit([&](Shape::Vertex& vertex) {
        vertex.uv = lowUv + (highUv - lowUv) * vertex.uv;
    });
}

/// It shares the long plate's pictures: their right quarter is its box for the region.
Shape SquareBack() {
    const Vec2 half = kSquarePlate / 2.0f, corner = kSquareRegionCorner;
    // The three patches cover the face without overlapping. Those outside the region's box stop at
    // 0.5 and 0.7 across the picture, short of the country's name and flag.
    return Patch({corner.x, -half.y}, {half.x, corner.y}, {kRegionBegins, 0}, {1, 1}) +
           Patch(-half, corner, {0, 0}, {0.5f, 0.5f}) + Patch({-half.x, corner.y}, half, {0, 0.5f}, {0.7f, 1});
}

/// The line around the face, on a sheet of metal.
Shape Frame(const Vec2& size) {
    const Contour outer = RoundCorners(Rectangle(size + 0.004f), 0.012f, 2);
    const Contour inner = RoundCorners(Rectangle(size - 0.008f), 0.008f, 2);
    // The line lies 1.5 mm above the face, so the two don't flicker through each other.
    const float top = -kFace - 0.0015f;
    return Loft({AtDepth(inner, top), AtDepth(outer, top), AtDepth(outer, 0.004f)}, {.closed = true}) +
           Flat(outer, -0.004f).Flip();
}

std::string Flag(const Vec2& corner, const Vec2& size) {
    std::string stripes;
    float y = corner.y;
    for (const char* color : {"#FFFFFF", "#1546B4", "#D52B1E"}) {
        stripes += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="{}"/>)", corner.x, y, size.x,
                               size.y / 3, color);
        y += size.y / 3;
    }
    // The outline comes last, or the stripes would cover its inner half.
    return stripes + fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="none" stroke="#222"/>)", corner.x,
                                 corner.y, size.x, size.y);
}

std::string Country(float middle, std::string_view color) {
    return fmt::format(
        R"(<text x="{}" y="102" font-family="Roboto" font-size="25" font-weight="500" text-anchor="middle" )"
        R"(fill="{}">RUS</text>)",
        middle, color);
}

/// `marks` are drawn in millimetres.
void WriteBack(Job& job, const std::string& name, std::string_view color, std::string_view marks) {
    const std::string path = "Cars/Plates/" + name;
    // Two pixels a millimetre. The picture and the material share one path, by which the material
    // finds its texture.
    job.WriteSvgPicture(
        path, fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1040" height="224" viewBox="0 0 520 112">)"
                          R"(<rect width="520" height="112" fill="{}"/>{}</svg>)",
                          color, marks));
    job.Write(path + ".texture.json", R"({"wrap": "Clamp", "anisotropy": 4})");
    job.WriteMaterial(path, Json::Object({{"shader", "Lit"}, {"_MainTex", path}, {"_Smoothness", 0.35f}}));
}

void WriteBacks(Job& job) {
    constexpr std::string_view kPaper = "#F4F4F0", kDark = "#111111", kLight = "#F4F4F0";
    // A small flag beside the name pushes the name left, from 452 to 431. The large flag of
    // "federal" ends at y = 74, above the name, which can stay at 452.
    WriteBack(job, "normal", kPaper, Country(431, kDark) + Flag({463, 82}, {36, 21}));
    WriteBack(job, "noFlag", kPaper, Country(452, kDark));
    WriteBack(job, "taxi", "#F5C411", Country(452, kDark));
    WriteBack(job, "military", "#131415", Country(452, kLight));
    WriteBack(job, "police", "#1348B0", Country(431, kLight) + Flag({463, 82}, {36, 21}));
    WriteBack(job, "federal", kPaper, Country(452, kDark) + Flag({404, 14}, {98, 60}));
    WriteBack(job, "image", "#26282C", "");
}

void WriteModels(Job& job) {
    const Vec2 half = kLongPlate / 2.0f, square = kSquarePlate / 2.0f, corner = kSquareRegionCorner;
    // The square divider's strokes start from the upper left corner of this box, not from the
    // plate's middle, so it has to be placed at kSquareRegionCorner.
    const Vec2 box(square.x - corner.x, corner.y + square.y);
    const std::pair<const char*, Shape> models[] = {
        {"LongBack", Patch(-half, half, {0, 0}, {1, 1})},
        {"LongFrame", Frame(kLongPlate)},
        {"LongDivider", Card({0.004f, kLongPlate.y - 0.004f})},
        {"SquareBack", SquareBack()},
        {"SquareFrame", Frame(kSquarePlate)},
        {"SquareDivider",
         Card({0.004f, box.y}).Move({0, -box.y / 2, 0}) + Card({box.x, 0.004f}).Move({box.x / 2 - 0.002f, 0, 0})},
    };
    // A quarter turn about x carries -z to +y, so the faces end on top.
    for (auto [name, shape] : models) job.WriteMesh(fmt::format("Cars/Plates/{}", name), ToMesh(shape.Turn(90, 0, 0)));
}

}  // namespace

RECIPE(Plates) {
    plan.Add("backs", WriteBacks);
    plan.Add("models", WriteModels);
}

}  // namespace marvek
