/*
 * Turns a shader file into one GLSL text together with the property table and render state that
 * its directives declare. `Append` copies a file line by line, while `AppendDirective` takes the
 * engine's own directives out and calls `Append` again for an include. They share `source_`,
 * `files_`, `properties_` and `state_`, so the order of the lines matters: a later label or
 * default replaces an earlier one. Which properties pick variants is worked out last, when the
 * whole text is together.
 */
#include "engine/render/shader.h"

#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr std::string_view kFolder = "Shaders/";

struct KindInfo {
    std::string_view word;
    Shader::Kind kind;
    std::string_view declaration;
};

// `{0}` becomes the property's name, so a texture "_MainTex" declares both `_MainTex` and
// `_MainTex_ST`. These are format strings: a literal brace would have to be doubled.
constexpr KindInfo kKinds[] = {
    {"float", Shader::Kind::Float, "uniform float {0};"},
    {"color", Shader::Kind::Color, "uniform vec4 {0};"},
    {"vector", Shader::Kind::Vector, "uniform vec4 {0};"},
    {"texture", Shader::Kind::Texture, "uniform sampler2D {0}; uniform vec4 {0}_ST;"},
    {"cube", Shader::Kind::Cube, "uniform samplerCube {0};"},
};

/// Takes `text` up to the first of `ends`, and that character too.
std::string_view TakeUntil(std::string_view& text, std::string_view ends) {
    const std::string_view taken = text.substr(0, text.find_first_of(ends));
    // Without a hit `taken` is the whole text, and the minimum keeps the extra character from
    // reaching past the end.
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::string_view TakeWord(std::string_view& text) {
    // Text that is all blanks becomes empty and gives an empty word, which `AddProperty` reports
    // as a missing name.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    return TakeUntil(text, " \t\r");
}

Color32 BlankTexel(const Json& json) {
    if (json.AsString() == "white") return {255, 255, 255, 255};
    if (json.AsString() == "black") return {0, 0, 0, 255};
    if (json.AsString() == "clear") return {0, 0, 0, 0};
    return ToColor32(json.AsColor());
}

}  // namespace

int RenderState::Queue() const {
    if (queue) return *queue;
    // With no queue set, Cutout gives 2450, Opaque 2000 and the blends that are not solid 3000.
    if (!Solid()) return RenderQueue::kBlended;
    return blend == Blend::Cutout ? RenderQueue::kCutout : RenderQueue::kOpaque;
}

Asset<Shader> Shader::FromFile(const ResourceFile& file) {
    auto shader = std::make_shared<Shader>();
    // "Shaders/Water" is named "Water". This must come before `Append`, where a `#label` may
    // replace the name.
    shader->name = file.path.substr(file.path.starts_with(kFolder) ? kFolder.size() : 0);
    shader->Append(file);
    for (Property& property : shader->properties_) {
        // For "_MainTex" this looks for "HAS_MainTex". It waits for the complete source, so that a
        // use in an included file or ahead of the declaration counts.
        property.switches = shader->source_.find("HAS" + property.id.Name()) != std::string::npos;
    }
    return shader;
}

Asset<Shader> Shader::Find(std::string_view name) {
    // A path wins over a label. Labels stand inside the files, so looking for one goes through the
    // whole folder.
    if (Asset<Shader> shader = TryLoad<Shader>(std::string(kFolder).append(name))) return shader;
    for (const Asset<Shader>& shader : LoadAll<Shader>("Shaders")) {
        if (shader->name == name) return shader;
    }
    return nullptr;
}

const Shader::Property* Shader::FindProperty(PropertyId id) const {
    const auto found = std::ranges::find(properties_, id, &Property::id);
    return found == properties_.end() ? nullptr : &*found;
}

void Shader::Append(const ResourceFile& file) {
    // A file goes in once. Its name is listed before its lines are read, which also ends includes
    // that run in a circle.
    if (std::ranges::count(files_, file.name) > 0) return;
    const std::size_t fileNumber = files_.size();
    files_.push_back(file.name);
    source_ += fmt::format("#line 1 {}\n", fileNumber);

    std::string_view rest = file.bytes;
    for (int number = 1; !rest.empty(); ++number) {
        const std::string_view line = TakeUntil(rest, "\n");
        if (line.starts_with('#') && AppendDirective(line, fmt::format("{}:{}", file.name, number))) {
            source_ += fmt::format("\n#line {} {}\n", number + 1, fileNumber);
        } else {
            source_.append(line).push_back('\n');
        }
    }
}

/// False for a directive of GLSL's own.
bool Shader::AppendDirective(std::string_view line, const std::string& place) {
    const std::string_view directive = TakeWord(line);
    if (directive == "#include") {
        const Json path = Json::Parse(line, place);
        const auto file = Resources::Get().Open(std::string(kFolder) + path.AsString(), kSuffix);
        if (!file) path.Fail(fmt::format("there is no shader file {}", path.Dump()));
        Append(*file);
    } else if (directive == "#property") {
        AddProperty(line, place);
    } else if (directive == "#state") {
        ReadValue(state_, Json::Parse(line, place));
    } else if (directive == "#label") {
        name = Json::Parse(line, place).AsString();
    } else {
        return false;
    }
    return true;
}

void Shader::AddProperty(std::string_view declaration, const std::string& place) {
    // The two calls of `TakeWord` eat the declaration from the front: "float _Gloss 0.5" gives the
    // kind, then the name, and leaves "0.5" to be parsed as the default.
    const auto info = std::ranges::find(kKinds, TakeWord(declaration), &KindInfo::word);
    const std::string_view propertyName = TakeWord(declaration);
    if (info == std::end(kKinds) || propertyName.empty()) {
        throw DataError(place + ": write #property float|color|vector|texture|cube NAME DEFAULT");
    }

    const Json initial = Json::Parse(declaration, place);
    Property property{propertyName, info->kind, TextureSlot()};
    if (property.IsTexture()) {
        // A texture's default is the colour that an unset one reads as; `initial` stays an empty
        // slot.
        property.blank = BlankTexel(initial);
    } else {
        property.initial = property.Read(initial);
    }

    // Declaring one again, after an include, gives it another default.
    if (const Property* known = FindProperty(property.id)) {
        // The uniform is already in `source_` and is not written again, so its type has to stay
        // the same.
        if (known->kind != property.kind) throw DataError(place + ": the property is of another kind already");
        const_cast<Property&>(*known) = property;
    } else {
        if (properties_.size() == kMostProperties) throw DataError(place + ": too many properties");
        properties_.push_back(property);
        source_ += fmt::format(fmt::runtime(info->declaration), propertyName);
    }
}

PropertyValue Shader::Property::Read(const Json& json) const {
    if (kind == Kind::Float) return json.AsFloat();
    if (kind == Kind::Color) return json.AsColor();
    if (kind == Kind::Vector) return json.AsVec4();

    TextureSlot slot;
    if (json.IsObject()) {
        json.AllowOnly({"texture", "scale", "offset"});
        if (const Json* scale = json.Find("scale")) slot.scale = scale->AsVec2();
        if (const Json* offset = json.Find("offset")) slot.offset = offset->AsVec2();
    }
    const Json* path = json.IsObject() ? json.Find("texture") : &json;
    // A slot without a texture still carries the scale and offset that were read.
    if (!path || path->IsNull()) return slot;
    if (kind == Kind::Cube) {
        Asset<Cubemap> cube;
        ReadValue(cube, *path);
        slot.texture = cube;
    } else if (!(slot.texture = TryLoad<RenderTexture>(path->AsString()))) {
        // Reached when no render texture has this path.
        ReadValue(slot.texture, *path);
    }
    return slot;
}

RECORD(RenderState) {
    FIELDS(blend, cull, depthTest, depthWrite, depthBias, queue);
}

}  // namespace marvek
