#include <cstdlib>

#include "driving/scene/game_control.h"
#include "driving/traffic/qor_road.h"
#include "engine/physics/rigidbody.h"
#include "playtest/command.h"
#include "playtest/route_driver.h"
#include "playtest/values.h"

namespace marvek {
namespace {

/// The first lane of "Road1" that runs the way the car faces, from the node nearest the car onwards.
std::vector<Vec3> RouteAhead(const QorRoad& road, const Object& car) {
    const int nodes = Count(road.ENavs);
    if (nodes < 2) throw PlaytestFailure("the road has no way to follow");
    int nearest = 0;
    for (int node = 1; node < nodes; ++node) {
        if (Distance(road.LanePoint(node, 0), car.Position()) < Distance(road.LanePoint(nearest, 0), car.Position()))
            nearest = node;
    }
    const int across = std::min(nearest, nodes - 2);
    const Vec3 along = road.LanePoint(across + 1, 0) - road.LanePoint(across, 0);
    const int way = Dot(along, car.Forward()) >= 0 ? 1 : -1;
    const auto lane = std::ranges::find(road.LanesDirection, way);
    if (lane == road.LanesDirection.end()) throw PlaytestFailure("no lane of the road runs the car's way");
    const int index = static_cast<int>(lane - road.LanesDirection.begin());
    std::vector<Vec3> route{car.Position()};
    for (int node = nearest; node >= 0 && node < nodes; node += way) route.push_back(road.LanePoint(node, index));
    if (route.size() < 2) throw PlaytestFailure("the road ends here");
    return route;
}

/// The player's own car: the driving scene's, where a room shows other players' cars beside it, else the only one.
Ref<Object> PlayersCar() {
    if (const Ref<GameControl> control = FindFirst<GameControl>(); control && control->car) return control->car;
    return Ref<Object>(FindScriptObject("@AxisCarController"));
}

/// Brakes to a halt, for ten seconds at most; a car that has gone with its scene has stopped.
void Stop(Playtest& game, const Ref<Object>& car, RouteDriver& driver) {
    for (int frame = 0; frame < 600 && car && Length(car->Get<Rigidbody>()->Velocity()) > 0.5f; ++frame) {
        driver.Drive(0);
        game.Frame();
    }
}

}  // namespace

/// `drive KMH SECONDS`: the player's car follows its lane of the road by the keys, as a player would, and stops. A
/// drive through the road's exit ends with the scene that the exit leaves.
PLAYTEST_COMMAND(drive) {
    const float speed = static_cast<float>(line.Number()) / 3.6f;
    const double seconds = line.Number();
    const Ref<Object> car = PlayersCar();
    const Ref<QorRoad> road = Find<QorRoad>("Road1");
    if (!road) throw PlaytestFailure("there is no road \"Road1\" to follow");
    RouteDriver driver(car, RouteAhead(*road, *car));
    for (double driven = 0; driven < seconds && car; driven += Playtest::kFrameSeconds) {
        driver.Drive(speed);
        game.Frame();
    }
    Stop(game, car, driver);
}

/// `goto X Z KMH SECONDS`: the player's car drives by the keys straight for the point (X, Z) of the ground, turning
/// as it must, and stops once there or when the time is up. `goto OBJECT KMH SECONDS` drives at the object wherever
/// it goes, through it if it stays, until the time is up.
PLAYTEST_COMMAND(goto) {
    constexpr float kThere = 3;  // m, across the ground
    const std::string first = line.Word();
    char* end = nullptr;
    const float x = std::strtof(first.c_str(), &end);
    const Ref<Object> target = *end ? Ref<Object>(FindScriptObject(first)) : Ref<Object>();
    const float z = target ? 0 : static_cast<float>(line.Number());
    const float speed = static_cast<float>(line.Number()) / 3.6f;
    const double seconds = line.Number();
    const Ref<Object> car = PlayersCar();
    const auto goal = [&] {
        const Vec3 at = target ? target->Position() : Vec3(x, 0, z);
        return Vec3(at.x, car->Position().y, at.z);
    };
    const auto across = [&] { return Length(Vec2(car->Position().x - goal().x, car->Position().z - goal().z)); };
    RouteDriver driver(car, {car->Position(), goal()});
    for (double driven = 0; driven < seconds && car && (target || across() > kThere);
         driven += Playtest::kFrameSeconds) {
        if (target) driver.Follow({car->Position(), goal() + (goal() - car->Position()) * 0.5f});
        driver.Drive(speed);
        game.Frame();
    }
    Stop(game, car, driver);
}

}  // namespace marvek
