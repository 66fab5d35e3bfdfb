#pragma once

/// The springs between the road and the body: damper, bump stop and the tyre's own carcass.
namespace marvek {

/// One direction of a damper, which softens above a transition speed.
struct DamperRate {
    float slow = 0;        ///< N·s/m
    float fastFactor = 1;  ///< the share of that rate above the transition
};

/// `velocity` is positive while the spring is being compressed, and so is the force, N.
float DamperForce(float velocity, DamperRate bump, DamperRate rebound, float transitionVelocity);

/// A critically damped stop for a wheel that carries `carriedMass` kg. `gravity` is positive, m/s².
float BumpStop(float overTravel, float velocity, float carriedMass, int wheelsOnAxle, float gravity);

struct TireSize {
    float radius = 0;  ///< m
    float rimRadius = 0;
    float width = 0;
};

struct CarcassStiffness {
    float vertical = 0;  ///< N/m
    float lateral = 0;
    float longitudinal = 0;
};

/// Pressures are in kPa.
CarcassStiffness StiffnessOfCarcass(TireSize size, float pressure, float optimalPressure);

}  // namespace marvek
