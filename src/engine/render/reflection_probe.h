#pragma once

#include "engine/render/camera.h"

namespace marvek {

/// Photographs its surroundings into a cube map, on request. Renderers within its box reflect that picture.
class ReflectionProbe : public Component {
public:
    int resolution = 128;  ///< of one face
    Vec3 size{10};         ///< of the box around it, m
    float nearClip = 0.3f;
    float farClip = 1000;
    LayerMask cullingMask = kAllLayers;
    CameraClear clear = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f};
    bool renderDynamicObjects = true;  ///< when off, it leaves out the layers of cars, wheels, people and traffic
    bool renderOnStart = false;

    /// Asks for a picture and returns the number of the request.
    int Render();

    /// True from the frame after the request on. The picture is taken before anything that shows it is drawn.
    bool IsFinished(int request) const;

    /// Null before the first request.
    const Asset<Cubemap>& GetTexture() const { return texture_; }

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    friend class FramePainter;

    View FaceView(int face) const;

    Asset<Cubemap> texture_;
    int requests_ = 0;
    int earlierRequests_ = 0;  ///< those from before `requestFrame_`
    std::int64_t requestFrame_ = 0;
    bool due_ = false;
};

/// The index in `Graphics::Probes()` of the nearest probe with a picture whose box holds `point`, or -1.
int NearestProbe(const Vec3& point);

}  // namespace marvek
