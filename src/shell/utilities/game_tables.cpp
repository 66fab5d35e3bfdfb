#include "shell/utilities/game_tables.h"

#include <vector>

#include "engine/core/checked.h"
#include "engine/core/math.h"

namespace marvek {
namespace {

struct MapTitle {
    std::string_view map, english, russian;
};

constexpr MapTitle kMapTitles[] = {
    {"polygon_online", "Polygon", "Полигон"},
    {"smotra", "Moscow, University Square", "Университетская пл."},
    {"blackhole", "Sagittarius A* orbit", "Орбита Стрельца А*"},
    {"village", "Village", "Деревня"},
    {"rs", "Moscow, Red Square", "Красная пл."},
    {"myachkovo", "ADM Myachkovo", "Мячково"},
    {"kosa", "Bugaz spit", "Бугазская коса"},
    {"sochi", "Sochi Autodrom", "Сочи автодром"},
    {"mrw", "Moskow Raceway", "Moskow Raceway"},
    {"bridge", "Crimean Bridge", "Крымский Мост"},
};
constexpr MapTitle kUnknownMap = {"", "Info not available", "Информация не доступна"};

struct PlayStyles {
    std::string_view map;
    std::vector<int> allowed;  ///< empty for all
};

// "red_square" and "polygon" are not the codes of the titles above; the rooms' rules are keyed this way.
const PlayStyles kPlayStyles[] = {
    {"red_square", {0}}, {"polygon", {1, 2}}, {"smotra", {0, 1}}, {"blackhole", {0, 2}}, {"myachkovo", {}},
    {"kosa", {0, 1}},    {"sochi", {0, 3}},   {"mrw", {}},        {"bridge", {0, 1, 2}},
};

// Saved progress holds these names, so "10" keeps its missing "P". There is no "way12".
// clang-format off
constexpr U5C::MapPoint kMapPoints[] = {
    {"P0", "way1"}, {"P1", "way1"},
    {"P2", "way2"}, {"P3", "way2"}, {"P32", "way2"},
    {"P4", "way3"}, {"P5", "way3"},
    {"P6", "way4"}, {"P7", "way4"},
    {"P8", "way5"}, {"P9", "way5"}, {"10", "way5"}, {"P25", "way5"},
    {"P11", "way6"}, {"P12", "way6"},
    {"P13", "way7"}, {"P14", "way7"},
    {"P15", "way8"}, {"P16", "way8"},
    {"P17", "way9"}, {"P18", "way9"}, {"P19N", "way9"},
    {"P19", "way10"}, {"P20", "way10"}, {"P20N", "way10"},
    {"P21", "way11"}, {"P22", "way11"}, {"P34", "way11"},
    {"P23", "way13"}, {"P24", "way13"},
    {"P26", "way14"}, {"P27", "way14"},
    {"P28", "way15"}, {"P30", "way15"}, {"P31", "way15"},
    {"P29", "way16"}, {"P33", "way16"},
    {"P36", "way17"}, {"P35", "way17"},
    {"P37", "way18"}, {"P38", "way18"},
    {"P39", "way19"}, {"P40", "way19"},
};
// clang-format on

/// `points` goes by the number of players beaten.
int PointsFor(std::span<const int> points, int players, int pos) {
    return points[Clamp<long long>(1LL * players - pos, 0, Count(points) - 1)];
}

}  // namespace

const std::array<std::string_view, 36> U5C::plants = {
    "fir1",   "fir2",   "fir3",    "fir4",    "fir5",    "fir6",    "fir7",    "fir8",    "fir9",
    "fir10",  "fir11",  "grass1",  "grass2",  "grass3",  "grass4",  "grass5",  "grass6",  "grass7",
    "grass8", "grass9", "grass10", "grass11", "grass12", "grass13", "grass14", "grass15", "grass16",
    "tree1",  "tree2",  "tree3",   "tree4",   "tree5",   "tree6",   "tree7",   "tree8",   "tree9",
};

std::string U5::GetFullMapName(std::string_view mapname, std::string_view lang) {
    const auto* found = std::ranges::find(kMapTitles, mapname, &MapTitle::map);
    const MapTitle& title = found == std::end(kMapTitles) ? kUnknownMap : *found;
    return std::string(lang == "EN" ? title.english : title.russian);
}

bool U5::IsPlayStyleForMapAvialable(std::string_view map, int playstyle) {
    const auto* found = std::ranges::find(kPlayStyles, map, &PlayStyles::map);
    return found != std::end(kPlayStyles) && (found->allowed.empty() || std::ranges::count(found->allowed, playstyle));
}

int U5::GetWinPoints(int players, int pos) {
    static constexpr int kPoints[] = {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
    return PointsFor(kPoints, players, pos);
}

int U5::GetWinPointsInDZ(int players, int pos) {
    static constexpr int kPoints[] = {0,  1,  2,  3,  4,  5,  7,  10, 12, 13, 14, 15,  17,  20,  25,  30,
                                      35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 90, 100, 110, 120, 135, 150};
    return PointsFor(kPoints, players, pos);
}

std::span<const U5C::MapPoint> U5C::MapPoints() {
    return kMapPoints;
}

std::string U5C::WayFromPoint(std::string_view point) {
    const auto* found = std::ranges::find(kMapPoints, point, &MapPoint::point);
    return std::string(found == std::end(kMapPoints) ? "way1" : found->way);
}

int U5C::GetPlantNumber(std::string_view name) {
    const auto found = std::ranges::find(plants, name);
    return found == plants.end() ? -1 : static_cast<int>(found - plants.begin());
}

int U5C::LimitModelIndex(int index) {
    return Clamp(index, 0, Count(mans) - 1);
}

U5C::ceTypeToControl U5C::ControlElementIsFor(int elementType, ceTypeToControl activeType) {
    constexpr int kCamera = 4, kChat = 17, kCarEntry = 19, kWalkingArea = 20;
    if (elementType == kCamera || elementType == kChat) return activeType;
    return elementType == kCarEntry || elementType == kWalkingArea ? ceTypeToControl::cttMan : ceTypeToControl::cttCar;
}

}  // namespace marvek
