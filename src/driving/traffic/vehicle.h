#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace marvek {

class GameControl;
class Sky;

/// The rules of `Vehicle`, as plain values.
namespace simple_vehicle {

inline constexpr float kSpeedUp = 5;                    ///< back to its start speed, and down to its top speed, m/s²
inline constexpr float kBrake = 45;                     ///< for an obstacle, m/s²
inline constexpr float kLookAhead = 3;                  ///< s of its speed, the length of the obstacle ray
inline constexpr float kLookMargin = 5;                 ///< m, added to that
inline constexpr float kHornDraw = 10, kHornAbove = 9;  ///< a draw in 0..10 above 9 sounds it
inline constexpr float kWheelsSeenWithin = 150;         ///< m ahead of the player
inline constexpr float kLeftBehind = 100;               ///< m that the player may get ahead of it
inline constexpr float kLeftAhead = 600;                ///< m that it may get ahead of the player
inline constexpr float kLowest = -0.1f;                 ///< m; below it, it is put back at 0
inline constexpr float kNightEmission = 3;              ///< of its own material's "_EmissionLM"

/// Degrees that a wheel turns in `seconds`, for half its way round.
inline float WheelTurn(float speed, float halfCircumference, float seconds) {
    return halfCircumference > 0 ? speed * 180 / halfCircumference * seconds : 0;
}

inline float LookAheadLength(float speed) {
    return speed * kLookAhead + kLookMargin;
}

/// `distance` is its z less the player car's.
inline bool OutOfRoad(float distance) {
    return distance < -kLeftBehind || distance > kLeftAhead;
}

/// The next speed, m/s, given the start and top speeds, after `seconds`.
float NextSpeed(float speed, float startSpeed, float maxSpeed, bool obstacle, float seconds);

}  // namespace simple_vehicle

/// A simple car that drives straight along its forward direction, on a road laid along the world z. It brakes for
/// what its ray sees ahead and may sound its horn, lights up at night, and is gone once the player has left it
/// behind or it has left the player. It sets itself up when it starts; until then it does nothing.
class Vehicle : public Component {
public:
    /// What it brakes for: the player's car, the traffic, the other simple cars and people on foot.
    static constexpr LayerMask kObstacles = MaskOf(Layer::kPlayer, Layer::kTraffic, Layer::kMan);

    bool signal = false;              ///< it may sound its horn
    float min_speed = 30;             ///< km/h as set, m/s after `Init`
    float max_speed = 50;             ///< the same
    std::vector<Ref<Object>> lights;  ///< on at night only
    std::vector<Ref<Object>> wheels;
    float speed = 0;       ///< m/s
    float startspeed = 0;  ///< m/s
    Ref<GameControl> gc;
    Ref<Sky> sky;
    float wheel_circle_length = 0;  ///< half of the way round a wheel, m
    bool nightPrepared = false;     ///< the lights are set for the night
    Ref<Object> tr;
    bool obtacle = false;
    float pcar_distance = 0;  ///< its z less the player car's, m
    LayerMask lm = 0;         ///< of the obstacle ray

    void Init();
    bool Ready() const { return ready_; }

    void CheckLight();
    void RotateWheels();
    void CheckOutOfRoad();

    void OnStart() override { Init(); }
    void OnPhysicsStep() override;

private:
    void LookAhead();
    void SoundHorn();
    void MeasureWheels();

    bool ready_ = false;
};

}  // namespace marvek
