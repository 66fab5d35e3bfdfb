/*
 * Collects one set of printed elements into two SVG strings, day_ for the colours of the print and
 * night_ for the light that shines through it, and turns them into two pictures, a material and a
 * flat mesh. The drawing methods format an SVG element and pass it to Draw, which appends it to
 * both strings; Hollow alone appends to day_ directly. Later elements cover earlier ones, so the
 * order of calls is the order of the layers, and the constructor lays the ground first. Write
 * reads the strings as they stand, so what is drawn after it is lost to that picture.
 */
#include "bake/cars/cockpit/face.h"

#include <fmt/format.h>

#include "engine/core/text.h"

namespace marvek::cars {
namespace {

// A plate 200 mm wide gives a picture 500 pixels wide.
constexpr float kPixelsPerMillimetre = 2.5f;

std::string Hex(const Color& color) {
    const Color32 bytes = ToColor32(color);
    return fmt::format("#{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

}  // namespace

Ink Ink::Read(const Json& json) {
    // With a single colour, night keeps its default of black, so the print gives no light of its
    // own.
    if (json.IsString()) return {json.AsColor()};
    return {json.Items(2)[0].AsColor(), json.Items(2)[1].AsColor()};
}

Vec2 OnClock(const Vec2& centre, float radius, float degrees) {
    // Sine goes to x and cosine to y, so 0 is up and 90 is to the right: about the origin, radius
    // 10 at 90 degrees gives (10, 0).
    return centre + radius * Vec2(std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad));
}

Face::Face(const Vec2& size, const Ink& ground) : size_(size) {
    // The ground reaches 1 mm past each edge, so it still fills the border when rounding to whole
    // pixels changes the picture's proportions slightly.
    Panel({}, size + 2.0f, 0, ground);
}

void Face::Draw(const std::string& element, const Ink& ink) {
    day_ += ReplaceAll(element, "INK", Hex(ink.day));
    night_ += ReplaceAll(element, "INK", Hex(ink.night));
}

void Face::Panel(const Vec2& centre, const Vec2& size, float round, const Ink& ink) {
    // SVG's y runs down and a rect starts at its top edge: a panel 4 high centred at y = 10 starts
    // at -12.
    Draw(fmt::format("<rect x='{}' y='{}' width='{}' height='{}' rx='{}' fill='INK'/>", centre.x - size.x / 2,
                     -centre.y - size.y / 2, size.x, size.y, round),
         ink);
}

void Face::Line(const Vec2& from, const Vec2& to, float width, const Ink& ink) {
    Draw(fmt::format("<path d='M{} {}L{} {}' stroke='INK' stroke-width='{}'/>", from.x, -from.y, to.x, -to.y, width),
         ink);
}

void Face::Band(const Vec2& centre, float radius, float from, float to, float width, const Ink& ink) {
    const Vec2 start = OnClock(centre, radius, from), end = OnClock(centre, radius, to);
    // The sweep flag of 1 runs the arc clockwise, so `to` must be greater than `from`. Beyond 180
    // degrees the large-arc flag must be set, or SVG takes the short way round: -120 to 120 spans
    // 240 and sets it. The "d" prints the bool as 0 or 1.
    Draw(fmt::format("<path d='M{0} {1}A{2} {2} 0 {3:d} 1 {4} {5}' fill='none' stroke='INK' stroke-width='{6}'/>",
                     start.x, -start.y, radius, to - from > 180, end.x, -end.y, width),
         ink);
}

void Face::Hollow(const Vec2& centre, float radius) {
    day_ += fmt::format("<circle cx='{}' cy='{}' r='{}' fill='url(#hollow)'/>", centre.x, -centre.y, radius);
}

void Face::Text(const Vec2& place, std::string_view text, float size, const Ink& ink, std::string_view anchor) {
    // SVG places text by its baseline, so this drops it by half the height of a capital to centre
    // the text on `place`: size 14 lowers it by 4.97 mm.
    constexpr float kCapitalHeight = 0.71f;
    Draw(fmt::format("<text x='{}' y='{}' font-size='{}' text-anchor='{}' fill='INK'>{}</text>", place.x,
                     size * kCapitalHeight / 2 - place.y, size, anchor, text),
         ink);
}

std::string Face::Picture(const std::string& elements) const {
    const Vec2 pixels = glm::round(size_ * kPixelsPerMillimetre);
    // The viewBox starts at minus half the size, which puts the origin in the middle. The
    // gradient's centre lies a little below the disc's, so the shade reaches its full half black
    // at the top edge and about a quarter at the bottom.
    return fmt::format(
        "<svg xmlns='http://www.w3.org/2000/svg' width='{}' height='{}' viewBox='{} {} {} {}' "
        "font-family='Roboto Condensed, Roboto, sans-serif' font-weight='bold'>"
        "<radialGradient id='hollow' cy='0.56' r='0.56'><stop offset='0.55' stop-opacity='0'/>"
        "<stop offset='1' stop-opacity='0.5'/></radialGradient>{}</svg>",
        pixels.x, pixels.y, -size_.x / 2, -size_.y / 2, size_.x, size_.y, elements);
}

Shape Face::Write(CarTemplate& car, const std::string& name, float round, Backlight backlight) const {
    const std::string path = "Cars/" + car.name + "/" + name;
    car.job.WriteSvgPicture(path + "Day", Picture(day_));
    car.job.WriteSvgPicture(path + "Night", Picture(night_));
    car.job.WriteMaterial(path, Json::Object({{"shader", "Instrument"},
                                              {"_MainTex", path + "Day"},
                                              {"_Illum", path + "Night"},
                                              {"_EmissionLM", backlight == Backlight::Always ? 1 : 0}}));

    const Vec2 metres = size_ * kMetres;
    Shape plate = Polygon(AtDepth(RoundCorners(Rectangle(metres), round * kMetres, 4), 0)).Flip().Paint({path});
    // Dividing by the plate's size and adding a half maps it onto the whole picture: on a plate
    // 0.2 m wide, x = 0.1 gives u = 1.
    return plate.ProjectUvs(kRight / metres.x, kUp / metres.y, Vec2(0.5f));
}

}  // namespace marvek::cars
