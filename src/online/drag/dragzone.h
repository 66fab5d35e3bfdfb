#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "online/network/roles.h"

namespace marvek {

class Control;
class DragFinish;
class NetPlayer;
class RaceLights;
class RoomLink;

/// A car in a drag zone's start area or in its race.
class RacingPlayer {
public:
    RacingPlayer(int id, float magnitude, Ref<Object> tr, Ref<NetPlayer> np, bool finished)
        : id(id), magnitude(magnitude), tr(std::move(tr)), np(std::move(np)), finished(finished) {}

    int id = 0;           ///< the player of the car
    float magnitude = 0;  ///< m², squared distance to the finish when last measured
    Ref<Object> tr;       ///< what entered the start area
    Ref<NetPlayer> np;
    bool finished = false;
};

/// The start area of a drag strip, "Dragzone1" or "Dragzone2", with its finish ahead. Every game runs the same race
/// from the room's clock: cars gather in red, yellow warns, and in green each car that leaves the start area races.
/// Racers are ranked by their distance to the finish; the local player, racing, hears the places and gains stars by
/// the racers behind him. While his car stands in the start area the zone drives the start-light board.
class Dragzone : public Component, public RoomClockFollower {
public:
    enum class DragzoneMode { dzInactive = 0, dzRed = 1, dzYellow = 2, dzGreen = 3 };

    static constexpr int kGreenUntil = 30;  ///< s into the cycle: green runs on through the next cycle's start

    std::vector<RacingPlayer> players;        ///< cars inside the start area
    std::vector<RacingPlayer> playersInRace;  ///< cars racing in this green, in place order
    DragzoneMode mode = DragzoneMode::dzInactive;
    std::vector<Asset<Material>> dz;  ///< coloured by the phase
    Ref<DragFinish> finish;
    int cycle = 120;          ///< s
    int warning_time = 110;   ///< s into the cycle: red ends
    int start_time = 113;     ///< s into the cycle: yellow ends and the start is given
    float ZoneCycleTime = 0;  ///< whole seconds into the cycle
    int pp = 0;               ///< the pair of neighbouring racers that the place sorting compares
    int pp1 = 0;
    bool ThisPlayerIN = false;
    Ref<RaceLights> raceLights;
    Vec3 finishPos;
    Ref<Control> co;
    Ref<RoomLink> MNManager;
    int Number = 0;

    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void SetServerTime() override;
    void RemovePlayerWithID(int id) override;

    /// Colours the lane for the phase and enters it, also when it is the phase already.
    void SwitchMode(DragzoneMode newMode);
    void SetDZColor(const Color& color);
    /// One step of a bubble sort of the racers by their distance to the finish, spread over the frames of green.
    void CalculatePlayersPlaces1Iterate();
    void UpdateAllRacePlayersAvatars();
    void ShowMessageToThisPlayerInRace(std::string_view message);

    /// Whether the local player's car is among the racers.
    bool ThisPlayerInRace() const;

private:
    /// Takes the cycle time from the room clock; false when the clock reads no number.
    bool ReadCycleTime();
    void ShowCountdown();
    void DropDeadRacers();
};

}  // namespace marvek
