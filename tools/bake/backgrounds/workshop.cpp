// "magadan_garage": a brick workshop, for those who prefer the old garage.

#include "bake/mesh/contact_shading.h"
#include "bake/mesh/model.h"
#include "bake/scenery/indoors.h"
#include "bake/scenery/sign_sheet.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace finishes;

// The walls span twice kHalf, 16 m, and the offsets in Walls must keep things within 8 m of the
// middle.
constexpr float kHalf = 8, kHeight = 5;  ///< of the square room, m

const Finish kTimber = kPainted.Tinted(Rgb(0xA87C4C));
const Finish kGreenPaint = kBrick.Tinted(Rgb(0x4E8A78));
const Finish kDaylight{"Scenery/Glow", Rgb(0xDCECFA)};
const Finish kRed{"Scenery/Steel", Rgb(0xC0342A)};
// One brown is listed twice to make it come up more often on the shelves. Walls picks barrels and
// signs from the first three by index, so their order matters.
constexpr Color kGoods[] = {Rgb(0xC84C34), Rgb(0x2C68A8), Rgb(0xE0B030), Rgb(0xB89468), Rgb(0xB89468), Rgb(0x4C8C58)};

// All of these stand against a wall in the plane z = 0, and face -z.

Shape Wall() {
    constexpr float kDado = 1.6f;
    const auto band = [](float from, float to, const Finish& finish) {
        return Clad(Slab({2 * kHalf, to - from}).Turn(-90, 0, 0).Move({0, (from + to) / 2, 0}), finish);
    };
    Shape wall = band(0, kDado, kGreenPaint) + band(kDado, kHeight, kBrick.Tinted(Rgb(0xE8DFD0)));
    // The pipe at 4.45 passes between the windows, which end at 4.1, and the roof beams, which
    // start at 4.65.
    return wall +
           Tube({{-kHalf, 4.45f, -0.15f}, {kHalf, 4.45f, -0.15f}}, 0.05f, 6).Paint(kPainted.Tinted(Rgb(0xD8B030)));
}

Shape Window() {
    Shape window = Block({-1.3f, 2.6f, -0.08f}, {1.3f, 4.1f, 0}, kTarred);
    for (int pane = 0; pane < 8; ++pane) {
        // Four columns and two rows: pane 5 is column 1 of the upper row, at x = -0.315 and y =
        // 3.71. The panes lie 1 cm in front of the dark block, which shows between them as the
        // frame.
        window +=
            Card({0.57f, 0.66f}).Move({(pane % 4 - 1.5f) * 0.63f, 2.99f + pane / 4 * 0.72f, -0.09f}).Paint(kDaylight);
    }
    return window;
}

// The seed decides the goods, so different seeds give different shelves and the same one repeats
// at each bake.
Shape Shelves(int seed) {
    Random random(seed);
    Shape shelves = Block({1.2f, 0, -0.6f}, {1.25f, 2.3f, -0.55f}, kTarred).AddMirrored();
    for (float y = 0.2f; y < 2.2f; y += 0.6f) {
        shelves += Block({-1.25f, y - 0.04f, -0.6f}, {1.25f, y, 0}, kTimber);
        // Steps of at least 0.42 keep boxes 0.36 wide from overlapping, and the limit of 0.8 keeps
        // the last one on the board. Heights of up to 0.44 fit the 0.56 between boards.
        for (float x = -1.15f; x < 0.8f; x += random.Float(0.42f, 0.6f)) {
            const Finish finish = kPainted.Tinted(random.Pick(kGoods));
            const float height = random.Float(0.18f, 0.44f);
            shelves += random.Chance(0.4f)
                           ? Cylinder(0.11f, 0.11f, height, 10).Move({x + 0.15f, y, -0.4f}).Paint(finish)
                           : Block({x, y, -0.54f}, {x + 0.36f, y + height, -0.1f}, finish);
        }
    }
    return shelves;
}

Shape Workbench() {
    Shape bench = Block({-1.6f, 0.88f, -0.8f}, {1.6f, 0.95f, 0}, kTimber) +
                  Block({-1.5f, 1.15f, -0.04f}, {1.5f, 2.3f, 0}, kPainted.Tinted(Rgb(0xC4A478)));
    bench += Block({0.8f, 0, -0.74f}, {1.55f, 0.88f, 0}, kZinc.Tinted(Rgb(0x48607C))).AddMirrored();
    bench += Block({-1.3f, 0.95f, -0.85f}, {-1.1f, 1.14f, -0.5f}, kZinc.Tinted(Rgb(0x2C68A8))) +
             Block({0.4f, 0.95f, -0.5f}, {1, 1.17f, -0.25f}, kRed);
    // Tools hang from a common line at 2.1 and grow by 5 cm, from 0.25 to 0.55. The row starts
    // over at the eighth, where the colours change as well.
    for (int tool = 0; tool < 13; ++tool) {
        const float x = -1.3f + 0.21f * tool, length = 0.25f + 0.05f * (tool % 7);
        bench += Block({x, 2.1f - length, -0.07f}, {x + 0.035f, 2.1f, -0.04f}, tool < 7 ? kZinc : kRed);
        bench += Block({x - 0.03f, 2.07f, -0.08f}, {x + 0.065f, 2.15f, -0.04f}, tool < 7 ? kZinc : kTarred);
    }
    return bench;
}

Shape Tyres(int count) {
    // The outline ends on its first point to close the ring. It is 0.21 high, which is the step
    // between tyres in the stack.
    const Shape tyre =
        Lathe({{0.2f, 0.02f}, {0.3f, 0}, {0.34f, 0.04f}, {0.34f, 0.17f}, {0.3f, 0.21f}, {0.2f, 0.19f}, {0.2f, 0.02f}},
              16, 60);
    Shape stack;
    // Move changes its shape, so each tyre starts from a copy. Every other one is 3 cm off to make
    // the stack uneven.
    for (int i = 0; i < count; ++i) stack += Shape(tyre).Move({0.03f * (i % 2), 0.21f * i, -0.45f});
    return stack.Paint(kTarred);
}

Shape Barrel(const Color& color) {
    Shape barrel = Cylinder(0.29f, 0.29f, 0.88f, 16);
    for (const float y : {0.0f, 0.28f, 0.57f, 0.86f}) barrel += Cylinder(0.305f, 0.305f, 0.03f, 16).Move({0, y, 0});
    return barrel.Move({0, 0, -0.4f}).Paint(kZinc.Tinted(color));
}

Shape Gates() {
    Shape leaf = Block({0.02f, 0, -0.1f}, {2.2f, 3.4f, 0}, kRibbed.Tinted(Rgb(0x3C6CA8)));
    leaf += Strut({0.1f, 0.2f, -0.13f}, {2.1f, 3.2f, -0.13f}, 0.05f, kTarred) +
            Block({2.2f, 0, -0.16f}, {2.4f, 3.6f, 0}, kTarred);
    // One leaf is mirrored into two with a gap of 4 cm. The lintel spans both and is added after
    // the mirroring.
    return leaf.AddMirrored() + Block({-2.4f, 3.4f, -0.16f}, {2.4f, 3.6f, 0}, kTarred);
}

/// The four walls from +z round by the right, with all that stands along them.
Shape Walls(SignSheet& signs) {
    const auto at = [](Shape shape, float x) { return shape.Move({x, 0, 0}); };
    const auto chest = [](const Finish& body) { return ToolChest(body, kTarred, kZinc).Move({0, 0, -0.32f}); };
    const auto sign = [&signs](const char* text, float width, const Color& ground) {
        return signs.Add(text, {width, 0.6f}, ground, kChalk.color).Move({0, 3, -0.04f});
    };
    // Offsets run along each wall from its middle. Shelves and workbenches end at 2.3, so they fit
    // under windows that start at 2.6. The gates reach 3.6, and their wall has no window.
    Shape sides[] = {
        Gates() + at(Tyres(5), -4) + at(Barrel(kGoods[0]), 4) + at(Shelves(1), 6.3f),
        at(Window(), -4) + Window() + at(Window(), 4) + at(Workbench(), -2) + at(Tyres(3), 3) + at(chest(kRed), 5),
        at(Window(), -2.6f) + at(Workbench(), 3.4f) + at(sign("АВТОМАСТЕРСКАЯ", 3.6f, kGoods[1]), 3.4f) +
            at(chest(kRed), 0.6f) + at(Shelves(2), -2.6f) + at(Barrel(kGoods[1]), 5.7f) + at(Barrel(kGoods[0]), 6.4f) +
            at(Tyres(6), 7.3f) + at(Tyres(2), -5),
        at(Window(), -4.6f) + at(Window(), 2.6f) + at(Shelves(3), -5.6f) + at(Shelves(4), -3) +
            at(sign("НЕ КУРИТЬ", 2, kGoods[0]), -1) + at(Tyres(4), -1) + at(Tyres(3), -0.2f) +
            at(chest(kZinc.Tinted(kGoods[1])), 1.6f) + at(Barrel(kGoods[2]), 3.2f),
    };
    Shape walls;
    // Each side is built at z = 0, pushed out to the wall's distance and then turned about the
    // middle of the room. Turning first would push all four the same way.
    for (int side = 0; side < 4; ++side) walls += (sides[side] + Wall()).Move({0, 0, kHalf}).Turn(0, 90.0f * side, 0);
    return walls;
}

Shape Room(SignSheet& signs) {
    Shape room = Slab(Vec2(2 * kHalf)).Paint(kCement).Edit([](Shape::Vertex& vertex) {
        // Stains shade the floor through its vertex colours, from 0.65 upwards as the noise grows.
        const float stains = FractalNoise(vertex.position.x / 2.5f, vertex.position.z / 2.5f, 3);
        vertex.color = Shaded(Rgb(0x8C8880), 0.65f + 0.6f * stains);
    });
    // Raised 5 mm so that the lines don't flicker against the floor.
    room += (Ribbon({{2, 0.005f, -3.4f}, {2, 0.005f, 3.4f}}, 0.1f)).Paint(kPainted.Tinted(Rgb(0xD8B030))).AddMirrored();
    room += Slab(Vec2(2 * kHalf)).Turn(180, 0, 0).Move({0, kHeight, 0}).Paint(kChalk);
    for (const float z : {-5.5f, -2.0f, 2.0f, 5.5f})
        room += Block({-kHalf, kHeight - 0.35f, z - 0.1f}, {kHalf, kHeight, z + 0.1f}, kTarred);
    room += Walls(signs);
    // Runs once the walls and beams are in, as it works on what `room` holds by then. The lights
    // are added after it, so they neither get shaded nor darken the ceiling.
    ShadeContacts(room, {.reach = 1.5f, .strength = 0.7f});
    // The same z values as the beams, so a pair of lights hangs under each one. Change both lists
    // together.
    for (const float z : {-5.5f, -2.0f, 2.0f, 5.5f}) {
        room += Box({2.4f, 0.07f, 0.22f})
                    .Move({3.5f, kHeight - 0.4f, z})
                    .Paint(kDaylight.Tinted(Rgb(0xFFF8E4)))
                    .AddMirrored();
    }
    return room;
}

}  // namespace

RECIPE(Workshop) {
    plan.Add("magadan_garage", [](Job& job) {
        SignSheet signs("Backgrounds/magadan_garage/Signs");
        // Room adds its signs to the sheet while it is built, so the sheet has to be written after
        // it.
        WriteModelTemplate(job, "Backgrounds/magadan_garage/Room", Room(signs));
        signs.Write(job);
    });
}

}  // namespace marvek
