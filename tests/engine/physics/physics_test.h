#pragma once

#include "engine/assets/mesh.h"
#include "engine/physics/contact.h"
#include "support/game_test.h"

namespace marvek {

class PhysicsTest : public GameTest {
protected:
    /// Runs frames of exactly one physics step.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) game.GetEngine().RunFrame(0.02);
    }

    static Object& Box(std::string name, const Vec3& position, const Vec3& size = Vec3(1), Ref<Object> parent = {}) {
        Object& object = CreateObject(std::move(name), parent);
        object.SetLocalPosition(position);
        object.Add<BoxCollider>().SetSize(size);
        return object;
    }

    /// Its top is at height 0.
    static Object& Floor() { return Box("Floor", {0, -0.5f, 0}, {1000, 1, 1000}); }

    /// A body that only the test acts on, and whose object shows the latest step.
    static Rigidbody& Floating(Object& object, float mass = 1) {
        Rigidbody& body = object.Add<Rigidbody>();
        body.SetMass(mass);
        body.useGravity = body.interpolate = false;
        body.angularDamping = 0;
        return body;
    }

    static Rigidbody& Falling(Object& object, float mass = 1) {
        Rigidbody& body = Floating(object, mass);
        body.useGravity = true;
        return body;
    }

    /// Level squares from the origin towards +x and +z, no two of which share a vertex.
    static Asset<Mesh> Tiles(int across, int along, float side) {
        auto mesh = std::make_shared<Mesh>();
        auto& indices = mesh->parts.emplace_back().indices;
        for (int tile = 0; tile < across * along; ++tile) {
            for (const int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(4 * tile + corner);
            for (int corner = 0; corner < 4; ++corner) {
                mesh->positions.push_back(Vec3(tile % across + corner / 2, 0, tile / across + corner % 2) * side);
            }
        }
        return mesh;
    }

    static Object& Ground(Asset<Mesh> mesh, const Vec3& position = {}, const Quat& rotation = {}) {
        Object& object = CreateObject("Ground");
        object.SetPose(position, rotation);
        object.Add<MeshCollider>().SetMesh(std::move(mesh));
        return object;
    }
};

}  // namespace marvek
