#pragma once

#include "bake/recipe.h"

/// The things that every online map holds for its players: start lights, stars, chickens, a ball, a gate and ramps.
/// Each is a template under "OnlineMaps/", standing on the origin with its front to -z.
namespace marvek::room_props {

inline constexpr const char* kStartLights = "OnlineMaps/StartLights";  ///< a board of five columns on a post
inline constexpr const char* kStar = "OnlineMaps/Star";                ///< the star that a pickup shows
inline constexpr const char* kChicken = "OnlineMaps/Chicken";
inline constexpr const char* kBall = "OnlineMaps/Ball";  ///< its body and collider, of radius `kBallRadius`
inline constexpr const char* kRamp = "OnlineMaps/Ramp";  ///< rises towards +z
inline constexpr const char* kFinish = "OnlineMaps/FinishGantry";

inline constexpr float kBallRadius = 1.1f;  ///< m
inline constexpr float kStarHeight = 1.2f;  ///< of a pickup's middle above the ground, m

/// A gate of two leaves across a road that runs along x: it spans `kWidth` m along z, and its lock stands on a post
/// beyond the end at +z.
struct Gate {
    static constexpr float kWidth = 14, kLockBeside = 2.5f;        ///< m
    static constexpr float kOpeningTime = 1.2f, kClosingTime = 1;  ///< s
    static constexpr std::array<const char*, 2> kLeaves{"LeafL", "LeafR"};
    static constexpr const char* kLock = "GateLock";
};

/// The network id of a door or a lock, which every client works out alike from the scene: from the lengths of its
/// parent's name and its own, and its place in the world, in single precision.
int NetworkId(std::string_view parent, std::string_view name, const Vec3& world);

/// The gate's object, whose leaves and lock are children at places that are exact in single precision.
Json GateObject(const std::string& name, const Vec3& position);

/// A drag strip's lane along +z: its start area "Dragzone" + number, painted in the material `zoneMaterial`, which
/// the zone colours by its phase, and its finish "Dragzone" + number + "Finish".
Json DragLane(int number, const Vec3& start, const Vec3& finish, const std::string& zoneMaterial);

void WriteAll(Job& job);

}  // namespace marvek::room_props
