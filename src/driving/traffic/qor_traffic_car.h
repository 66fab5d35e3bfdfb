#pragma once

#include "driving/traffic/qor_road.h"
#include "engine/core/clock.h"
#include "engine/render/renderer.h"

namespace marvek {

class Sky;

/// A car of the traffic. It has no body: it moves by its transform from node to node along one lane, keeps its
/// distance, and stops with its hazard lights on once the player has hit it. Its collider is on the layer Traffic.
/// Driving is in qor_traffic_car.cpp, and what the player sees and hits in qor_traffic_car_looks.cpp.
class QorTrafficCar : public Component {
public:
    static constexpr float kNoObstacle = 10000;  ///< m

    float min_speed_kmh = 50;
    float max_speed_kmh = 90;
    float power = 100;  ///< only its ratio to the mass counts, about 0.08
    float mass = 1250;  ///< kg
    std::vector<Ref<Object>> wheels;
    std::vector<Ref<Object>> lights;  ///< each carries a `QorSpriteOpt`
    std::vector<Ref<Object>> left_lights;
    std::vector<Ref<Object>> right_lights;
    std::vector<Color> colors;  ///< with the option "colortraffic", `parts` get `body` in one of these
    std::vector<Ref<Renderer>> parts;
    Asset<Material> body;

    // Set by the road, before `Init`
    Ref<QorRoad> road;
    Ref<Object> AllVehicles;
    int StartNav = 0;
    int navDirection = 1;
    int lane = 0;
    int id = 0;

    bool valid = false;  ///< it is driving
    int nav = 0;         ///< the node just passed
    int nextNav = 0;
    float speed_ms = 0;
    float favorite_speed_ms = 0;
    float max_speed_ms = 0;
    float pcar_distance = 0;             ///< to the player, by `SqrMagnitudeXZ`
    std::array<float, 5> accelValues{};  ///< for each 10 m/s of speed, m/s²

    float borzota = 0;  ///< the gap that this driver keeps, m
    Ref<QorTrafficCar> NearestCar;
    Ref<Object> NearestCarTransform;
    float NearestCarDistance = kNoObstacle;
    float NearestObtacleDistance = 0;
    float speedDiff = 0;   ///< how fast it closes on the obstacle, m/s
    float speedDiff2 = 0;  ///< and on the nearest car

    Vec3 accel;  ///< the shove of the player's car, m/s
    bool hasAccel = false;
    bool emergency = false;  ///< the hazard lights flash
    bool emergency_flicker = false;
    float emergency_switch_time = 0;
    bool SetNight = true;  ///< the lights are on
    bool wheel_shown = true;

    void Init();
    void DestroyCar();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    /// Looks at one other car each time, and at the player.
    void CheckObtacle();
    void UpdateCurrentSpeed();
    void SetSpeedLimit();
    void CalculateAccelValues();
    float MaxAcceleration() const;
    void brake(float rate) { speed_ms = std::max(0.0f, speed_ms - Time::Delta() * rate); }
    void accelerate(float rate) { speed_ms += Time::Delta() * rate; }

    /// Steers.
    void Rule();
    void SetNextNav();
    void SetOnGround();
    void Move() { SetOnGround(); }

    /// Zero where there is no ground.
    static Vec3 NormalToGround(const Vec3& point);

    /// Positive when `target` lies to the right of `forward`.
    static float AngleDir(const Vec3& forward, const Vec3& target, const Vec3& up) {
        return Dot(Cross(forward, target), up);
    }

    void ShowWheels(bool show);
    void RotateWheels();
    void CheckVehicleLight();
    void TurnLight(bool on);
    void UpdateEmergency(bool state);

    void OnContactBegin(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void LookAtNextCar();
    void HeadFor(int node);
    void MeasureWheels();
    void ChooseColour();
    void PushPlayer(const Collider& player);
    void PullUp();

    Ref<Object> PlayerTransform;
    Ref<Collider> col;
    Ref<Sky> sky;
    float wheel_circle_length = 1;  ///< half of the way round a wheel, m
    int vc = 0;                     ///< the child of `AllVehicles` that was looked at last
    int check_obtacle_skip = 0;
    int move_skip = 0;
    int max_move_skip = 0;  ///< steps between two looks at the ground
    bool removed_ = false;
};

}  // namespace marvek
