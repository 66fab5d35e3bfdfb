/*
 * Adds one job per entry of the icons table, which wraps the entry's path data in an SVG and
 * writes it as a picture.
 */
#include <fmt/core.h>

#include "bake/recipe.h"

namespace marvek {
namespace {

/// Enough for an icon of 64 units on a screen of 1080 lines.
constexpr int kIconPixels = 96;

std::string IconSvg(const Json& paths) {
    const Json::ItemList& layers = paths.Items();
    if (layers.empty() || layers.size() > 2) paths.Fail("an icon is a line and, if it has one, a filled shape");
    // Both paths inherit the stroke, so a filled shape is outlined too. At 96 pixels for 24 units,
    // the line is 8 pixels wide.
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 24 24" stroke="#fff" )"
        R"(stroke-width="2" stroke-linecap="round" stroke-linejoin="round">)"
        R"(<path fill="none" d="{1}"/><path fill="#fff" d="{2}"/></svg>)",
        kIconPixels, layers[0].AsString(), layers.size() > 1 ? layers[1].AsString() : "");
}

}  // namespace

RECIPE(Icons) {
    for (const Json::Member& icon : plan.Table("icons").Members()) {
        plan.Add(icon.key, [&icon](Job& job) { job.WriteSvgPicture("UI/Icons/" + icon.key, IconSvg(icon.value)); });
    }
}

}  // namespace marvek
