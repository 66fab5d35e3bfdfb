/*
 * Builds the props that mark a mission's course, along with its two sounds. GateModel joins two
 * banded posts, a banner and a veil of light into an arch, and the missions recipe calls it for
 * the widths its courses need. The arrow, the ground mark and the roof load have fixed shapes, so
 * the recipe at the end bakes them once, under names that other templates refer to. Shapes are put
 * together around the origin and moved into place afterwards, which makes the order of Move, Turn
 * and AddMirrored part of the result.
 */
#include "bake/missions/mission_props.h"

#include "bake/mesh/model.h"
#include "bake/scenery/props.h"
#include "bake/sound/sound_recipe.h"
#include "bake/sound/sources.h"

namespace marvek {
namespace {

using namespace finishes;

constexpr Color kAmber = Rgb(0xFFB41E), kGreen = Rgb(0x28C864), kInk = Rgb(0x181C24);
constexpr float kBannerHeight = 1;  // m

/// Shows at night and through rain.
const Finish kBright{"Factory/Bright"};

/// Points along +y.
Contour Chevron(float half, float rise, float thickness) {
    // The lower edge runs left to right and the upper edge comes back, so the winding stays the
    // same for a negative rise, which makes the chevron point down.
    return {{-half, 0}, {0, rise}, {half, 0}, {half, thickness}, {0, rise + thickness}, {-half, thickness}};
}

Shape Banner(float width, bool finish) {
    Shape banner =
        RoundedBox({width + 0.7f, kBannerHeight + 0.14f, 0.24f}, 0.07f).Paint(kBright.Tinted(finish ? kWhite : kGreen));
    Shape face;
    if (finish) {
        // Three rows of nearly square cells, stretched to fill the width exactly: 6 m gives 18
        // columns, each a third of a metre wide.
        const int columns = RoundToInt(3 * width / kBannerHeight);
        const Vec2 square(width / columns, kBannerHeight / 3);
        // Cells are counted up each column of three. As three is odd, taking every second one
        // gives a chequer: rows 0 and 2 of column 0, then row 1 of column 1.
        for (int i = 0; i < 3 * columns; i += 2) {
            const Vec2 cell(i / 3 - (columns - 1) / 2.0f, i % 3 - 1);
            face += Card(square).Move({cell * square, 0}).Paint(kBright.Tinted(kInk));
        }
    } else {
        const int count = RoundToInt(width / 1.5f);
        for (int i = 0; i < count; ++i) {
            // With a rise of -0.36 and a thickness of 0.3 the chevron spans -0.36 to 0.3, and the
            // shift of 0.03 centres it on the banner. A width of 8 m gets five, 1.6 m apart, the
            // first at x = -3.2.
            face += Extrude(Moved(Chevron(0.42f, -0.36f, 0.3f), {(i + 0.5f) * width / count - width / 2, 0.03f}), 0.01f)
                        .Paint(kBright);
        }
    }
    // The box is 0.24 deep, so its front is at -0.12 and the pattern floats just ahead of it. The
    // back gets a turned copy, which leaves the front face as it is.
    face.Move({0, 0, -0.14f});
    return banner + face + Shape(face).Turn(0, 180, 0);
}

/// Of unit size: it is scaled to the view.
Shape Arrow() {
    const Contour outline{{0, 0.115f},     {-0.1f, 0.005f}, {-0.04f, 0.015f}, {-0.04f, -0.09f},
                          {0.04f, -0.09f}, {0.04f, 0.015f}, {0.1f, 0.005f}};
    // The negative inset widens the outline, so that a dark edge shows all round the amber top.
    const Shape rim = Extrude(Inset(Oriented(outline), -0.009f), 0.03f).Paint({"Factory/Arrow", Rgb(0x402800)});
    const Shape top = Extrude(outline, 0.002f).Move({0, 0, -0.016f}).Paint({"Factory/Arrow", kAmber});
    return (rim + top).Turn(90, 0, 0);  // in this order, since they are drawn without regard to depth
}

/// A rack with crates and drums. It stands on the origin.
Shape RoofLoad() {
    const Finish timber = kPainted.Tinted(Rgb(0xC49A5C)), batten = kPainted.Tinted(Rgb(0x8C6838));
    Shape load =
        Tube({{-0.72f, 0.3f, -1.7f}, {0.72f, 0.3f, -1.7f}, {0.72f, 0.3f, 1.2f}, {-0.72f, 0.3f, 1.2f}}, 0.022f, 6, true)
            .Paint(kTarred);
    // Slats fall at -1.7, -0.975, -0.25, 0.475 and 1.2. The bound lies past the last one so that
    // rounding in the sum cannot drop it.
    for (float z = -1.7f; z < 1.3f; z += 0.725f) {
        load += Block({-0.72f, 0.07f, z - 0.02f}, {0.72f, 0.11f, z + 0.02f}, kTarred);
        load += Strut({0.72f, -0.16f, z}, {0.72f, 0.3f, z}, 0.025f, kTarred).AddMirrored();
    }
    for (const auto& [z, height] : {std::pair(-1.15f, 0.62f), {-0.2f, 0.46f}}) {
        load += Block({-0.6f, 0.11f, z - 0.42f}, {0.6f, 0.11f + height, z + 0.42f}, timber);
        load += Block({0.38f, 0.11f, z - 0.44f}, {0.48f, 0.13f + height, z + 0.44f}, batten).AddMirrored();
        load += Block({-0.615f, 0.11f, z - 0.03f}, {0.615f, 0.14f + height, z + 0.03f}, kSignalRed);
    }
    // Centred on its own axis before it is laid across x. With its middle at 0.4 and a radius of
    // 0.29 it rests on the slats, whose tops are at 0.11.
    return load + Clad(Cylinder(0.29f, 0.29f, 0.88f, 14), kPainted.Tinted(Rgb(0x2C5CA8)))
                      .Move({0, -0.44f, 0})
                      .Turn(0, 0, 90)
                      .Move({0, 0.4f, 0.72f});
}

/// Two rising notes.
sound::Signal GateSound() {
    const auto note = [](float hertz) {
        return sound::Tone(sound::Once(0.5f), hertz, {1, 0.3f, 0.1f}).Struck(0.004f, 0.09f);
    };
    // The second note is a fifth higher and starts while the first still rings. The peak is set
    // last, so it holds for the sum of both.
    return note(880).Add(note(1318.5f), 0.08f).Faded(0, 0.05f).AtPeak(0.55f);
}

/// The knock of hollow plastic, and a buzzer.
sound::Signal ConeSound() {
    using namespace sound;
    Signal knock = Ring(190, 0.04f) + Band(Once(0.1f), 300, 2200, 1).Struck(0.001f, 0.02f) * 0.4f;
    knock.Add(Tone(Once(0.28f), 147, {1, 0.2f, 0.6f, 0.1f, 0.4f, 0, 0.25f}).Faded(0.01f, 0.06f) * 0.4f, 0.07f);
    return knock.AtPeak(0.7f);
}

}  // namespace

Shape GateModel(float width, bool finish) {
    constexpr int kBands = 7;
    constexpr float kRadius = 0.13f, kFoot = 0.5f, kBand = (kGateHeight - kFoot) / kBands;
    const Color color = finish ? kAmber : kGreen;
    Shape post;
    for (int i = 0; i < kBands; ++i) {
        // Seven bands fill the height from 0.5 to 4.6 m, so the posts end at kGateHeight. Even
        // bands take the gate's colour, which puts it at both top and bottom.
        post += Cylinder(kRadius, kRadius, kBand, 10)
                    .Move({0, kFoot + i * kBand, 0})
                    .Paint(kBright.Tinted(i % 2 ? kWhite : color));
    }
    // A veil of light that fades upwards.
    Shape veil = Card({width, 2}).Move({0, 1, 0}).Paint({"Factory/Veil"}).Edit([&](Shape::Vertex& vertex) {
        // The card's corners are at heights 0 and 2. The lower pair gets half opacity and the
        // upper pair none, and the fade comes from blending between them.
        vertex.color = {color.r, color.g, color.b, vertex.position.y < 1 ? 0.5f : 0};
    });
    return post.Move({width / 2, 0, 0}).AddMirrored() +
           Banner(width, finish).Move({0, kGateHeight + kBannerHeight / 2, 0}) + veil;
}

RECIPE(MissionProps) {
    plan.Add("Models", [](Job& job) {
        job.WriteMesh("Factory/Arrow", ToMesh(Arrow()));
        job.WriteMesh("Factory/Mark",
                      ToMesh(Extrude(Chevron(0.42f, 0.5f, 0.45f), 0.002f).Turn(90, 0, 0).Paint({"Factory/Mark"})));
        WriteModelTemplate(job, "Factory/RoofLoad", RoofLoad());
    });
    sound::AddSound(plan, "Factory/Sounds/gate", GateSound);
    sound::AddSound(plan, "Factory/Sounds/cone", ConeSound);
}

}  // namespace marvek
