#pragma once

#include "engine/render/property.h"

namespace marvek {

/// What is in a lower queue is drawn first. Above `kLastOpaque` things are drawn from far to near, after the sky box.
namespace RenderQueue {

inline constexpr int kBackground = 1000;
inline constexpr int kOpaque = 2000;
inline constexpr int kCutout = 2450;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kBlended = 3000;
inline constexpr int kOverlay = 4000;

}  // namespace RenderQueue

enum class Blend {
    Opaque,
    Cutout,         ///< opaque where alpha reaches "_Cutoff", absent elsewhere
    Alpha,          ///< fades as a whole
    Premultiplied,  ///< glass: what lies behind shows through, while reflections keep their strength
    Additive,
    Multiply,
};

/// The side of a triangle that is left out.
enum class Cull { Back, Front, Off };

/// How a surface is laid over the picture. A shader gives the defaults and a material may change them.
struct RenderState {
    Blend blend = Blend::Opaque;
    Cull cull = Cull::Back;
    bool depthTest = true;
    std::optional<bool> depthWrite;  ///< unless set: on for opaque and cut-out surfaces
    float depthBias = 0;             ///< 1 or more pulls a decal in front of the surface that it lies on
    std::optional<int> queue;        ///< unless set: by `blend`

    bool Solid() const { return blend == Blend::Opaque || blend == Blend::Cutout; }
    int Queue() const;

    static void Describe(Description<RenderState>& type);
};

/// A GLSL program with its properties; docs/content.md describes the file. It is compiled when it is first drawn.
///
/// Its `name` is a label that the game may change, for all materials that use it.
class Shader final : public Resource {
public:
    enum class Kind { Float, Color, Vector, Texture, Cube };

    struct Property {
        PropertyId id;
        Kind kind;
        PropertyValue initial;
        Color32 blank;          ///< what a texture reads as while none is set
        bool switches = false;  ///< the source asks whether it is set, so the answer picks a variant of the program

        bool IsTexture() const { return kind == Kind::Texture || kind == Kind::Cube; }

        /// A value of its kind, as a material file writes it.
        PropertyValue Read(const Json& json) const;
    };

    static constexpr std::size_t kMostProperties = 64;
    static constexpr std::string_view kSuffix = ".glsl";
    static Asset<Shader> FromFile(const ResourceFile& file);

    /// The shader in "Shaders/" with this path, or else with this label; null when there is none.
    static Asset<Shader> Find(std::string_view name);

    const std::vector<Property>& Properties() const { return properties_; }
    const Property* FindProperty(PropertyId id) const;
    const RenderState& State() const { return state_; }

    /// With includes and properties expanded, for both stages.
    const std::string& Source() const { return source_; }

    /// The files that it is made of. The compiler's messages name them by their place in this list.
    const std::vector<std::string>& Files() const { return files_; }

private:
    void Append(const ResourceFile& file);
    bool AppendDirective(std::string_view line, const std::string& place);
    void AddProperty(std::string_view declaration, const std::string& place);

    std::vector<Property> properties_;
    RenderState state_;
    std::string source_;
    std::vector<std::string> files_;
};

}  // namespace marvek
