/*
 * Builds dormant object trees in two passes. Make turns each blueprint into an object with its
 * components and queues their JSON; Finish then preloads the resources which that JSON mentions
 * and reads the fields. References are resolved during the second pass, when all objects exist.
 * Objects and queue entries are tied to blueprints by pointer, so the blueprints must neither move
 * nor die before Finish returns.
 */
#include "engine/assets/tree_builder.h"

#include "engine/assets/blueprint.h"

namespace marvek {
namespace {

int ReadLayer(const Json& json) {
    // An unknown name becomes -1, so it fails in the same check as a number out of range.
    const int layer = json.IsString() ? Layer::FromName(json.AsString()).value_or(-1) : json.AsInt();
    if (layer < 0 || layer >= Layer::kCount) json.Fail(fmt::format("unknown layer {}", json.Dump()));
    return layer;
}

// A property that is absent leaves the object as it was, which is how the layer set beforehand by
// Make survives.
void ApplyProperties(Object& object, const Json& properties) {
    if (const Json* name = properties.Find("name")) object.SetName(name->AsString());
    if (const Json* tag = properties.Find("tag")) object.SetTag(tag->AsString());
    if (const Json* layer = properties.Find("layer")) object.SetLayer(ReadLayer(*layer));
    if (const Json* active = properties.Find("active")) object.SetActive(active->AsBool());
    if (const Json* position = properties.Find("position")) object.SetLocalPosition(position->AsVec3());
    if (const Json* rotation = properties.Find("rotation")) object.SetLocalEulerAngles(rotation->AsVec3());
    if (const Json* scale = properties.Find("scale")) {
        object.SetLocalScale(scale->IsNumber() ? Vec3(scale->AsFloat()) : scale->AsVec3());
    }
}

/// Makes all objects and components first and reads the fields afterwards, so that references may point forwards.
class TreeBuilder {
public:
    /// The blueprint must stay until `Finish`.
    void AddRoot(const Blueprint& blueprint) { roots_.push_back(Make(blueprint, Layer::kDefault)); }

    Scene::Trees Finish() {
        ResourceList resources;
        // All components are asked before anything is read, so the preload gets one batch and the
        // reads below can find their resources in the cache.
        for (const auto& [component, fields] : unread_) component->Type().Described().ListResources(*fields, resources);
        resources.PreloadAll();
        for (const auto& [component, fields] : unread_) {
            component->Type().Described().Read(component, *fields, BuildLinks(component->Owner(), *this));
        }
        return std::move(roots_);
    }

private:
    class BuildLinks final : public Links {
    public:
        BuildLinks(Object& origin, const TreeBuilder& builder) : Links(origin), builder_(builder) {}

    private:
        Ref<Object> FindFromTop(std::string_view path) const override {
            // "car/body/wheel" looks for "body/wheel" under the root "car"; without a slash the
            // whole path is the root's name. The first root of that name decides, and later ones
            // with the same name are not tried.
            const std::size_t slash = path.find('/');
            for (const auto& root : builder_.roots_) {
                if (root->Name() != path.substr(0, slash)) continue;
                return slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
            }
            return {};
        }

        // Climbs from the origin to the nearest object that is a root of the file in which the
        // reference was written. A reference inside a nested template thus stays within that
        // instance, even when the tree holds several. If no ancestor matches, the top of the tree
        // is used.
        Ref<Object> TemplateRoot(Object& origin, const Json& reference) const override {
            for (Ref<Object> object = origin; object; object = object->Parent()) {
                const auto& files = builder_.blueprints_.at(object.Pointer())->rootOf;
                if (std::ranges::count(files, reference.File())) return object;
            }
            return origin.Root();
        }

        const TreeBuilder& builder_;
    };

    std::unique_ptr<Object> Make(const Blueprint& blueprint, int parentLayer) {
        auto object = std::make_unique<Object>();
        blueprints_.emplace(object.get(), &blueprint);
        // The parent's layer comes first so that a "layer" property can override it. Children are
        // made later with the resulting layer: under a parent set to 8, a child without the
        // property gets 8 too.
        object->SetLayer(parentLayer);
        ApplyProperties(*object, blueprint.properties);
        for (const auto& [typeName, fields] : blueprint.components.Members()) {
            const ComponentType* type = ComponentType::Find(typeName);
            if (!type || type->Abstract()) fields.Fail(fmt::format("unknown component \"{}\"", typeName));
            // An array makes one component of the type per item; any other value counts as a
            // single item.
            for (const Json& one : fields.IsArray() ? std::span(fields.Items()) : std::span(&fields, 1)) {
                unread_.emplace_back(&object->Add(*type), &one);
            }
        }
        for (const Blueprint& child : blueprint.children) object->AddDormantChild(Make(child, object->Layer()));
        return object;
    }

    Scene::Trees roots_;
    std::unordered_map<const Object*, const Blueprint*> blueprints_;
    std::vector<std::pair<Component*, const Json*>> unread_;
};

}  // namespace

std::unique_ptr<Object> BuildTree(Json description) {
    const Blueprint blueprint = Blueprint::Read(std::move(description));
    TreeBuilder builder;
    builder.AddRoot(blueprint);
    return std::move(builder.Finish().front());
}

Scene::Trees BuildSceneTrees(Json scene) {
    scene.AllowOnly({"objects"});
    scene.At("objects");
    std::vector<Blueprint> roots;
    for (Json& object : scene["objects"].Items()) {
        const bool unpack = object.Take("unpack").value_or(false).AsBool();
        Blueprint blueprint = Blueprint::Read(std::move(object));
        if (unpack) {
            // Only the children go on: an object with three children adds three roots, and its own
            // properties and components are dropped.
            std::ranges::move(blueprint.children, std::back_inserter(roots));
        } else {
            roots.push_back(std::move(blueprint));
        }
    }
    // Adding starts only when the list of roots is complete, since a growing vector would move
    // blueprints that the builder points to.
    TreeBuilder builder;
    for (const Blueprint& root : roots) builder.AddRoot(root);
    return builder.Finish();
}

}  // namespace marvek
