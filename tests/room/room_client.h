#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/client.h"
#include "engine/net/object_client.h"
#include "online/messages/lobby_utils.h"
#include "online/messages/net_player.h"

namespace marvek {

/// Polls until `condition` holds, for at most `seconds` of real time; whether it came to hold.
bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& condition, double seconds = 10);

/// A player's connection to a room, as bare as the wire: it keeps every game message that it hears.
class RoomClient {
public:
    explicit RoomClient(std::int32_t version);

    void Connect(std::uint16_t port, const std::string& address = "127.0.0.1");
    void Poll() { client_.Poll(); }
    NetClient& Net() { return client_; }

    template <NetMessage Message>
    void Send(const Message& message) {
        client_.Send(Message::kNetId, EncodeFields(message));
    }
    /// Bytes of our own choosing, as a message of id `id`.
    void SendRaw(std::uint16_t id, std::string_view payload) { client_.Send(id, payload); }

    /// What it has heard of one kind, in order.
    template <NetMessage Message>
    std::vector<Message> Heard() const {
        std::vector<Message> messages;
        for (const auto& [id, payload] : heard_) {
            if (id == Message::kNetId) messages.push_back(DecodeFields<Message>(payload));
        }
        return messages;
    }
    template <NetMessage Message>
    std::size_t Count() const {
        return std::ranges::count(heard_, Message::kNetId, &std::pair<std::uint16_t, std::string>::first);
    }
    void Forget() { heard_.clear(); }

    bool Up() const { return up_; }
    bool Lost() const { return lost_; }

private:
    NetClient client_;
    std::vector<std::pair<std::uint16_t, std::string>> heard_;
    bool up_ = false;
    bool lost_ = false;
};

/// A player's car as a client of the room layer holds it: its values, the client calls it hears and where its body
/// is shown; the owner's body stands at `pose`.
class RoomTestCar final : public NetSyncBehaviour<NetPlayerFields>, public NetBody {
public:
    void OnClientCall(std::uint16_t call, NetReader& arguments) override {
        calls.emplace_back(call, std::string(arguments.ReadBytes(arguments.BytesLeft())));
    }
    NetBodyPose CurrentPose() const override { return pose; }
    void ShowPose(const NetBodyPose& shown) override { this->shown = shown; }

    std::vector<std::pair<std::uint16_t, std::string>> calls;
    NetBodyPose pose;
    std::optional<NetBodyPose> shown;
};

/// The game's side of the cars: it makes a `RoomTestCar` for each spawn of a car of `WriteRoomData`'s list.
class RoomTestCarRole final : public NetObjectRole {
public:
    std::optional<NetSpawned> Spawn(const NetSpawnRequest& request) override {
        if (request.templateName != "Uaz" && request.templateName != "Vesta") return std::nullopt;
        auto& car = cars[request.object] = std::make_unique<RoomTestCar>();
        return NetSpawned{.behaviours = {car.get()}, .body = car.get()};
    }
    void Despawn(NetObjectId object) override { cars.erase(object); }

    std::map<NetObjectId, std::unique_ptr<RoomTestCar>> cars;
};

/// A `CreatePlayer` as the game sends it, for account `id`.
LobbyUtils::CreatePlayer PlayerRecord(int id, const std::string& nick, const std::string& password,
                                      const std::string& car = "Uaz", Vec3 position = Vec3(0));

/// A room map's facts for tests: four places, one door driven by a lock of the usual program, a ball and two
/// chickens far apart from each other and from the start.
extern const std::string kTestRoomFacts;

/// Writes what `marvek-room` reads of the game's data into `folder`: the configuration, the car list (Uaz and
/// Vesta) and the facts of the map "mrw".
void WriteRoomData(const std::filesystem::path& folder, const std::string& facts = kTestRoomFacts);

/// The game's version as the data of `WriteRoomData` gives it.
inline constexpr std::int32_t kTestRoomVersion = 100;

}  // namespace marvek
