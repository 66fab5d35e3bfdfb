#pragma once

namespace marvek {

/// The length of a physics step, s.
inline constexpr float kPhysicsStep = 0.02f;

}  // namespace marvek
