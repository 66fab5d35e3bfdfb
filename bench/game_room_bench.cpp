// What the game's own work in a frame comes to in a room, with other players' cars driving round it.

#include <chrono>
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "cores.h"
#include "driving/scene/game_control.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/rotation.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "garage/account/online_account.h"
#include "garage/hub/garage.h"
#include "garage/rooms/online_rooms.h"
#include "online/room/room.h"
#include "playtest/playtest.h"
#include "room/open_accounts.h"
#include "room/room_client.h"
#include "shell/utilities/u5.h"
#include "webservice/account/muser.h"

namespace marvek {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kMap = "myachkovo";
constexpr int kOwnId = 1;
constexpr double kDriveSeconds = 20;
constexpr float kCircle = 12, kSpeed = 14;  ///< m, m/s

std::string GameData(const std::string& file) {
    return ReadBoundedFile(Resources::Get().Folder() / file, 16 << 20).value_or("");
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Another player, who drives a circle of its own beside the start and sends its poses as a game does.
struct Driver {
    Driver(int id, const Vec3& centre) : id(id), centre(centre), room(U5C::Version()), objects(room.Net(), role) {}

    RoomTestCar* OwnCar() {
        for (const auto& [object, car] : role.cars) {
            if (objects.Owns(object)) return car.get();
        }
        return nullptr;
    }

    void Drive(double now) {
        if (RoomTestCar* car = OwnCar()) {
            const float angle = static_cast<float>(now) * kSpeed / kCircle + static_cast<float>(id);
            const Vec3 along(std::cos(angle), 0, -std::sin(angle));
            car->pose = {.position = centre + Vec3(std::sin(angle), 0, std::cos(angle)) * kCircle,
                         .rotation = LookRotation(along, kUp),
                         .velocity = along * kSpeed};
        }
        room.Poll();
        objects.Update(now);
    }

    int id;
    Vec3 centre;
    RoomClient room;
    RoomTestCarRole role;
    NetObjectClient objects;
};

/// The game logged in and in a room of `kMap` with `remote` other players, each at 20 poses a second: the game's own
/// work in a frame, without the drawing, once every car is there. The room and the other players run between the
/// game's frames, on the same thread, and are not counted.
void GameInRoom(benchmark::State& state) {
    const int remote = static_cast<int>(state.range(0));
    SetLogLevel(LogLevel::Warning);
    // Nothing answers there: the game's calls to the account service fail at once.
    Playtest game({.service = "http://127.0.0.1:9/", .realtime = true});
    PlainStore().SetInt("FirstControlSetup", 1);
    game.Start();
    game.WaitUntil([] { return Find("garage") && Find<garage>("garage")->mode == GarageMode::Menu; }, 5);

    OpenRoomAccounts accounts;
    const std::string factsFile = fmt::format("Rooms/{}.json", kMap);
    RoomFacts facts = RoomFacts::Parse(GameData(factsFile), factsFile);
    const Vec3 start = facts.start.front();
    Room room({.name = "Bench", .maxPlayers = remote + 1, .net = {.version = U5C::Version()}}, std::move(facts),
              ParseRoomCars(GameData("Garage/Cars.cars.json"), "Garage/Cars.cars.json"), accounts);
    const auto opened = Clock::now();
    if (!room.Start("127.0.0.1", 0, 0)) return state.SkipWithError("the room does not listen");

    OnlineAccount& account = *Find<OnlineAccount>("garage");
    account.user->id = kOwnId;
    account.user->username = "Bench";
    Find<garage>("garage")->saved_password = "secret";
    FindRole<RoomDirectory>("MarvekNetworkManager")
        ->SelectRoom({.address = "127.0.0.1", .port = room.Port(), .name = "Bench", .map = std::string(kMap)});
    Find<OnlineRooms>("garage")->ConnectSelectedRoom();

    std::vector<std::unique_ptr<Driver>> drivers;
    for (int i = 0; i < remote; ++i) {
        const Vec3 centre =
            start + Vec3(40.0f * static_cast<float>(i % 3 - 1), 0, 40.0f * static_cast<float>(i / 3 + 1));
        Driver& driver = *drivers.emplace_back(std::make_unique<Driver>(kOwnId + 1 + i, centre));
        driver.room.Connect(room.Port());
        driver.room.Net().MarkReady();
        driver.room.Send(
            PlayerRecord(driver.id, fmt::format("Driver{}", driver.id), "secret", i % 2 ? "Uaz" : "Vesta", centre));
    }
    const auto frame = [&] {
        game.Frame();
        const double now = SecondsSince(opened);
        room.Update(now);
        for (const auto& driver : drivers) driver->Drive(now);
    };
    const auto everyoneIn = [&] {
        const auto control = FindFirst<GameControl>();
        if (!control || !control->car) return false;
        for (const auto& driver : drivers) {
            if (!Find(fmt::format("car_{}", driver->id)) || !driver->OwnCar()) return false;
        }
        return true;
    };
    for (const auto waited = Clock::now(); !everyoneIn();) {
        if (SecondsSince(waited) > 30) return state.SkipWithError("the cars did not all come");
        frame();
    }
    // The cars' first values and pictures settle.
    for (const auto settling = Clock::now(); SecondsSince(settling) < 3;) frame();

    // How far the other cars went on this screen, so that the figure is of cars that move.
    std::vector<Ref<Object>> shown;
    for (const auto& driver : drivers) shown.push_back(Find(fmt::format("car_{}", driver->id)));
    std::vector<Vec3> last;
    double driven = 0;
    const auto watch = [&] {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!shown[i]) continue;
            if (last.size() > i) driven += Distance(shown[i]->Position(), last[i]);
            if (last.size() <= i) last.resize(i + 1);
            last[i] = shown[i]->Position();
        }
    };
    Playtest::FrameTimes logic;
    for (auto _ : state) {
        game.TakeFrameTimes();
        for (const auto driving = Clock::now(); SecondsSince(driving) < kDriveSeconds;) {
            frame();
            watch();
        }
        logic = game.TakeFrameTimes();
    }
    int seen = 0;
    for (const auto& driver : drivers) seen += static_cast<bool>(Find(fmt::format("car_{}", driver->id)));
    state.counters["remote_cars"] = seen;
    state.counters["shown_speed_mps"] = remote ? driven / remote / kDriveSeconds : 0;
    state.counters["frames"] = logic.count;
    state.counters["logic_ms"] = logic.total / std::max(logic.count, 1);
    state.counters["worst_logic_ms"] = logic.worst;
    state.counters["resident_mb"] = ResidentMegabytes();
}

}  // namespace

BENCHMARK(GameInRoom)->Arg(0)->Arg(9)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace marvek
