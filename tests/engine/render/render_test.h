/*
 * Gives rendering tests a scene they can fill in one line per object and read back as pixels.
 * Place puts a shape with a material into the scene, Seen and Drawn render it, and the references
 * to graphics, environment and camera change what the next shot shows. Nothing is cached between
 * shots.
 */
#pragma once

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "support/game_test.h"
#include "support/pixels.h"

namespace marvek {

/// A small screen, a main camera 10 m before the origin on a black background, and a few materials.
class RenderTest : public GameTest {
protected:
    // Red and Green are unlit and show their exact colour in any light; Grey responds to light.
    // Green takes its shader from Red.
    RenderTest() : GameTest({.width = 160, .height = 120}) {
        AddFile("Red.material.json", R"({"shader": "Unlit", "_Color": "#FF0000"})");
        AddFile("Green.material.json", R"({"base": "Red", "_Color": "#00FF00"})");
        AddFile("Grey.material.json", R"({"shader": "Lit", "_Color": "#808080"})");
    }

    /// A renderer of one of the plain shapes.
    static MeshRenderer& Place(std::string_view shape, Asset<Material> material, const Vec3& position = {},
                               const Vec3& scale = Vec3(1)) {
        Object& object = CreateObject(std::string(shape));
        object.SetPosition(position);
        object.SetLocalScale(scale);
        MeshRenderer& renderer = object.Add<MeshRenderer>();
        renderer.SetSharedMesh(Load<Mesh>(fmt::format("Meshes/{}", shape)));
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    static MeshRenderer& Place(std::string_view shape, std::string_view material, const Vec3& position = {},
                               const Vec3& scale = Vec3(1)) {
        return Place(shape, Load<Material>(material), position, scale);
    }

    /// Draws, and gives the pixel that shows `point`.
    Color32 Seen(const Vec3& point = {}) { return PixelOf(game.Shot(), point); }

    // Takes a shot first, so that the statistics describe the scene as it is now.
    DrawStats Drawn() {
        game.Shot();
        return graphics.Stats();
    }

    // Members are set up in this order, before the constructor's body adds the material files. The
    // environment needs graphics first, and the camera is an object in the scene, so its reference
    // must not be used after another scene is loaded.
    Graphics& graphics = Graphics::Get();
    Environment& environment = graphics.environment;
    Camera& camera = *Spawn(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
                               "components": {"Camera": {"backgroundColor": "#000000"}}})")
                          .Get<Camera>();
};

}  // namespace marvek
