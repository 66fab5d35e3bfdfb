/*
 * Builds a GL program from a shader's one source, which is compiled once for each stage behind
 * macros that spell out the `Variant`. After linking, `FindUniforms` records where the properties
 * in use are found and gives their textures fixed units, so that a draw has only to set values and
 * bind textures. If linking fails, the messages are reported and `usable_` is false.
 */
#include "engine/render/gl/gpu_program.h"

#include "engine/core/text.h"

namespace marvek {
namespace {

// GL ES gives fragment shaders no default precision for floats or shadow samplers, so without this
// each shader would have to declare its own.
constexpr std::string_view kPrecision =
    "precision highp float; precision highp int;\n"
    "precision mediump sampler2D; precision mediump samplerCube; precision highp sampler2DShadow;\n";

std::string Macros(const Shader& shader, const Variant& variant) {
    std::string macros = fmt::format("#define BLEND_{}\n#define LOCAL_LIGHTS {}\n", ToUpper(EnumName(variant.blend)),
                                     variant.localLights);
    const std::pair<bool, std::string_view> flags[] = {
        {variant.shadowPass, "SHADOW_PASS"}, {variant.shadows, "SHADOWS"},      {variant.skybox, "SKYBOX"},
        {variant.twoSided, "TWO_SIDED"},     {variant.toTexture, "TO_TEXTURE"}, {variant.skinned, "SKINNED"},
    };
    for (const auto& [on, macro] : flags) {
        if (on) macros += fmt::format("#define {}\n", macro);
    }
    for (std::size_t i = 0; i < shader.Properties().size(); ++i) {
        // `switches` of 5, binary 101, defines the macros of properties 0 and 2. For a property
        // named "_Cube" the macro is HAS_Cube.
        if (variant.switches >> i & 1) macros += fmt::format("#define HAS{}\n", shader.Properties()[i].id.Name());
    }
    return macros;
}

std::string InfoLog(GLuint name, decltype(glGetShaderInfoLog) read) {
    char log[2048] = {};
    read(name, sizeof(log), nullptr, log);
    return log;
}

/// Returns the compiler's messages.
std::string AttachStage(GLuint program, GLenum stage, std::string_view body) {
    const std::string source = fmt::format("#version 300 es\n#define {}\n{}{}",
                                           stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", kPrecision, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    std::string log = InfoLog(shader, glGetShaderInfoLog);
    // Only marks the shader for deletion: GL keeps it while it is attached to the program.
    glDeleteShader(shader);
    return log;
}

}  // namespace

GpuProgram::GpuProgram(const Shader& shader, const Variant& variant) : name_(glCreateProgram()) {
    const std::string body = Macros(shader, variant) + shader.Source();
    std::string log = AttachStage(name_, GL_VERTEX_SHADER, body);
    log += AttachStage(name_, GL_FRAGMENT_SHADER, body);
    glLinkProgram(name_);

    // A stage that failed to compile makes the link fail too, so this one status covers both.
    GLint linked = 0;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    usable_ = linked;
    if (usable_) {
        FindUniforms(shader);
        return;
    }
    log += InfoLog(name_, glGetProgramInfoLog);
    for (int number = 0; const std::string& file : shader.Files()) log += fmt::format("\n{} is {}", number++, file);
    ReportFault(fmt::format("the shader {} does not compile:\n{}", shader.Files().front(), log));
}

void GpuProgram::FindUniforms(const Shader& shader) {
    const auto locate = [this](const std::string& name) { return glGetUniformLocation(name_, name.c_str()); };
    // The `glUniform1i` calls below act on the program in use.
    glUseProgram(name_);
    const GLuint block = glGetUniformBlockIndex(name_, "View");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(name_, block, kViewBlock);
    glUniform1i(locate("uShadowMap"), kShadowUnit);
    lights_ = locate("uLights");
    joints_ = locate("uJoints");

    GLint unit = kShadowUnit;
    for (std::size_t i = 0; i < shader.Properties().size(); ++i) {
        const Shader::Property& property = shader.Properties()[i];
        Uniform uniform{i, locate(property.id.Name()), locate(property.id.Name() + "_ST"), 0};
        // Units count on from the shadow map's, and only for textures that the program reads. No
        // two samplers share one, since GL refuses to draw when samplers of different types do.
        if (uniform.location >= 0 && property.IsTexture()) glUniform1i(uniform.location, uniform.unit = ++unit);
        if (uniform.location >= 0 || uniform.tiling >= 0) uniforms_.push_back(uniform);
    }
}

}  // namespace marvek
