/*
 * Makes tiling 3D noise from round lumps of three sizes, summed into one block of 64 texels a
 * side. The block is built on the first call and kept, and later calls just blend the eight texels
 * around the point.
 */
#include "bake/scenery/billows.h"

#include <vector>

#include "engine/core/random.h"

namespace marvek {
namespace {

constexpr int kSize = 64;

std::size_t IndexOf(const glm::ivec3& at) {
    // The mask wraps negative numbers too, -1 to 63, but needs a size that is a power of two.
    const glm::ivec3 wrapped = at & (kSize - 1);
    return (wrapped.z * kSize + wrapped.y) * kSize + wrapped.x;
}

/// Round lumps of one size, strewn through the block so thickly that they touch.
std::vector<float> Lumps(int radius, Random& random) {
    std::vector<float> block(kSize * kSize * kSize);
    for (int left = kSize * kSize * kSize / (radius * radius * radius); left > 0; --left) {
        const glm::ivec3 center((random.InUnitSphere() + 1.0f) * 10000.0f);
        for (int z = -radius; z <= radius; ++z) {
            for (int y = -radius; y <= radius; ++y) {
                for (int x = -radius; x <= radius; ++x) {
                    float& value = block[IndexOf(center + glm::ivec3(x, y, z))];
                    // Where lumps overlap the larger value wins, which leaves creases between them
                    // instead of a blur.
                    value = std::max(value, 1 - Length(Vec3(x, y, z)) / radius);
                }
            }
        }
    }
    return block;
}

std::vector<float> MakeBlock() {
    Random random(1);
    std::vector<float> block = Lumps(14, random);
    const std::vector<float> middling = Lumps(7, random), small = Lumps(3, random);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = 0.6f * block[i] + 0.32f * middling[i] + 0.16f * small[i];
    return block;
}

}  // namespace

float Billows(const Vec3& point) {
    static const std::vector<float> block = MakeBlock();
    // The offset is 256 whole blocks, so it leaves the pattern in place, yet keeps coordinates
    // above -256 positive, where the cast to int rounds down.
    const Vec3 texel = point * static_cast<float>(kSize) + 16384.0f;
    const glm::ivec3 low(texel);
    const Vec3 within = texel - Vec3(low);
    const auto row = [&](int y, int z) {
        return LerpUnclamped(block[IndexOf(low + glm::ivec3(0, y, z))], block[IndexOf(low + glm::ivec3(1, y, z))],
                             within.x);
    };
    return LerpUnclamped(LerpUnclamped(row(0, 0), row(1, 0), within.y), LerpUnclamped(row(0, 1), row(1, 1), within.y),
                         within.z);
}

}  // namespace marvek
