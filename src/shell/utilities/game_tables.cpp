/*
 * Answers questions about maps, win points, plants and touch controls, largely from fixed tables;
 * the map points come from a document requested on each call. Lookups by name scan from the start
 * and give a fallback for an unknown name instead of failing. Titles and play styles are keyed
 * differently, which `IsPlayStyleForMapAvialable` bridges.
 */
#include "shell/utilities/game_tables.h"

#include <vector>

#include "engine/assets/resources.h"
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

/// `points` goes by the number of players beaten.
int PointsFor(std::span<const int> points, int players, int pos) {
    // Subtracted in 64 bits so that it cannot overflow, then clamped: beating more players than
    // the table covers earns the last value, and a position beyond `players` the first.
    return points[Clamp<long long>(1LL * players - pos, 0, Count(points) - 1)];
}

}  // namespace

// The place in this list is the number that `GetPlantNumber` returns: "fir1" is 0, "grass1" 11,
// "tree1" 27. Inserting or reordering names renumbers those behind.
const std::array<std::string_view, 36> U5C::plants = {
    "fir1",   "fir2",   "fir3",    "fir4",    "fir5",    "fir6",    "fir7",    "fir8",    "fir9",
    "fir10",  "fir11",  "grass1",  "grass2",  "grass3",  "grass4",  "grass5",  "grass6",  "grass7",
    "grass8", "grass9", "grass10", "grass11", "grass12", "grass13", "grass14", "grass15", "grass16",
    "tree1",  "tree2",  "tree3",   "tree4",   "tree5",   "tree6",   "tree7",   "tree8",   "tree9",
};

std::string U5::GetFullMapName(std::string_view mapname, std::string_view lang) {
    const auto* found = std::ranges::find(kMapTitles, mapname, &MapTitle::map);
    const MapTitle& title = found == std::end(kMapTitles) ? kUnknownMap : *found;
    // Russian is the answer for every language code other than "EN".
    return std::string(lang == "EN" ? title.english : title.russian);
}

bool U5::IsPlayStyleForMapAvialable(std::string_view map, int playstyle) {
    // The rooms ask by the maps' own names, which two rows of the table do not use.
    if (map == "rs") map = "red_square";
    if (map == "polygon_online") map = "polygon";
    const auto* found = std::ranges::find(kPlayStyles, map, &PlayStyles::map);
    // A map without a row, such as "village", allows no style, unlike one with an empty list.
    return found != std::end(kPlayStyles) && (found->allowed.empty() || std::ranges::count(found->allowed, playstyle));
}

int U5::GetWinPoints(int players, int pos) {
    static constexpr int kPoints[] = {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
    // The first of 8 has beaten 7 and gets entry 7, which is 50; the last gets entry 0, which is
    // 5.
    return PointsFor(kPoints, players, pos);
}

int U5::GetWinPointsInDZ(int players, int pos) {
    static constexpr int kPoints[] = {0,  1,  2,  3,  4,  5,  7,  10, 12, 13, 14, 15,  17,  20,  25,  30,
                                      35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 90, 100, 110, 120, 135, 150};
    // Here the last player gets 0 and the first of 8 gets 10. The top value, 150, takes 31 players
    // beaten.
    return PointsFor(kPoints, players, pos);
}

// Saved progress holds these names, so "10" keeps its missing "P".
std::vector<U5C::MapPoint> U5C::MapPoints() {
    const Asset<Document> table = Load<Document>("Roads/Points");
    std::vector<MapPoint> points;
    for (const Json& row : table->json.Items())
        points.push_back({row.At("point").AsString(), row.At("way").AsString()});
    return points;
}

std::string U5C::WayFromPoint(std::string_view point) {
    // Asks for the whole table on each call. The first row with the name counts, and an unknown
    // name gives "way1".
    const std::vector<MapPoint> points = MapPoints();
    const auto found = std::ranges::find(points, point, &MapPoint::point);
    return found == points.end() ? "way1" : found->way;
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
    // Camera and chat go with whichever control is active. Of the rest, the two types named below
    // belong to the man and all others to the car.
    if (elementType == kCamera || elementType == kChat) return activeType;
    return elementType == kCarEntry || elementType == kWalkingArea ? ceTypeToControl::cttMan : ceTypeToControl::cttCar;
}

}  // namespace marvek
