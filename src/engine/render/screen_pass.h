#pragma once

#include "engine/assets/mesh.h"
#include "engine/render/material.h"

namespace marvek {

/// Draws flat meshes over the cameras' picture, at once and in the order of the calls, without depth.
/// Positions are pixels from the lower left corner. A mesh or material may be changed and drawn again.
class ScreenPainter {
public:
    struct Options {
        int part = 0;                       ///< of the mesh
        std::optional<Rect> clip;           ///< pixels
        const PropertySet* over = nullptr;  ///< values that hold over the material's, such as "_MainTex"
    };

    virtual Vec2 Size() const = 0;
    virtual void Draw(const Asset<Mesh>& mesh, const Material& material, const Options& options) = 0;

protected:
    ~ScreenPainter() = default;
};

/// Something that is drawn after the cameras, at full resolution: see `Graphics::AddScreenPass`.
class ScreenPass {
public:
    virtual void Paint(ScreenPainter& painter) = 0;

protected:
    ~ScreenPass() = default;
};

/// The lower is drawn first.
namespace ScreenOrder {

inline constexpr int kFlares = 100;
inline constexpr int kInterface = 200;
inline constexpr int kOverlay = 300;

}  // namespace ScreenOrder

}  // namespace marvek
