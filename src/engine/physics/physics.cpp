/*
 * Owns the physics world, sets it up from the "physics" document and passes the engine's calls on
 * to it. In a frame `BeginPhysics` comes first, then the steps, then `EndPhysics`.
 */
#include "engine/physics/physics.h"

#include "engine/physics/world/world.h"

namespace marvek {
namespace {

int ReadLayer(std::string_view name, const Json& place) {
    const std::optional<int> layer = Layer::FromName(name);
    // Relies on `Fail` not returning, since the line below reads the optional unchecked.
    if (!layer) place.Fail(fmt::format("unknown layer \"{}\"", name));
    return *layer;
}

/// A list of names, or "*" for all.
LayerMask ReadLayers(const Json& json) {
    // Tested before `Items`, as the "*" is a plain string and not a list.
    if (json == Json("*")) return kAllLayers;
    LayerMask layers = 0;
    for (const Json& name : json.Items()) layers |= MaskOf(ReadLayer(name.AsString(), name));
    return layers;
}

}  // namespace

Physics::Physics() : world_(std::make_unique<physics::World>()) {
    const Asset<Document> settings = Load<Document>("physics");
    settings->json.AllowOnly({"gravity", "ignore"});
    SetGravity(settings->json.At("gravity").AsVec3());
    for (const auto& [name, others] : settings->json.At("ignore").Members()) {
        const int layer = ReadLayer(name, others);
        const LayerMask ignored = ReadLayers(others);
        for (int other = 0; other < Layer::kCount; ++other) {
            // Only ever switches pairs off; those that the settings do not name stay as the world
            // has them.
            if (ignored & MaskOf(other)) SetLayersCollide(layer, other, false);
        }
    }
}

Physics::~Physics() = default;

Vec3 Physics::Gravity() const {
    return world_->gravity;
}

void Physics::SetGravity(const Vec3& gravity) {
    // A refused value leaves the old gravity in force.
    if (!IsFinite(gravity)) return ReportFault("gravity must be finite");
    world_->gravity = gravity;
}

bool Physics::LayersCollide(int a, int b) const {
    return world_->LayersCollide(a, b);
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    world_->SetLayersCollide(a, b, collide);
}

void Physics::BeginPhysics() {
    // The full blend, in place of the partial one that the last `EndPhysics` may have shown.
    world_->Show(1);
}

void Physics::StepPhysics() {
    world_->Step();
}

void Physics::EndPhysics(float blend) {
    world_->Show(blend);
}

}  // namespace marvek
