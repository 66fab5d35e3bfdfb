#pragma once

#include "engine/physics/contact.h"
#include "engine/render/mesh_renderer.h"

namespace marvek {

/// Dents a car's meshes around the points of a hard collision, and lets them spring back on request. A mesh is shared
/// with other cars of the model until its first dent.
class CarDamage : public Component {
public:
    Ref<MeshCollider> meshCollider;     ///< dented too, if set
    float deformNoise = 0.005f;         ///< m
    float deformRadius = 0.5f;          ///< about a contact point, in the mesh's space
    float maxDeform = 0.5f;             ///< m; no limit at 0 or less
    float minForce = 5;                 ///< the least speed along the contact's normal that dents, m/s
    float multiplier = 0.1f;            ///< dm of depth for each m/s
    float YforceDamp = 1;               ///< 0..1: how much a blow from above or below is weakened
    float bounceBackSpeed = 2;          ///< 1/s
    float bounceBackSleepCap = 0.002f;  ///< a vertex this near its place counts as restored, m

    bool repair = false;  ///< a request, cleared once it is met
    bool sleep = true;    ///< there is no dent

    void OnStart() override;
    void OnFrame() override;
    void OnContactBegin(const Contact& contact) override;

private:
    /// One of the car's visible meshes.
    struct Panel {
        Ref<MeshRenderer> renderer;
        Asset<Mesh> original;
        Asset<Mesh> dented;  ///< null while it is whole

        /// False once the part is gone, or has been given another mesh.
        bool Fitted() const { return renderer && renderer->SharedMesh() == (dented ? dented : original); }
    };

    /// A collision in a mesh's space.
    struct Blow {
        std::vector<Vec3> points;
        Vec3 push;  ///< of a vertex at one of the points, m
    };

    void AlignWithBody();
    Blow BlowOn(const Object& part, const Contact& contact, const Vec3& push) const;
    bool Reaches(const Blow& blow, const Mesh& mesh) const;
    void Dent(Mesh& mesh, const Mesh& original, const Blow& blow) const;
    void DentPanel(Panel& panel, const Blow& blow) const;
    void DentCollider(const Blow& blow);
    void SetColliderMesh(Asset<Mesh> mesh);

    /// True when the panel is whole.
    bool SpringBack(Panel& panel) const;

    std::vector<Panel> meshFilters_;
    Asset<Mesh> colliderVerts_;  ///< the collider's undamaged mesh
    int wheelLayer_ = Layer::kWheel;

    // From the car's axes to those of a body model that was made facing backwards or lying on its back.
    float sign_ = 1;
    Quat rot_;
};

}  // namespace marvek
