/*
 * Turns the JSON text of a room's map into a `RoomFacts`, and gives small lookups over the result.
 * `Parse` works from top to bottom and its order matters: places are read before the bonuses that
 * index them, and doors before the locks that name them. The helpers above it check single values
 * as they are read, while repeated ids are looked for once a whole list is in. A failed check is
 * reported on the JSON item concerned, so no half-checked facts reach the caller.
 */
#include "online/room/room_facts.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/core/json.h"

namespace marvek {
namespace {

// The message of the chicken check in `Parse` spells this bound out, so the two change together.
constexpr int kLastChicken = 6;

LockAction ReadLockAction(const Json& item) {
    const std::string& name = item.AsString();
    const std::optional<LockAction> action = LockActionNamed(name);
    if (!action) item.Fail(fmt::format("\"{}\" is no lock step", name));
    return *action;
}

// The ball and the chickens compare distances made from these positions. With a NaN such
// comparisons are false, so a bad position is stopped here and not in every step.
Vec3 ReadFinite(const Json& item) {
    const Vec3 position = item.AsVec3();
    if (!IsFinite(position)) item.Fail("a position is not finite");
    return position;
}

// A missing key gives `fallback`, for which `Parse` passes the default already in the `Door`.
float ReadTime(const Json& object, std::string_view key, float fallback) {
    const Json* item = object.Find(key);
    if (!item) return fallback;
    const float time = item->AsFloat();
    // Written as a negated range so that NaN, for which both comparisons are false, fails too. 0
    // passes, 3600 does not.
    if (!(time >= 0 && time < 3600)) item->Fail("a door's time must lie between 0 and an hour");
    return time;
}

// Compares each entry with those before it: the ids 4, 7, 4 fail at the third entry against the
// first. `RoomLocks` keys its maps by id, where a repeated one would silently replace the earlier
// entry.
template <class Entry>
void CheckUnique(const std::vector<Entry>& entries, const Json& where, std::string_view what) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[i].id == entries[j].id) where.Fail(fmt::format("two {} have the id {}", what, entries[i].id));
        }
    }
}

}  // namespace

RoomFacts RoomFacts::Parse(std::string_view text, std::string_view file) {
    const Json json = Json::Parse(text, file);
    json.AllowOnly({"map", "start", "places", "bonuses", "doors", "locks", "ball", "chickens"});
    RoomFacts facts;
    facts.map = json.At("map").AsString();
    for (const Json& item : json.At("start").Items()) facts.start.push_back(ReadFinite(item));
    if (facts.start.empty()) json.At("start").Fail("a room map needs a start place");
    for (const Json& item : json.At("places").Items()) facts.places.push_back(ReadFinite(item));

    const Json& bonuses = json.At("bonuses");
    for (const Json& item : bonuses.Items(3)) {
        const int place = item.AsInt();
        // Places count from 0: with five of them 4 passes and 5 fails, and with none every bonus
        // fails.
        if (place < 0 || place >= static_cast<int>(facts.places.size())) item.Fail("a bonus stands on no place");
        // Looks only at bonuses already stored, so it must run before this one is added.
        if (std::ranges::count(facts.bonuses, place)) item.Fail("two bonuses stand on one place");
        facts.bonuses.push_back(place);
    }

    if (const Json* doors = json.Find("doors")) {
        for (const Json& item : doors->Items()) {
            item.AllowOnly({"id", "opened", "opening_time", "closing_time"});
            // What the item leaves out keeps the struct's defaults: closed, 1.2 s to open and 1 s
            // to close.
            Door door{.id = item.At("id").AsInt()};
            if (const Json* opened = item.Find("opened")) door.opened = opened->AsBool();
            door.openingTime = ReadTime(item, "opening_time", door.openingTime);
            door.closingTime = ReadTime(item, "closing_time", door.closingTime);
            facts.doors.push_back(door);
        }
        CheckUnique(facts.doors, *doors, "doors");
    }

    if (const Json* locks = json.Find("locks")) {
        for (const Json& item : locks->Items()) {
            item.AllowOnly({"id", "doors", "program"});
            Lock lock{.id = item.At("id").AsInt()};
            for (const Json& door : item.At("doors").Items()) {
                lock.doors.push_back(door.AsInt());
                // Searches the doors read above. In a file without "doors", a lock may therefore
                // name none.
                if (!facts.FindDoor(lock.doors.back())) door.Fail("the lock drives an unknown door");
            }
            for (const Json& step : item.At("program").Items()) lock.program.push_back(ReadLockAction(step));
            // `RoomLocks::DoAction` takes the length of an opening or closing step from the lock's
            // first door. A program without such steps may belong to a lock that has no doors.
            const bool moves = std::ranges::any_of(lock.program, [](LockAction action) {
                return action == LockAction::Open || action == LockAction::Close;
            });
            if (moves && lock.doors.empty()) item.Fail("a lock that opens or closes needs a door");
            facts.locks.push_back(std::move(lock));
        }
        CheckUnique(facts.locks, *locks, "locks");
    }

    // A missing ball and a null one both mean a map without a ball.
    if (const Json* ball = json.Find("ball"); ball && !ball->IsNull()) {
        ball->AllowOnly({"position", "radius"});
        facts.ball = Ball{.position = ReadFinite(ball->At("position")), .radius = ball->At("radius").AsFloat()};
        // Both ends are excluded, and NaN fails as well.
        if (!(facts.ball->radius > 0 && facts.ball->radius < 100)) ball->Fail("the ball's radius is out of bounds");
    }

    if (const Json* chickens = json.Find("chickens")) {
        for (const Json& item : chickens->Items()) {
            item.AllowOnly({"id", "position"});
            const Chicken chicken{.id = item.At("id").AsInt(), .position = ReadFinite(item.At("position"))};
            if (chicken.id < 0 || chicken.id > kLastChicken) item.Fail("a chicken's id lies from 0 to 6");
            facts.chickens.push_back(chicken);
        }
        CheckUnique(facts.chickens, *chickens, "chickens");
    }
    return facts;
}

// The pointer leads into `doors`: it holds until that vector changes or goes away. Null when no
// door has the id.
const RoomFacts::Door* RoomFacts::FindDoor(int id) const {
    const auto found = std::ranges::find(doors, id, &Door::id);
    return found == doors.end() ? nullptr : &*found;
}

const RoomFacts::Lock* RoomFacts::FindLock(int id) const {
    const auto found = std::ranges::find(locks, id, &Lock::id);
    return found == locks.end() ? nullptr : &*found;
}

// Names that occur twice fall together without an error. The transparent `std::less<>` lets the
// set be searched with a `string_view`, without building a string.
std::set<std::string, std::less<>> ParseRoomCars(std::string_view text, std::string_view file) {
    std::set<std::string, std::less<>> cars;
    const Json list = Json::Parse(text, file);
    for (const Json& item : list.Items()) cars.insert(item.At("name").AsString());
    return cars;
}

// The number counts from 0 and the name must match exactly: "mrw" gives 0, "bridge" 3 and "kosa"
// 8. Reordering the list would renumber the maps.
std::optional<int> OnlineMapIndex(std::string_view map) {
    const auto found = std::ranges::find(kOnlineMaps, map);
    if (found == std::end(kOnlineMaps)) return std::nullopt;
    return static_cast<int>(found - std::begin(kOnlineMaps));
}

}  // namespace marvek
