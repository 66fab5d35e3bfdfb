#pragma once

#include "bake/cars/car_template.h"

namespace marvek::cars {

/// A colour of print, and the light that comes through it at night.
struct Ink {
    Color day;
    Color night = kBlack;

    /// A colour, or [by day, by night].
    static Ink Read(const Json& json);
};

enum class Backlight { WithTheLamps, Always };

/// A point at `degrees` clockwise from twelve o'clock.
Vec2 OnClock(const Vec2& centre, float radius, float degrees);

/// The printed plate behind instruments. Lengths are millimetres from its middle, with y up.
class Face {
public:
    static constexpr float kMetres = 0.001f;

    Face(const Vec2& size, const Ink& ground);

    void Panel(const Vec2& centre, const Vec2& size, float round, const Ink& ink);
    void Line(const Vec2& from, const Vec2& to, float width, const Ink& ink);

    /// An arc of less than a whole turn; angles as for `OnClock`.
    void Band(const Vec2& centre, float radius, float from, float to, float width, const Ink& ink);

    /// Darkens a disc towards its edge, as a rim does.
    void Hollow(const Vec2& centre, float radius);

    /// `size` is the em; `anchor` is "start", "middle" or "end".
    void Text(const Vec2& place, std::string_view text, float size, const Ink& ink, std::string_view anchor = "middle");

    /// Writes pictures and material into the car's folder, and returns the plate in metres, to be read from -z.
    Shape Write(CarTemplate& car, const std::string& name, float round, Backlight backlight) const;

private:
    /// `element` is SVG in which "INK" stands for the colour.
    void Draw(const std::string& element, const Ink& ink);
    std::string Picture(const std::string& elements) const;

    Vec2 size_;
    std::string day_, night_;
};

}  // namespace marvek::cars
