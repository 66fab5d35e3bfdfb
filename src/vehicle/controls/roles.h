#pragma once

#include <string_view>

/// What the touch controls need of the driver and of an online room.
namespace marvek {

/// On the car's `Hands` object: when a hand last reached for something, s since the scene was loaded.
struct HandCues {
    float rhandDownTime = 0;         ///< the gear lever
    float lhandDownTime = 0;         ///< the light switch
    float rhandDownStarterTime = 0;  ///< the ignition key

protected:
    virtual ~HandCues() = default;
};

/// On the driver's figure: where it is told to go.
struct WalkInput {
    float dx = 0;  ///< to the right, -1..1
    float dy = 0;  ///< ahead, -6..6 m

protected:
    virtual ~WalkInput() = default;
};

/// On the object "MarvekNetworkManager".
class RoomConnection {
public:
    virtual void SendChatLine(int clientId, std::string_view line) = 0;
    virtual void ExitRoom() = 0;

protected:
    ~RoomConnection() = default;
};

/// On the object "garage".
class LoggedInUser {
public:
    virtual int UserId() const = 0;

protected:
    ~LoggedInUser() = default;
};

}  // namespace marvek
