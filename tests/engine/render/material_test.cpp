/*
 * Checks how materials reach the screen: draw order, blending, textures, where property values
 * come from, error messages and screen passes. Most tests put a material on a quad in front of the
 * fixture's camera, read a pixel, change the material and read again. Others compare loaded assets
 * directly, because materials and textures loaded by name are shared and edits to them have to be
 * undone when the scene changes.
 */
#include "render_test.h"

namespace marvek {
namespace {

using testing::HasSubstr;

class MaterialTest : public RenderTest {
protected:
    // Makes a new material per call, so blend and colour can be set without touching the shared
    // ones loaded from files.
    static Asset<Material> Tinted(Blend blend, const Color& color) {
        const Asset<Material> material = Material::Create("Unlit");
        material->state.blend = blend;
        material->SetMainColor(color);
        return material;
    }
};

TEST_F(MaterialTest, BlendedThingsAreDrawnFromFarToNearUnlessAQueueSaysOtherwise) {
    const Asset<Material> red = Tinted(Blend::Alpha, {1, 0, 0, 0.5f});
    Object& moved = Place("Quad", red, {0, 0, -1}).Owner();
    Place("Quad", Tinted(Blend::Alpha, {0, 0, 1, 0.5f}));
    // Blue is farther and goes first, leaving 0x80 on black; half red over it gives red 0x80 and
    // blue 0x40. These blends work on the encoded values, not on linear light.
    EXPECT_TRUE(IsColor(Seen(), "#800040"));
    moved.SetPosition({0, 0, 1});
    EXPECT_TRUE(IsColor(Seen(), "#400080"));
    // Red is still the farther one, but a higher queue draws it later and so on top, which
    // outranks the sorting by distance.
    red->SetQueue(RenderQueue::kBlended + 1);
    EXPECT_TRUE(IsColor(Seen(), "#800040"));
    Place("Quad", "Green", {0, 0, -2});
    EXPECT_TRUE(IsColor(Seen(), "#00FF00"));
}

TEST_F(MaterialTest, EachBlendLaysItsColourOverTheBackground) {
    camera.backgroundColor = {0.4f, 0.4f, 0.4f};
    MeshRenderer& quad = Place("Quad", "Red");
    // The background is 0x66, or 0.4. Opaque ignores its alpha of 0, and the cutout threshold lies
    // between 0.4 and 0.6. Premultiplied gives 0.5 + 0.4 * 0.5 = 0.7 in red and 0.2 elsewhere;
    // Additive gives 0.4 + 0.5 = 0.9 in red; Multiply keeps red at 0.4 and halves the rest to 0.2.
    const std::tuple<Blend, float, const char*> cases[] = {
        {Blend::Opaque, 0, "#FF0000"},      {Blend::Cutout, 0.4f, "#666666"},
        {Blend::Cutout, 0.6f, "#FF0000"},   {Blend::Premultiplied, 0.5f, "#B23333"},
        {Blend::Additive, 0.5f, "#E66666"}, {Blend::Multiply, 0.5f, "#663333"}};
    for (const auto& [blend, alpha, expected] : cases) {
        quad.SetSharedMaterial(Tinted(blend, {1, 0, 0, alpha}));
        EXPECT_TRUE(IsColor(Seen(), expected)) << EnumName(blend);
    }
}

TEST_F(MaterialTest, TexturesStandUprightTileAndShowEditsOnceApplied) {
    Bitmap picture(2, 2, {0, 0, 0, 255});
    // Just the upper right texel is coloured, so a picture that is flipped or mirrored would show
    // black at {1, 1, 0}.
    picture.Set(1, 1, {0x40, 0x80, 0xC0, 255});
    AddFile("Corner.png", picture.EncodePng());
    AddFile("Corner.texture.json", R"({"filter": "Point"})");
    AddFile("Corner.material.json", R"({"shader": "Unlit", "_MainTex": "Corner"})");
    const Asset<Material> material = Place("Quad", "Corner", {}, Vec3(8)).SharedMaterial();
    EXPECT_TRUE(IsColor(Seen({1, 1, 0}), "#4080C0", 1));
    // The quad spans -4 to 4, so x = -1 is u = 0.375; the offset makes it 0.875, inside the
    // coloured right column.
    material->SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_TRUE(IsColor(Seen({-1, 1, 0}), "#4080C0", 1));

    material->MainTexture()->EditPixels().Set(1, 1, {255, 255, 0, 255});
    // EditPixels changes the pixels in memory; Apply has to follow before a shot is expected to
    // show them.
    material->MainTexture()->Apply();
    EXPECT_TRUE(IsColor(Seen({-1, 1, 0}), "#FFFF00"));
}

TEST_F(MaterialTest, APropertyComesFromTheMaterialThenTheGlobalsThenTheShader) {
    AddFile("Shaders/Glow.glsl", R"(#include "Include/Common"
#label "Signs/Glow"
#property texture _Map "black"
#property float _Strength 1
#ifdef FRAGMENT
void main() { Output(texture(_Map, vUv) * _Strength); }
#endif)");
    const Asset<Material> material = Material::Create("Glow");
    // The label inside the source and the file's name lead to the same shader object.
    EXPECT_EQ(Shader::Find("Signs/Glow"), material->GetShader());
    EXPECT_EQ(material->GetFloat("_Strength"), 1);
    Place("Quad", material);
    EXPECT_TRUE(IsColor(Seen(), "#000000"));
    graphics.globals.SetTexture("_Map", std::make_shared<Texture>(1, 1, Color32{0, 255, 0, 255}));
    graphics.globals.SetFloat("_Strength", 0.5f);
    // The globals now replace the shader's black texture and its strength of 1. The shader's
    // output is linear, so 0.5 of green is encoded as 0xBC.
    EXPECT_TRUE(IsColor(Seen(), "#00BC00"));
    // The material's own value beats the global 0.5, while the texture still comes from the
    // globals.
    material->SetFloat("_Strength", 1);
    EXPECT_TRUE(IsColor(Seen(), "#00FF00"));
}

TEST_F(MaterialTest, ARendererCopiesOnceAndChangesToSharedThingsEndWithTheScene) {
    AddFile("Scenes/next.scene.json", R"({"objects": []})");
    AddFile("Dot.png", Bitmap(1, 1, {1, 2, 3, 255}).EncodePng());
    const Asset<Material> shared = Load<Material>("Red");
    MeshRenderer& renderer = Place("Quad", shared);
    renderer.OwnMaterial()->SetMainColor(kWhite);
    // The first call makes the renderer's copy and later calls return that same copy, so the
    // earlier white is kept and the shared material stays red.
    EXPECT_EQ(renderer.OwnMaterial(), renderer.OwnMaterial());
    EXPECT_EQ(shared->MainColor(), (Color{1, 0, 0}));

    const Asset<Texture> dot = Load<Texture>("Dot");
    dot->EditPixels().Set(0, 0, {});
    shared->SetMainColor(kBlack);
    shared->SetQueue(1);
    environment.fog = true;
    // Green is based on Red, which has just been edited in memory. It must still get the queue of
    // the files, not the edited one.
    EXPECT_EQ(Load<Material>("Green")->Queue(), RenderQueue::kOpaque);
    game.Load("next");
    // The handles taken before the load are checked, so the shared objects themselves must be
    // restored, not merely replaced by new ones.
    EXPECT_EQ(shared->MainColor(), (Color{1, 0, 0}));
    EXPECT_EQ(shared->Queue(), RenderQueue::kOpaque);
    EXPECT_EQ(dot->Pixels().Get(0, 0).b, 3);
    EXPECT_FALSE(environment.fog);
}

TEST_F(MaterialTest, BadDataNamesItsFileAndProblem) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shader": "Nothing"})", "no shader \"Nothing\""},
        {R"({"shader": "Lit", "_Colour": "#FFFFFF"})", "no property _Colour"},
        {R"({"shader": "Lit", "_MainTex": "Nothing"})", "Nothing.png"},
        {R"({"shader": "Lit", "blend": "Sideways"})", "Sideways"}};
    // The same file name is rewritten for each case, so a failed load must not leave anything
    // behind that the next one would find.
    for (const auto& [json, problem] : cases) {
        AddFile("Bad.material.json", json);
        EXPECT_THAT([] { Load<Material>("Bad"); },
                    testing::ThrowsMessage<DataError>(AllOf(HasSubstr("Bad.material.json"), HasSubstr(problem))));
    }

    AddFile("Shaders/Broken.glsl", "#include \"Include/Common\"\nnonsense");
    Place("Quad", Material::Create("Broken"));
    // Shader source is compiled when it is first drawn, so the error comes from the shot and not
    // from creating the material.
    EXPECT_THAT([&] { game.Shot(); }, testing::ThrowsMessage<PlaytestFailure>(HasSubstr("Shaders/Broken.glsl")));
}

TEST_F(MaterialTest, EveryShaderAndMaterialOfTheGameCompilesLong) {
    // Lights of two types and a shadow are present so that lit shaders are drawn with them. Files
    // under Include are pieces for other shaders and are skipped.
    Spawn(R"({"components": {"Light": [{"type": "Directional", "shadows": "Soft"}, {"type": "Point"}]}})");
    for (const Asset<Shader>& shader : LoadAll<Shader>("Shaders")) {
        if (!shader->Path().starts_with("Shaders/Include/")) Place("Quad", std::make_shared<Material>(shader));
    }
    for (const Asset<Material>& material : LoadAll<Material>("")) Place("Quad", material);
    // Without this, a listing that found nothing would pass with an empty picture.
    EXPECT_GT(Drawn().drawCalls, 3);
}

TEST_F(MaterialTest, ScreenPassesPaintInOrderClippedAndAtFullResolution) {
    struct Fill : ScreenPass {
        Asset<Material> material;
        std::optional<Rect> clip;

        Fill(const char* path, std::optional<Rect> clip) : material(Load<Material>(path)), clip(clip) {}
        void Paint(ScreenPainter& painter) override {
            const auto mesh = std::make_shared<Mesh>(QuadMesh());
            // The quad's corners run from -0.5 to 0.5; shifted to 0 to 1 and scaled by the
            // painter's size, they cover the whole screen in pixels.
            for (Vec3& position : mesh->positions) position = (position + 0.5f) * Vec3(painter.Size(), 0);
            painter.Draw(mesh, *material, {.clip = clip});
        }
    } under("Red", {}), over("Green", Rect{{11, 21}, {1, 1}});
    graphics.SetQualityLevel(0);
    // The overlay is added first on purpose: the order value, not the order of adding, must put it
    // on top. Its clip is the single pixel {11, 21}, which would not come out exact if passes were
    // painted at a lower resolution and enlarged.
    graphics.AddScreenPass(over, ScreenOrder::kOverlay);
    graphics.AddScreenPass(under, ScreenOrder::kInterface);
    const Bitmap screen = game.Shot();
    EXPECT_TRUE(IsColor(screen.Get(11, 21), "#00FF00"));
    EXPECT_TRUE(IsColor(screen.Get(12, 21), "#FF0000"));
    // The passes are locals of this test, while the graphics object lives on, so they are taken
    // out before they go out of scope.
    graphics.RemoveScreenPass(over);
    graphics.RemoveScreenPass(under);
    EXPECT_TRUE(IsColor(Seen(), "#000000"));
}

}  // namespace
}  // namespace marvek
