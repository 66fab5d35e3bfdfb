#pragma once

#include "engine/render/shader.h"
#include "engine/scene/component.h"

namespace marvek {

/// Turns a sphere of stars slowly about all its axes.
class SpaceSphere : public Component {
public:
    void OnFrame() override;
};

/// Keeps its object ahead of the main camera.
class RainFollow : public Component {
public:
    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<Object> camera_;
};

/// Keeps the shader that a layer of clouds started with.
class CloudsAdapter : public Component {
public:
    Asset<Shader> shader;

    void OnStart() override;
};

}  // namespace marvek
