#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Maps, points and models by name and number.
namespace marvek {

namespace U5 {

/// The title of an online map, in English when `lang` is "EN".
std::string GetFullMapName(std::string_view mapname, std::string_view lang);

bool IsPlayStyleForMapAvialable(std::string_view map, int playstyle);

/// The points for finishing at `pos`, counted from 1, in a race and in a drag zone.
int GetWinPoints(int players, int pos);
int GetWinPointsInDZ(int players, int pos);

}  // namespace U5

namespace U5C {

/// A point of the travel map, and the scene in which it lies.
struct MapPoint {
    std::string point;
    std::string way;
};

/// The ends of the road maps, as the bake lists them from their table in "Roads/Points".
std::vector<MapPoint> MapPoints();

/// "way1" for an unknown point.
std::string WayFromPoint(std::string_view point);

/// Plant records hold an index into this; the plant is "Plants/" + name.
extern const std::array<std::string_view, 36> plants;
inline constexpr std::array<std::string_view, 4> garmentName = {"hair", "top", "bottom", "shoes"};

/// The driver's figure is "Props/" + name.
inline constexpr std::array<std::string_view, 4> mans = {"racer2", "racer4", "women1", "man1"};

/// -1 for an unknown plant.
int GetPlantNumber(std::string_view name);

/// Into `mans`.
int LimitModelIndex(int index);

/// The sets of touch controls.
enum class ceTypeToControl { cttGame, cttCar, cttMan };

/// The set to which a kind of control element belongs while `activeType` is in use.
ceTypeToControl ControlElementIsFor(int elementType, ceTypeToControl activeType);

}  // namespace U5C
}  // namespace marvek
