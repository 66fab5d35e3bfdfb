#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marvek {

template <class T>
class Description;

/// One part's look, as it travels to other players. Colours are packed by `U5::ColorToInt`.
struct PaintSetup {
    int partType = 0;
    std::string paintType;
    std::string material_name;
    std::int64_t color = 0, specColor = 0, reflectionColor = 0;
    std::int64_t HighlightColor1 = 0, HighlightColor2 = 0, HighlightColor3 = 0;

    std::string ToJson() const;

    /// Empty unless the text is an object whose known members are of the right kinds. Missing ones stay zero or empty.
    static std::optional<PaintSetup> FromJson(std::string_view text);

    /// By its place in `kPaintColors`.
    std::int64_t& ColorAt(std::size_t index);
    std::int64_t ColorAt(std::size_t index) const;

    bool operator==(const PaintSetup&) const = default;

    static void Describe(Description<PaintSetup>& type);
};

}  // namespace marvek
