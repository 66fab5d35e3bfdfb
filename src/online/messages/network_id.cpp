#include "online/messages/network_id.h"

#include "engine/core/math.h"

namespace marvek {
namespace {

constexpr int kParentNameWeight = 92;
constexpr int kNameWeight = 7;
constexpr float kWeightX = 300;
constexpr float kWeightY = 800;
constexpr float kWeightZ = 10;

}  // namespace

int NetworkId(int parentNameLength, int nameLength, const Vec3& position) {
    // In single precision and in this order, as every peer computes it.
    const float place = (position.x * kWeightX + position.y * kWeightY) + position.z * kWeightZ;
    return parentNameLength * kParentNameWeight + nameLength * kNameWeight + RoundToInt(place);
}

}  // namespace marvek
