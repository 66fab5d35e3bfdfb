/*
 * Places a few coloured quads, changes one camera setting at a time, and reads the picture at
 * chosen points. Seen and PixelOf look at a world position, PixelAt at a fraction of the picture.
 * The last two tests draw nothing: they advance frames and follow the visibility calls that
 * components receive.
 */
#include "engine/scene/describe.h"
#include "render_test.h"

namespace marvek {
namespace {

class ViewWatcher : public Component {
public:
    // One sign for each call, in order, so that missing, doubled and swapped calls all show in a
    // single comparison.
    std::string heard;

    void OnBecameVisible() override { heard += '+'; }
    void OnBecameInvisible() override { heard += '-'; }
};

COMPONENT(ViewWatcher) {}

/// Is on only while its renderer is in view.
class ViewSwitch : public Component {
public:
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }
};

COMPONENT(ViewSwitch) {}

using CameraTest = RenderTest;

TEST_F(CameraTest, RightIsRightAndOnlyFrontsShowAlsoInMirrors) {
    Object& quad = Place("Quad", "Red", {4, 3, 0}, Vec3(2)).Owner();
    // Fractions count from the lower left, so 0.76 is right of and above the middle. Mirroring
    // changes x alone, to 1 - 0.76 = 0.24.
    EXPECT_TRUE(IsColor(PixelAt(game.Shot(), {0.76f, 0.76f}), "#FF0000"));
    camera.mirrored = true;
    EXPECT_TRUE(IsColor(PixelAt(game.Shot(), {0.24f, 0.76f}), "#FF0000"));
    // The negative scale and the mirrored camera each reverse the winding. Together they cancel,
    // and the front must still show.
    quad.SetLocalScale({-2, 2, 2});
    EXPECT_TRUE(IsColor(Seen({4, 3, 0}), "#FF0000"));
    // Now the back faces the camera, and backs are not drawn.
    quad.SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(IsColor(Seen({4, 3, 0}), "#000000"));
}

TEST_F(CameraTest, ConversionsAgreeWithThePictureAndUndoEachOther) {
    const Vec3 point(2, 1, 1);
    Place("Sphere", "Red", point, Vec3(0.7f));
    camera.Owner().SetEulerAngles({5, 10, 20});
    // The viewport is off centre and does not fill the screen, so a conversion that ignored its
    // offset or size would miss the point.
    camera.viewport = {{0.25f, 0.1f}, {0.7f, 0.8f}};
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        EXPECT_TRUE(IsColor(Seen(point), "#FF0000"));
        const Vec3 onScreen = camera.WorldToScreen(point);
        // The third component of onScreen carries the depth; without it the way back to a single
        // point would be undefined. The ray below gets no depth, and so is followed for the known
        // distance.
        EXPECT_TRUE(Near(camera.ScreenToWorld(onScreen), point));
        const Ray ray = camera.ScreenPointToRay(Vec2(onScreen));
        EXPECT_TRUE(Near(ray.At(Distance(ray.origin, point)), point, 1e-3f));
    }
}

TEST_F(CameraTest, LayersAreCulledByMaskAndByDistance) {
    Place("Quad", "Red", {-2, 0, 0});
    Place("Quad", "Green", {2, 0, 0}).Owner().SetLayer(Layer::kTrees);
    // The quad's distance lies between 11 and 9, so the two limits show and hide it. The red one
    // is just as far away on the other side, and its layer has no limit.
    camera.layerCullDistances[Layer::kTrees] = 11;
    EXPECT_TRUE(IsColor(Seen({2, 0, 0}), "#00FF00"));
    camera.layerCullDistances[Layer::kTrees] = 9;
    EXPECT_TRUE(IsColor(Seen({2, 0, 0}), "#000000"));
    EXPECT_TRUE(IsColor(Seen({-2, 0, 0}), "#FF0000"));
    // The red quad goes by the mask and the green one is still beyond its distance, so nothing is
    // left to draw.
    camera.cullingMask = ~MaskOf(Layer::kDefault);
    EXPECT_EQ(Drawn().drawCalls, 0);
}

TEST_F(CameraTest, CamerasStackByDepthWithinTheirViewports) {
    Place("Quad", "Red", {}, Vec3(100));
    Place("Quad", "Green", {0, 0, 5}, Vec3(6)).Owner().SetLayer(Layer::kUI);
    // Mask 32 is bit 5, the layer of the green quad. That quad lies behind the red one and is
    // uncovered because this camera clears the depth. The colours stay, so red remains around it.
    Camera& inset = *Spawn(R"({"position": [0, 0, -10], "components": {"Camera": {"depth": 1, "clear": "Depth",
        "cullingMask": 32, "viewport": [0.5, 0.5, 0.5, 0.5], "backgroundColor": "#0000FF"}}})")
                         .Get<Camera>();
    // The layering must come out the same at low, middle and high quality.
    for (const int level : {0, 3, 6}) {
        graphics.SetQualityLevel(level);
        const Bitmap screen = game.Shot();
        EXPECT_TRUE(IsColor(PixelAt(screen, {0.75f, 0.75f}), "#00FF00")) << level;
        EXPECT_TRUE(IsColor(PixelAt(screen, {0.95f, 0.95f}), "#FF0000")) << level;
    }
    // Clearing the colour as well replaces the red inside the viewport with blue, but must not
    // touch what lies outside it.
    inset.clear = CameraClear::Color;
    EXPECT_TRUE(IsColor(PixelAt(game.Shot(), {0.95f, 0.95f}), "#0000FF"));
    EXPECT_TRUE(IsColor(PixelAt(game.Shot(), {0.4f, 0.95f}), "#FF0000"));
    // Drawn first now, the inset is painted over by the main camera.
    inset.depth = -1;
    EXPECT_TRUE(IsColor(PixelAt(game.Shot(), {0.75f, 0.75f}), "#FF0000"));
}

TEST_F(CameraTest, ARenderTextureShowsAnotherCamerasPictureInTheSameFrame) {
    Camera& filming = *Spawn(R"({"position": [500, 0, -10],
        "components": {"Camera": {"depth": 5, "backgroundColor": "#336699"}}})")
                           .Get<Camera>();
    // The depth of 5 would put this camera after the main one. With a texture as target it has to
    // be drawn earlier, or the monitor would lack the picture in the first shot.
    filming.targetTexture = std::make_shared<RenderTexture>(32, 32);
    Place("Quad", "Red", {503, 3, 0}, Vec3(4)).OwnMaterial()->SetMainColor({0.8f, 0.4f, 0.2f});
    const Asset<Material> monitor = Material::Create("Unlit");
    monitor->SetMainTexture(filming.targetTexture);
    Place("Quad", monitor, {}, Vec3(8));

    const Bitmap screen = game.Shot();
    // 0.8, 0.4 and 0.2 of 255 are CC, 66 and 33. They must pass through the texture and the second
    // camera unchanged, and the right way up.
    EXPECT_TRUE(IsColor(PixelOf(screen, {2, 2, 0}), "#CC6633"));
    EXPECT_TRUE(IsColor(PixelOf(screen, {2, -2, 0}), "#336699"));
    EXPECT_TRUE(IsColor(PixelAt(graphics.ReadTexture(filming.targetTexture), {0.75f, 0.75f}), "#CC6633"));
}

TEST_F(CameraTest, VisibilityAdvancesWithoutDrawing) {
    MeshRenderer& renderer = Place("Cube", "Red");
    const ViewWatcher& watcher = renderer.Owner().Add<ViewWatcher>();
    game.Wait(0.1);
    EXPECT_TRUE(renderer.IsVisible());
    camera.Owner().SetEulerAngles({0, 180, 0});
    game.Wait(0.1);
    EXPECT_FALSE(renderer.IsVisible());
    // The camera looks backwards by now, so this brings the cube into view again. Disabling the
    // renderer then counts as leaving it.
    renderer.Owner().SetPosition({0, 0, -20});
    game.Frame();
    renderer.SetEnabled(false);
    game.Frame();
    EXPECT_EQ(watcher.heard, "+-+-");
    // The visibility came from frames alone; nothing so far has needed a graphics context.
    EXPECT_FALSE(Display::Get().HasContext());
}

TEST_F(CameraTest, AComponentThatIsSwitchedOffStillHearsOfTheView) {
    MeshRenderer& renderer = Place("Cube", "Red");
    ViewSwitch& view = renderer.Owner().Add<ViewSwitch>();
    // Switched off before the first frame, the component can come on only if the call reaches it
    // while disabled.
    view.SetEnabled(false);
    game.Frame();
    EXPECT_TRUE(view.Enabled()) << "it came into view while off";
    camera.Owner().SetEulerAngles({0, 180, 0});
    game.Frame();
    EXPECT_FALSE(view.Enabled());
    // The camera looks at the cube again, so the inactive object is the one reason left for the
    // call not to come.
    camera.Owner().SetEulerAngles({0, 0, 0});
    renderer.Owner().SetActive(false);
    game.Frame();
    EXPECT_FALSE(view.Enabled()) << "not on an inactive object";
}

}  // namespace
}  // namespace marvek
