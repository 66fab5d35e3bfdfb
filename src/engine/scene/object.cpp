/*
 * Keeps an object's place in the hierarchy, its identity and its components in step with the
 * scene. Setters work on dormant objects too, but lookups by name and tag, activity and component
 * states are updated through the scene once there is one. Moves go through Detach and Attach,
 * which pass ownership on and keep the count of move watchers right in every ancestor. Changes to
 * the layer, parent or order are then sent to the components.
 */
#include "engine/scene/object.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"

namespace marvek {

Object::Object(std::string name) : name_(std::move(name)) {}

// Defined here because the header only declares Component, and destroying the component list needs
// the complete type.
Object::~Object() = default;

void Object::SetName(std::string name) {
    // The scene's index holds active objects under their current name, so the entry must go before
    // the name changes and return after it.
    if (active_) scene_->byName_.Remove(name_, *this);
    name_ = std::move(name);
    if (active_) scene_->byName_.Add(name_, *this);
}

void Object::SetTag(std::string tag) {
    if (active_) scene_->byTag_.Remove(tag_, *this);
    tag_ = std::move(tag);
    if (active_) scene_->byTag_.Add(tag_, *this);
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer >= Layer::kCount) ThrowBadIndex(layer, Layer::kCount);
    // The exchange gives the old layer, so setting the same one again sends nothing, and callbacks
    // already see the new one.
    if (std::exchange(layer_, layer) != layer) Send(*this, "OnLayerChanged", &Component::OnLayerChanged);
}

std::string Object::Path() const {
    return Parent() ? parent_->Path() + "/" + name_ : name_;
}

void Object::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active && scene_) scene_->RefreshActivity(*this);
}

Ref<Object> Object::Parent() const {
    // The scene's hidden top object is never shown as a parent, so paths and Root end below it.
    return parent_ && !parent_->IsSceneTop() ? parent_ : nullptr;
}

Object& Object::Root() {
    return Parent() ? parent_->Root() : *this;
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
    if (dying_) return;
    if (!scene_ || (parent && !parent->scene_)) throw std::logic_error("a dormant object cannot change its place");
    // IsWithin is true for the object itself as well, so this also refuses an object as its own
    // parent.
    if (parent && parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot be its own ancestor");
    Object& target = parent ? *parent : scene_->top_;
    if (&target == parent_) return;

    if (keep == Keep::WorldPose) {
        // Done before Detach, while the world pose still comes from the old parent. The fields are
        // written directly, so the cached pose is still the old one when WorldScale reads it
        // below.
        local_ = {target.PointToLocal(Position()), Inverse(target.Rotation()) * Rotation()};
        const Vec3 scale = WorldScale() / target.WorldScale();
        // A target scale of zero gives no finite quotient, and the old local scale then stays.
        // Otherwise a world scale of 2 under a target of 4 becomes 0.5.
        if (IsFinite(scale)) localScale_ = scale;
    }
    target.Attach(Detach());
    InvalidateWorld(*this);
    // The objects are listed first, because the callbacks may change the hierarchy and
    // ForEachInTree does not allow that during its walk.
    std::vector<Object*> moved;
    ForEachInTree([&moved](Object& object) { moved.push_back(&object); });
    for (Object* object : moved) Send(*object, "OnParentChanged", &Component::OnParentChanged);
    // The new parent may be switched on where the old one was not, or the other way round.
    if (scene_) scene_->RefreshActivity(*this);
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

Object& Object::Child(int index) const {
    return *At(children_, index);
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    return children;
}

Ref<Object> Object::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const auto& child : children_) {
        if (child->name_ != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child.get();
        // Siblings may share a name: if the first "Cameras" has no "CarCam", the search goes on to
        // the next "Cameras".
        if (const Ref<Object> found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return {};
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    // From the back, because the newest objects are the likeliest to go.
    int index = parent_->ChildCount() - 1;
    while (parent_->children_[index].get() != this) --index;
    return index;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Moving the pointer out leaves a null slot, which the erase removes. The index therefore
    // counts without this object: in A, B, C, moving A to 1 gives B, A, C, and to 5 gives B, C, A.
    auto self = std::move(siblings[SiblingIndex()]);
    std::erase(siblings, nullptr);
    siblings.insert(siblings.begin() + Clamp(index, 0, Count(siblings)), std::move(self));
    Send(*this, "OnReordered", &Component::OnReordered);
}

Component& Object::Add(const std::type_info& type) {
    return Add(ComponentType::Of(type));
}

Component& Object::Add(const ComponentType& type) {
    if (dying_) throw std::logic_error("cannot add " + type.Name() + " to the destroyed " + name_);
    Component& component = *components_.emplace_back(type.Create());
    // Owner and type must be set before the scene gets the component, as callbacks may run before
    // this returns.
    component.owner_ = this;
    component.type_ = &type;
    // Counted on dormant objects too, so that Attach can add the whole tree's count to a new
    // parent.
    if (type.Has(Callback::Moved)) CountMoveWatchers(+1);
    if (scene_) {
        scene_->Enlist(component);
        scene_->RefreshState(component);
    }
    return component;
}

Component& Object::ComponentAt(int index) const {
    return *At(components_, index);
}

Object& Object::AddDormantChild(std::unique_ptr<Object> child) {
    // Objects in a scene change places through SetParent, which also sends callbacks and refreshes
    // activity.
    if (scene_ || child->scene_) throw std::logic_error("only dormant objects are joined this way");
    Object& added = Attach(std::move(child));
    added.InvalidateWorld(added);
    return added;
}

Object& Object::Attach(std::unique_ptr<Object> child) {
    child->parent_ = this;
    CountMoveWatchers(child->moveWatchers_);
    return *children_.emplace_back(std::move(child));
}

// Needs a parent. The caller must keep the returned pointer, which now owns the object. A tree
// with 3 watchers takes 3 from the old parent and everything above it, and Attach adds 3 along the
// new chain.
std::unique_ptr<Object> Object::Detach() {
    const auto place = parent_->children_.begin() + SiblingIndex();
    std::unique_ptr<Object> self = std::move(*place);
    parent_->children_.erase(place);
    std::exchange(parent_, nullptr)->CountMoveWatchers(-moveWatchers_);
    return self;
}

void Object::CountMoveWatchers(int change) {
    for (Object* object = this; object && change != 0; object = object->parent_) object->moveWatchers_ += change;
}

}  // namespace marvek
