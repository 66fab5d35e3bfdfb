#pragma once

#include "engine/render/draw_queue.h"
#include "engine/render/gl/gpu_mesh.h"
#include "engine/render/gl/gpu_program.h"
#include "engine/render/gl/gpu_texture.h"
#include "engine/render/gl/view_lighting.h"
#include "engine/render/graphics.h"

namespace marvek {

/// Turns meshes and materials into draw calls, and keeps their twins on the graphics card.
class DrawContext {
public:
    struct Call {
        const Asset<Mesh>& mesh;
        int part;
        const Material& material;
        RenderState state;
        Variant variant;  ///< what follows from the material is filled in later
        const PropertySet* over = nullptr;
        std::span<const LocalLight> lights;
        bool mirrored = false;
        std::size_t firstInstance = 0;
        std::size_t instanceCount = 1;
        const std::vector<Vec4>* joints = nullptr;  ///< of a skinned mesh
    };

    /// What the calls that follow have in common.
    void SetView(const ViewUniforms& uniforms);
    void SetInstances(std::span<const DrawQueue::Instance> instances);

    /// Until `EndTexture`, draws go into one face of `texture`, and materials that show it go without.
    void BeginTexture(const Asset<Texture>& texture, int face);
    void EndTexture();

    void Draw(const Call& call);

    /// Frees the twins of resources that are gone, and returns what was drawn since the last time.
    DrawStats EndFrame();

private:
    using Programs = std::map<Variant, GpuProgram>;

    /// The value of one of the shader's properties for the call at hand.
    struct Value {
        Vec4 numbers;  ///< of a texture, its scale and offset
        const Asset<Texture>* texture = nullptr;
    };

    Value Resolve(const Shader::Property& property, const Call& call) const;
    void SetUniforms(const GpuProgram& program, const Shader& shader);
    const Asset<Texture>& Blank(const Shader::Property& property);

    GpuCache<Mesh, GpuMesh> meshes_;
    GpuCache<Texture, GpuTexture> textures_;
    GpuCache<Shader, Programs> programs_;
    std::map<std::pair<Shader::Kind, std::uint32_t>, Asset<Texture>> blanks_;
    GlBuffer view_;
    GlBuffer instances_;
    Asset<Texture> target_;
    std::vector<Value> values_;
    int maxAnisotropy_ = MaxAnisotropy();
    DrawStats stats_;
};

}  // namespace marvek
