#pragma once

#include "bake/mesh/shape.h"
#include "bake/recipe.h"

namespace marvek {

/// All the lettered boards of a landscape, gathered in one picture so that they share a material.
class SignSheet {
public:
    /// The resource path of both the picture and the material.
    explicit SignSheet(std::string path) : path_(std::move(path)) {}

    /// The face of a board with one line of text, as a `Card` of that size. Throws when the sheet is full.
    Shape Add(const std::string& text, const Vec2& size, const Color& ground, const Color& letters);

    void Write(Job& job) const;

private:
    std::string path_;
    std::string drawing_;
    Vec2 next_;                           ///< the upper left corner of the next board, pixels
    std::map<std::string, Rect> places_;  ///< by what is drawn there
};

}  // namespace marvek
