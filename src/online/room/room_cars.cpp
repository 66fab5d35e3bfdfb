/*
 * Keeps one networked object per player's car and decides which of the clients' writes and
 * commands go further. Value updates enter through `Car::ReadState`, which holds the id and nick
 * fixed. Commands enter through `Command`, which checks and decodes them before `Relay` sends the
 * matching client call. Both paths depend on `cars_`, keyed by player id, which `Add` fills and
 * `Lost` and `Clear` empty. A connection without an entry there counts as account 0.
 */
#include "online/room/room_cars.h"

#include <string_view>

#include "engine/core/log.h"

namespace marvek {

using namespace NetPlayerCalls;

// The type held by the variant picks the table, and the name is then looked up in that table
// alone. So "id" with the number 7 sets the id, while "id" with a text finds nothing in `texts`
// and is dropped. When a name comes twice, the later value wins.
NetPlayerValues CarValuesByName(const std::vector<std::pair<std::string, RoomCarValue>>& values) {
    static const std::map<std::string_view, int NetPlayerValues::*> numbers{
        {"id", &NetPlayerValues::id},
        {"led_controller_mode", &NetPlayerValues::led_controller_mode},
        {"manIndex", &NetPlayerValues::manIndex},
    };
    static const std::map<std::string_view, std::string NetPlayerValues::*> texts{
        {"nick", &NetPlayerValues::nick},
        {"wheels_name", &NetPlayerValues::wheels_name},
        {"ustring", &NetPlayerValues::ustring},
        {"paint_rims_setup", &NetPlayerValues::paint_rims_setup},
        {"paint_body_setup", &NetPlayerValues::paint_body_setup},
        {"paint_chrome_setup", &NetPlayerValues::paint_chrome_setup},
        {"paint_windows_setup", &NetPlayerValues::paint_windows_setup},
        {"paint_shade1_setup", &NetPlayerValues::paint_shade1_setup},
        {"paint_shade2_setup", &NetPlayerValues::paint_shade2_setup},
        {"paint_neon_setup", &NetPlayerValues::paint_neon_setup},
        {"paint_racer_setup", &NetPlayerValues::paint_racer_setup},
    };
    NetPlayerValues car;
    for (const auto& [name, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            if (const auto field = numbers.find(name); field != numbers.end()) car.*field->second = *number;
        } else if (const auto field = texts.find(name); field != texts.end()) {
            // Not an int means `NetText` only while `RoomCarValue` has two alternatives; with a
            // third, `std::get` would throw here.
            car.*field->second = std::get<NetText>(value).value_or("");
        }
    }
    return car;
}

RoomCars::RoomCars(NetServer& server, std::function<bool(NetConnectionId)> mayRelay,
                   std::function<bool(NetConnectionId)> maySync)
    : objects_(server), mayRelay_(std::move(mayRelay)) {
    // The handler captures `this`, so the object has to stay at its address while `objects_` may
    // call it.
    objects_.OnCommand([this](const NetCommand& command) { Command(command); });
    objects_.OnPassOn(std::move(maySync));
}

std::uint64_t RoomCars::Car::ReadState(NetReader& reader, NetValueReading reading) {
    // Copies taken before the base class reads, because that read writes the incoming values over
    // the current ones.
    const int id = values.Get<&NetPlayerValues::id>();
    const std::string nick = values.Get<&NetPlayerValues::nick>();
    const std::uint64_t mask = NetSyncBehaviour::ReadState(reader, reading);
    // A write that repeats the current id and nick passes with its mask untouched.
    if (values.Get<&NetPlayerValues::id>() == id && values.Get<&NetPlayerValues::nick>() == nick) return mask;
    warnings->Warn("room client {}: the car of player {} may not change its id or nick; refused", connection, id);
    // Put back and marked, so that the owner's copy hears them again.
    values.Set<&NetPlayerValues::id>(id);
    values.Set<&NetPlayerValues::nick>(nick);
    // Both bits are cleared even if only one of the two values differed, while the other fields of
    // the same write stand.
    return mask & ~(NetPlayerFields::Bit<&NetPlayerValues::id>() | NetPlayerFields::Bit<&NetPlayerValues::nick>());
}

// Expects an id that has no car yet: the assignment into `cars_` would free an earlier `Car`
// without going through `objects_.Destroy`. The object server is handed a raw pointer to the
// `Car`, which stays valid when the `unique_ptr` moves into the map, since the heap object itself
// does not move.
NetObjectId RoomCars::Add(NetConnectionId connection, int id, const std::string& templateName, NetPlayerValues values,
                          Vec3 position) {
    auto car = std::make_unique<Car>(std::move(values));
    car->connection = connection;
    car->warnings = &warnings_;
    car->object = objects_.Spawn(connection, templateName, {car.get()}, NetBodyPose{.position = position});
    // Starting from the spawn pose keeps `Moved` silent until a different pose arrives.
    car->moved = objects_.Pose(car->object);
    // Read before the move on the next line, which leaves `car` null.
    const NetObjectId object = car->object;
    cars_[id] = std::move(car);
    return object;
}

void RoomCars::Lost(NetConnectionId connection) {
    // The object server lets go first, while the `Car` it was given a pointer to still exists;
    // erasing comes second.
    objects_.Lost(connection);
    std::erase_if(cars_, [connection](const auto& entry) { return entry.second->connection == connection; });
}

void RoomCars::Clear() {
    for (const auto& [id, car] : cars_) objects_.Destroy(car->object);
    cars_.clear();
}

// Compares each car's present pose with the one told last, so several poses between two calls give
// one entry, with the latest position. Calling it consumes the change: a second call straight
// after returns nothing for that car.
std::vector<std::pair<int, Vec3>> RoomCars::Moved() {
    std::vector<std::pair<int, Vec3>> moved;
    for (const auto& [id, car] : cars_) {
        const std::optional<NetBodyPose> pose = objects_.Pose(car->object);
        if (!pose || pose == car->moved) continue;
        car->moved = pose;
        moved.emplace_back(id, pose->position);
    }
    return moved;
}

// The pointer leads into the `Car` itself, so it must not be kept past a `Lost` or `Clear` that
// removes the car.
const NetPlayerValues* RoomCars::Values(int id) const {
    const auto found = cars_.find(id);
    return found == cars_.end() ? nullptr : &found->second->values.Values();
}

int RoomCars::AccountOf(NetConnectionId connection) const {
    for (const auto& [id, car] : cars_) {
        if (car->connection == connection) return id;
    }
    return 0;
}

template <class Rpc>
void RoomCars::Relay(const NetCommand& command, const Rpc& call) {
    // The budget is asked only here, after decoding and the player checks, so a command refused
    // earlier costs its sender nothing.
    if (!mayRelay_(command.from)) return;
    objects_.CallClients(command.object, command.component, Rpc::kCallId, EncodeFields(call));
}

// Checks run from cheap to specific: a known command, the owner where the call demands it,
// readable arguments, the named player, and last the budget in `Relay`.
void RoomCars::Command(const NetCommand& command) {
    const NetPlayerCallInfo* info = FindNetPlayerCall(command.call);
    if (!info || !info->command) {
        warnings_.Warn("room client {}: {} is no command of a car; ignored", command.from, command.call);
        return;
    }
    if (info->ownerOnly && !command.fromOwner) {
        warnings_.Warn("room client {}: {} on a car that is not its own; refused", command.from, info->name);
        return;
    }
    const int account = AccountOf(command.from);
    // Reads the arguments, none when a number among them is not finite; throws on bytes that do not read.
    const auto read = [&]<class Cmd>(std::type_identity<Cmd>) {
        std::optional<Cmd> arguments = DecodeArguments<Cmd>(command.arguments);
        if (!arguments)
            warnings_.Warn("room client {}: {} with a number that is not finite; refused", command.from, info->name);
        return arguments;
    };
    // Wheels and paint change one player's car: only that player, or the one who asked for the paint, sends them.
    const auto vouched = [&](int player) {
        // The test for 0 matters because a sender without a car has account 0 and would otherwise
        // match a command that names player 0.
        if (account != 0 && account == player) return true;
        warnings_.Warn("room client {}: {} for player {} from player {}; refused", command.from, info->name, player,
                       account);
        return false;
    };
    switch (command.call) {
        case CmdSetWheelsPos::kCallId:
            if (const auto arguments = read(std::type_identity<CmdSetWheelsPos>()))
                Relay(command, RpcSetWheelsPos{.wheelsArray = arguments->wheelsArray});
            return;
        case CmdSendImpulse::kCallId:
            // Decoded only for the checks that `read` makes; nothing is passed on.
            read(std::type_identity<CmdSendImpulse>());
            return;
        case CmdSendForce::kCallId:
            read(std::type_identity<CmdSendForce>());
            return;
        case CmdNeedPaintSettings::kCallId:
            if (const auto arguments = read(std::type_identity<CmdNeedPaintSettings>());
                arguments && vouched(arguments->ToClientId))
                Relay(command, RpcGetPaintSettings{.ToClientId = arguments->ToClientId,
                                                   .aboutClientId = arguments->aboutClientId,
                                                   .partType = arguments->partType});
            return;
        case ServerSendPaintSettings::kCallId:
            if (const auto arguments = read(std::type_identity<ServerSendPaintSettings>());
                arguments && vouched(arguments->aboutClientId))
                Relay(command, ClientGetPaintSettings{.ToClientId = arguments->ToClientId,
                                                      .aboutClientId = arguments->aboutClientId,
                                                      .partType = arguments->partType,
                                                      .settings = arguments->settings});
            return;
        case CmdInstallLEDControllerModeRemotely::kCallId:
            if (const auto arguments = read(std::type_identity<CmdInstallLEDControllerModeRemotely>()))
                Relay(command, RpcInstallLEDControllerModeRemotely{.lcm = arguments->lcm, .id = arguments->id});
            return;
        case CmdInstallUpgradesRemotely::kCallId:
            // The room keeps no car's parts: the car's values carry them.
            read(std::type_identity<CmdInstallUpgradesRemotely>());
            return;
        case CmdInstallSettingsRemotely::kCallId:
            if (const auto arguments = read(std::type_identity<CmdInstallSettingsRemotely>()))
                Relay(command, RpcInstallSettingsRemotely{.version = arguments->version,
                                                          .et = arguments->et,
                                                          .front_sh = arguments->front_sh,
                                                          .rear_sh = arguments->rear_sh,
                                                          .id = arguments->id});
            return;
        case CmdInstallWheelsRemotely::kCallId:
            if (const auto arguments = read(std::type_identity<CmdInstallWheelsRemotely>());
                arguments && vouched(arguments->id))
                Relay(command, RpcInstallWheelsRemotely{
                                   .uws = arguments->uws, .useSpacers = arguments->useSpacers, .id = arguments->id});
            return;
        // A command that passed the lookup but has no case here is dropped without a warning.
        default:
            return;
    }
}

}  // namespace marvek
