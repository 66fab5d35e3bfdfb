/*
 * Carries out single draw calls on GL. `SetView` and `SetInstances` fill buffers that stay in
 * force until they are filled again, so both come before the `Draw` calls that rely on them.
 * `Draw` resolves the shader's properties into `values_`, picks a program by the resulting
 * `Variant`, then sets uniforms and state and draws the mesh. `target_`, set between
 * `BeginTexture` and `EndTexture`, keeps a texture from being read while it is drawn into.
 * `EndFrame` clears dead resources from the caches.
 */
#include "engine/render/gl/draw_context.h"

#include <bit>

namespace marvek {
namespace {

void ApplyBlend(Blend blend) {
    switch (blend) {
        case Blend::Opaque:
        case Blend::Cutout:
            return glDisable(GL_BLEND);
        case Blend::Alpha:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Premultiplied:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Additive:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case Blend::Multiply:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
    }
    glEnable(GL_BLEND);
}

void ApplyState(const RenderState& state, bool mirrored) {
    ApplyBlend(state.blend);
    SetEnabled(GL_CULL_FACE, state.cull != Cull::Off);
    glCullFace(state.cull == Cull::Front ? GL_FRONT : GL_BACK);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    SetEnabled(GL_DEPTH_TEST, state.depthTest);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(state.depthWrite.value_or(state.Solid()));
    SetEnabled(GL_POLYGON_OFFSET_FILL, state.depthBias != 0);
    // The signs are turned so that a positive bias pulls a surface towards the eye: 1 gives (-1,
    // -2), while the -1.5 of the shadow pass gives (1.5, 3) and pushes it away.
    glPolygonOffset(-state.depthBias, -2 * state.depthBias);
}

}  // namespace

void DrawContext::SetView(const ViewUniforms& uniforms) {
    glBindBufferBase(GL_UNIFORM_BUFFER, GpuProgram::kViewBlock, view_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(uniforms), &uniforms, GL_STREAM_DRAW);
}

void DrawContext::SetInstances(std::span<const DrawQueue::Instance> instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, instances.size_bytes(), instances.data(), GL_STREAM_DRAW);
}

void DrawContext::BeginTexture(const Asset<Texture>& texture, int face) {
    target_ = texture;
    textures_[texture].BindAsTarget(*texture, face);
}

void DrawContext::EndTexture() {
    textures_[target_].RefreshMipmaps(*target_);
    target_ = nullptr;
}

void DrawContext::Draw(const Call& call) {
    const Shader& shader = *call.material.GetShader();
    Variant variant = call.variant;
    variant.blend = call.state.blend;
    variant.twoSided = call.state.cull != Cull::Back;
    variant.toTexture = target_ && target_->settings.srgb;
    variant.skinned = call.joints;
    variant.localLights = static_cast<int>(call.lights.size());
    values_.clear();
    for (const Shader::Property& property : shader.Properties()) {
        const Value value = Resolve(property, call);
        // Only the first three numbers count: black with an alpha of 1 is as good as unset, and so
        // is a texture that `Resolve` could not supply.
        const bool set = property.IsTexture() ? value.texture != nullptr : Vec3(value.numbers) != Vec3(0);
        // The bit is the property's index, as `values_` has not grown yet: the third property sets
        // bit 2, so `switches` gains 4. `Macros` reads the bits in the same order.
        if (property.switches && set) variant.switches |= std::uint64_t{1} << values_.size();
        values_.push_back(value);
    }

    // Compiles only when this variant is new to the shader. A program that failed stays in the
    // map, so later draws skip it without compiling or reporting it again.
    const GpuProgram& program =
        programs_[call.material.GetShader()].try_emplace(variant, shader, variant).first->second;
    if (!program.Usable()) return;
    glUseProgram(program.Name());
    SetUniforms(program, shader);
    if (!call.lights.empty()) {
        glUniform4fv(program.LightsLocation(), call.lights.size_bytes() / sizeof(Vec4), &call.lights[0].place.x);
    }
    if (call.joints) glUniform4fv(program.JointsLocation(), Count(*call.joints), &call.joints->front().x);
    ApplyState(call.state, call.mirrored);

    GpuMesh& mesh = meshes_[call.mesh];
    mesh.Bind(*call.mesh);
    stats_.triangles += mesh.Draw(call.part, instances_, call.firstInstance, call.instanceCount);
    ++stats_.drawCalls;
}

// Looks from the most particular source to the most general: the call's own set, the material, the
// globals, the shader's initial value. The first value of a fitting type wins.
DrawContext::Value DrawContext::Resolve(const Shader::Property& property, const Call& call) const {
    const PropertyValue* sources[] = {call.over ? call.over->FindOwn(property.id) : nullptr,
                                      call.material.FindOwn(property.id), Graphics::Get().globals.FindOwn(property.id),
                                      &property.initial};
    std::optional<Vec4> tiling;
    for (const PropertyValue* source : sources) {
        if (const auto* slot = std::get_if<TextureSlot>(source); slot && property.IsTexture()) {
            // A material may tile a texture that it leaves to the globals.
            if (!tiling) tiling = Vec4(slot->scale, slot->offset);
            const bool fits = slot->texture && slot->texture->IsCube() == (property.kind == Shader::Kind::Cube);
            // The texture being drawn into is passed over, since GL leaves reading and writing it
            // at once undefined. The search goes on and may end without a texture, for which
            // `SetUniforms` binds a blank.
            if (fits && slot->texture != target_) return {*tiling, &slot->texture};
        } else if (!property.IsTexture()) {
            if (const auto* number = std::get_if<float>(source)) return {Vec4(*number)};
            if (const auto* vector = std::get_if<Vec4>(source)) return {*vector};
            if (const auto* color = std::get_if<Color>(source)) return {ToLinear(*color)};
        }
    }
    return {*tiling};
}

void DrawContext::SetUniforms(const GpuProgram& program, const Shader& shader) {
    for (const GpuProgram::Uniform& uniform : program.Uniforms()) {
        const Shader::Property& property = shader.Properties()[uniform.property];
        const Value& value = values_[uniform.property];
        if (property.kind == Shader::Kind::Float) {
            glUniform1f(uniform.location, value.numbers.x);
        } else {
            glUniform4fv(property.IsTexture() ? uniform.tiling : uniform.location, 1, &value.numbers.x);
        }
        if (!property.IsTexture() || uniform.location < 0) continue;

        const Asset<Texture>& texture = value.texture ? *value.texture : Blank(property);
        const bool seenAslant = texture->settings.mipmaps && texture->settings.filter == TextureFilter::Linear;
        // The quality setting is a floor under the texture's own, and the card's limit caps both:
        // a texture's 2, a quality of 8 and a limit of 4 give 4.
        const int least = seenAslant && !texture->IsCube() ? Graphics::Get().GetQuality().anisotropy : 1;
        glActiveTexture(GL_TEXTURE0 + uniform.unit);
        textures_[texture].Bind(*texture, std::min(std::max(texture->settings.anisotropy, least), maxAnisotropy_));
    }
}

const Asset<Texture>& DrawContext::Blank(const Shader::Property& property) {
    // Keyed by kind and colour, so properties with equal blanks share one texture. It is held here
    // because the cache of twins only watches its sources weakly.
    Asset<Texture>& blank = blanks_[{property.kind, std::bit_cast<std::uint32_t>(property.blank)}];
    if (blank) return blank;
    if (property.kind == Shader::Kind::Cube) return blank = std::make_shared<Cubemap>(Bitmap(6, 1, property.blank));
    return blank = std::make_shared<Texture>(1, 1, property.blank, TextureSettings{.mipmaps = false});
}

DrawStats DrawContext::EndFrame() {
    meshes_.DropDead();
    textures_.DropDead();
    programs_.DropDead();
    return std::exchange(stats_, {});
}

}  // namespace marvek
