/*
 * Turns the missions table into scenes, mission templates and the database that lists them. A site
 * becomes a scene with its landscape, start and traffic, while a mission becomes a template with
 * gates, cones and marks, so several missions can share one scene. The parts find each other by
 * name and by position: SceneOf ties a database row to its scene, and a row's place in the table
 * numbers its template. The table of grounds supplies the landscape and the routes, which must be
 * the ones that landscape was built with for the gates to stand on its roads.
 */
#include <map>

#include <fmt/core.h>

#include "bake/mesh/model.h"
#include "bake/missions/course.h"
#include "bake/missions/mission_props.h"
#include "bake/missions/works.h"
#include "bake/scenery/proving_ground.h"

// Makes the database, the missions and their scenes from tables/missions.json.
namespace marvek {
namespace {

// The index is written to the database as missionTarget, so "speed" is stored as 1. Reordering the
// list changes the meaning of stored goals. The names also serve as keys into the table's failure
// texts.
constexpr std::string_view kGoals[] = {"time", "speed", "speedOnWay"};

// Lifts the marks clear of the road, so that the two surfaces do not flicker through each other.
constexpr float kMarkHeight = 0.03f;  // m

/// A car must be well inside a gate, and not just brush a post. m on each side.
constexpr float kTriggerInset = 0.9f;

// An empty road means neither road nodes nor a traffic scene, and null vehicles means that none
// are placed.
struct Ground {
    std::string_view name;
    std::string_view landscape;
    std::string_view map;  ///< the navigator's
    std::vector<Route> (*routes)();
    std::string_view road;         ///< the nodes for traffic
    Json (*vehicles)() = nullptr;  ///< that drive by themselves
};

constexpr Ground kGrounds[] = {
    {"polygon", "Tracks/Polygon", "Materials/polygonnavi", ProvingGroundRoutes},
    {"works", "Factory/Works", "Materials/factorynavi", WorksRoutes, "Factory/Road", WorksVehicles},
};

const Ground& GroundOf(const Json& site) {
    const auto found = std::ranges::find(kGrounds, site.At("ground").AsString(), &Ground::name);
    // Fail must not return, since found is dereferenced next.
    if (found == std::end(kGrounds)) site.At("ground").Fail("is no known ground");
    return *found;
}

// The scene, its navigator material and the database's level all take their name from here, and
// must go on agreeing.
std::string SceneOf(const std::string& site) {
    return "mission_" + site;
}

// Takes its own object, so callers can pass a fresh one or a copy. A position or rotation already
// present is replaced.
Json Placed(Json object, const Pose& pose) {
    object["position"] = pose.position;
    object["rotation"] = EulerAngles(pose.rotation);
    return object;
}

Json Instance(std::string_view path) {
    return Json::Object({{"template", path}});
}

void WriteSite(Job& job, const std::string& name, const Json& site) {
    const Ground& ground = GroundOf(site);
    const Pose start{site.At("start").AsVec3(), AngleAxis(site.At("heading").AsFloat(), kUp)};
    Json land = Instance(ground.landscape);
    // The override has to be set before land is put in the list of objects below. The same pose
    // goes to StartPosFactoryMode, so both starts coincide.
    land["overrides"]["StartPos"] = Placed(Json::Object(), start);  // for the tow truck
    Json driving = Json::Object({{"template", "Driving/Scene"}, {"unpack", true}});
    driving["overrides"]["GameControl"]["components"]["GameControl"] =
        Json::Object({{"caption_en", site.At("EN")}, {"caption_ru", site.At("RU")}});

    Json objects = Json::Array(
        {Instance("World/Sky"), land, Placed(Json::Object({{"name", "StartPosFactoryMode"}}), start), driving});
    if (site.Find("helicopter")) {
        const Json& place = site.At("helicopter");
        // The table gives a place on the map, so its second number becomes z and the height is 0.
        const Pose pad{{place.At("at").AsVec2().x, 0, place.At("at").AsVec2().y},
                       AngleAxis(place.At("heading").AsFloat(), kUp)};
        objects.Push(Placed(Instance("Factory/Helipad"), pad));
        objects.Push(Placed(Instance("Factory/Helicopter"), pad));
    }
    if (!ground.road.empty()) {
        objects.Push(Instance(ground.road));
        objects.Push(Json::Object({{"template", "Traffic/Scene"}, {"unpack", true}}));
    }
    if (ground.vehicles) {
        // Kept in a variable so that the list outlives the loop that moves its items out.
        Json vehicles = ground.vehicles();
        for (Json& vehicle : vehicles.Items()) objects.Push(std::move(vehicle));
    }
    job.WriteScene(SceneOf(name), Json::Object({{"objects", objects}}));
    job.WriteMaterial("Materials/" + SceneOf(name) + "navi", Json::Object({{"base", ground.map}}));
}

void AddGates(Job& job, Json& mission, const std::string& path, const Course& course) {
    std::map<std::string, Json> models;
    for (const Course::Gate& gate : course.gates) {
        // Compares addresses, which works because the loop goes by reference. The last gate is the
        // finish, and with no gates the body never runs.
        const bool finish = &gate == &course.gates.back();
        const std::string model =
            fmt::format("{}/{}{}", path, finish ? "Finish" : "Gate", RoundToInt(100 * gate.width));
        if (!models.contains(model)) models[model] = WriteModel(job, model, GateModel(gate.width, finish));

        const std::string name = std::to_string(&gate - course.gates.data());
        Json object = Placed(Json::Object({{"name", name}, {"active", false}, {"layer", "Zone"}}), gate.pose);
        object["components"] = Json::Object(
            {{"MeshRenderer", models[model]},
             {"BoxCollider", Json::Object({{"isTrigger", true},
                                           {"center", kUp * kGateHeight / 2.0f},
                                           {"size", Vec3(gate.width - 2 * kTriggerInset, kGateHeight, 1)}})},
             {"FactoryMissionNode", Json::Object()}});
        mission["children"].Push(std::move(object));
        // Nodes are listed in the course's order, by the names given to the children above, which
        // are the gates' indices.
        mission["components"]["FactoryMission"]["nodes"].Push(name);
    }
}

/// Chevrons on the ground along the line to drive.
Json Marks(const Path& line, float spacing) {
    Json marks = Json::Object({{"name", "Marks"}});
    const float length = line.empty() ? 0 : PathLength(line);
    // Starts one spacing in and stops short of the end: 100 m at a spacing of 30 gives marks at
    // 30, 60 and 90. The spacing must be above zero for the loop to end, and an empty line gives
    // no marks.
    for (float along = spacing; along < length; along += spacing) {
        const Pose pose = PoseAlong(line, along);
        marks["children"].Push(Placed(Instance("Factory/Mark"), {pose.position + kUp * kMarkHeight, pose.rotation}));
    }
    return marks;
}

void WriteMission(Job& job, int number, const Json& row, const Json& site) {
    const std::string path = fmt::format("Factory/FactoryMission{}", number);
    const Course course = LayCourse(row, site.At("start").AsVec3(), GroundOf(site).routes());
    // The presence of the key decides, not its value.
    Json mission = Instance(row.Find("rain") ? "Factory/RainMission" : "Factory/Mission");
    AddGates(job, mission, path, course);

    Json cones = Json::Object({{"name", "Cones"}});
    for (const Vec3& place : course.cones) cones["children"].Push(Placed(Instance("Factory/Cone"), {place, {}}));
    mission["children"].Push(std::move(cones));
    mission["children"].Push(Marks(course.line, site.At("marks").AsFloat()));
    job.WriteTemplate(path, mission);
}

Json DatabaseRow(const Json& row, const Json& failures) {
    // A misspelt key fails here instead of being passed over. gateWidth, course and rain are
    // accepted but not read in this function.
    row.AllowOnly({"site", "car", "goal", "time", "speed", "gateWidth", "course", "rain", "settings", "EN", "RU"});
    const auto goal = std::ranges::find(kGoals, row.At("goal").AsString());
    if (goal == std::end(kGoals)) row.At("goal").Fail("is no kind of goal");
    // A limit the row leaves out counts as 0, both in the target and in the texts.
    const auto limit = [&](std::string_view key) { return row.Find(key) ? row.At(key).AsInt() : 0; };
    const auto text = [&](const Json& pattern) {
        // Patterns come from the table, hence the runtime format. With a time of 90, "Finish in
        // {time} s" becomes "Finish in 90 s", and a pattern may use either name or neither.
        return fmt::format(fmt::runtime(pattern.AsString()), fmt::arg("time", limit("time")),
                           fmt::arg("speed", limit("speed")));
    };

    // The settings come first, so the fields computed below win over settings of the same name.
    Json result = row.Find("settings") ? row.At("settings") : Json::Object();
    result["target"] =
        Json::Object({{"missionTarget", goal - kGoals}, {"valueTime", limit("time")}, {"valueSpeed", limit("speed")}});
    result["level"] = SceneOf(row.At("site").AsString());
    result["car"] = row.At("car");
    for (const auto& [language, suffix] : {std::pair<const char*, std::string>("EN", "_en"), {"RU", "_ru"}}) {
        // Each language holds a pair of texts, the description and then the success message. The
        // failure text is shared by all missions with the same goal.
        result["description" + suffix] = text(row.At(language).Items(2)[0]);
        result["sucess" + suffix] = text(row.At(language).Items(2)[1]);
        result["failed" + suffix] = text(failures.At(*goal).At(language));
    }
    return result;
}

void WriteDatabase(Job& job, const Json& table) {
    Json database = Instance("Factory/Sounds");
    for (const Json& row : table.At("missions").Items()) {
        // Rows keep the table's order, so entry 0 belongs to the template FactoryMission0.
        database["components"]["FactoryDatabase"]["missions"].Push(DatabaseRow(row, table.At("failures")));
    }
    job.WriteTemplate("Factory/FactoryDatabase", database);
}

/// A race is no more than a named place for each of its entrants.
void WriteChampionship(Job& job, const Json& races) {
    Json database;
    int number = 0;
    for (const Json& cars : races.Items()) {
        // Declared inside the loop, so each race starts empty. The template's number equals the
        // race's index in the database.
        Json racers, race;
        for (const Json& car : cars.Items()) {
            racers.Push(Json::Object({{"carName", car}}));
            race["children"].Push(Json::Object({{"name", "Entrant" + car.AsString()}}));
        }
        database["components"]["AllStreetRaces"]["races"].Push(Json::Object({{"racersList", racers}}));
        job.WriteTemplate(fmt::format("Championship/ChampionshipRace{}", number++), race);
    }
    job.WriteTemplate("Championship/ChampionshipDB", database);
}

}  // namespace

RECIPE(Missions) {
    const Json& table = plan.Table("missions");
    for (const Json::Member& site : table.At("sites").Members()) {
        // Jobs keep references into the table, so it must outlive them. The mission number below
        // changes with each row and is captured by copy.
        plan.Add(site.key, [&site](Job& job) { WriteSite(job, site.key, site.value); });
    }
    int number = 0;
    for (const Json& row : table.At("missions").Items()) {
        const Json& site = table.At("sites").At(row.At("site").AsString());
        plan.Add(std::to_string(number), [number, &row, &site](Job& job) { WriteMission(job, number, row, site); });
        ++number;
    }
    plan.Add("Database", [&table](Job& job) { WriteDatabase(job, table); });
    plan.Add("Championship", [&table](Job& job) { WriteChampionship(job, table.At("championship")); });
}

}  // namespace marvek
