#pragma once

#include "engine/render/gl/gl_object.h"
#include "engine/render/shader.h"

namespace marvek {

/// What a shader is compiled for. Each choice reaches its source as a macro, so that a draw pays only for what it uses.
struct Variant {
    Blend blend = Blend::Opaque;
    bool shadowPass = false;
    bool shadows = false;
    bool skybox = false;
    bool twoSided = false;
    bool skinned = false;
    bool toTexture = false;  ///< the target does the sRGB encoding itself
    int localLights = 0;
    std::uint64_t switches = 0;  ///< a bit for each of the shader's properties that is set

    auto operator<=>(const Variant&) const = default;
};

/// One variant of a shader, compiled.
class GpuProgram {
public:
    static constexpr GLuint kViewBlock = 0;
    static constexpr GLint kShadowUnit = 0;

    struct Uniform {
        std::size_t property;  ///< in the shader's list
        GLint location;
        GLint tiling;  ///< the location of a texture's scale and offset
        GLint unit;    ///< of a texture
    };

    /// A shader that does not compile is a fault, and draws nothing.
    GpuProgram(const Shader& shader, const Variant& variant);
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    ~GpuProgram() { glDeleteProgram(name_); }

    bool Usable() const { return usable_; }
    GLuint Name() const { return name_; }
    const std::vector<Uniform>& Uniforms() const { return uniforms_; }
    GLint LightsLocation() const { return lights_; }
    GLint JointsLocation() const { return joints_; }

private:
    void FindUniforms(const Shader& shader);

    GLuint name_;
    bool usable_ = false;
    std::vector<Uniform> uniforms_;
    GLint lights_ = -1;
    GLint joints_ = -1;
};

}  // namespace marvek
