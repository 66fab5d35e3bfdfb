#pragma once

#include "bake/mesh/shape.h"
#include "engine/core/json.h"

/// What cars are made of. A car has a draw call for each material, so most finishes differ only in vertex colour.
namespace marvek::cars {

/// Stands for the car's own paint until the model is written.
inline const Finish kPaint{"Materials/Body/Metallic"};
inline const Finish kChrome{"Materials/Body/Metallic2"};
inline const Finish kGlass{"Materials/Body/Glass10"};
inline const Finish kSuit{"Materials/Body/Racer"};
/// Shows the outer parts of the rear-view camera's picture.
inline const Finish kSideMirrorGlass{"Effects/SideMirror"};

inline const Finish kMatt{"Materials/Cars/Matt"};
inline const Finish kGloss{"Materials/Cars/Gloss"};
inline const Finish kTyre{"Materials/Cars/Tyre", {0.19f, 0.19f, 0.2f}};
inline const Finish kHeadLens{"Materials/Cars/HeadLamp"};
inline const Finish kTailLens{"Materials/Cars/TailLamp"};
inline const Finish kPlainLens{"Materials/Cars/Lens"};

constexpr Color Grey(float value) {
    return {value, value, value};
}

inline const Finish kPlastic = kMatt.Tinted(Grey(0.17f));
inline const Finish kRubber = kMatt.Tinted(Grey(0.1f));
inline const Finish kVoid = kMatt.Tinted(Grey(0.035f));
inline const Finish kChassis = kMatt.Tinted({0.17f, 0.165f, 0.16f});
inline const Finish kSteel = kGloss.Tinted(Grey(0.5f));
inline const Finish kBlackGloss = kGloss.Tinted(Grey(0.06f));

/// Reads a finish by its name in the tables, or a colour for a matt one.
Finish ReadFinish(const Json& name);

/// The same finish, darker (below 1) or lighter.
Finish Shaded(const Finish& finish, float factor);

}  // namespace marvek::cars
