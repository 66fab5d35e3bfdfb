/*
 * Starts particle emitters, a lens flare and world text in front of a fixed camera and measures
 * the result. Counts, positions and velocities are read from the components; what is visible is
 * measured on a screenshot, as the box around the pixels where one colour channel dominates.
 * Colours therefore serve to tell things apart, and lengths in metres turn into pixels at a fixed
 * rate.
 */
#include "engine/assets/bitmap.h"
#include "engine/render/effects/lens_flare.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/graphics.h"
#include "engine/render/text/text_mesh.h"
#include "support/game_test.h"
#include "support/pixels.h"

namespace marvek {
namespace {

/// A camera at the origin that looks along +z into the dark, and sees 4 by 4 m of what is 2 m ahead.
class EffectsTest : public GameTest {
protected:
    // 200 pixels across 4 m are 50 pixels per metre at the distance where Ahead puts things, with
    // the middle of the screen at pixel 100.
    EffectsTest() : GameTest({.width = 200, .height = 200}) {
        Spawn(R"({"name": "Cam", "tag": "MainCamera",
                  "components": {"Camera": {"fieldOfView": 90, "clear": "Color", "backgroundColor": "#000000"}}})");
    }

    template <class T>
    T& Ahead(std::string_view type, std::string_view fields) {
        // Doubled braces are literal ones for fmt. The fields go inside the component's own
        // braces, so they are written as bare JSON members and may be empty.
        return *Spawn(fmt::format(R"({{"name": "It", "position": [0, 0, 2], "components": {{"{}": {{{}}}}}}})", type,
                                  fields))
                    .Get<T>();
    }

    ParticleEmitter& Emitter(std::string_view fields) { return Ahead<ParticleEmitter>("ParticleEmitter", fields); }

    /// The box around the pixels of the screen in which this channel is the strong one.
    Bounds Where(std::uint8_t Color32::*channel) {
        const Bitmap screen = game.Shot();
        Bounds found;
        for (int i = 0; i < Count(screen.Pixels()); ++i) {
            const Color32 pixel = screen.Pixels()[i];
            // More than 60, and more than the other two channels together. White fails, as 510 is
            // less than 765, while soft edges of a pure colour still count down to 61.
            const bool strong = pixel.*channel > 60 && 2 * (pixel.*channel) > pixel.r + pixel.g + pixel.b;
            if (strong) found.Include(Vec3(i % screen.Width(), i / screen.Width(), 0));
        }
        // Stays empty when no pixel qualifies, which is how the tests below tell that something
        // has gone.
        return found;
    }
};

TEST_F(EffectsTest, AnEmitterKeepsItsRateBurstsAndLimit) {
    ParticleEmitter& once = Emitter(R"("loop": false, "duration": 1, "rate": 20, "lifetime": 2,
                                       "bursts": [{"time": 0, "count": 100}, {"time": 0.7, "count": 1000}])");
    ParticleEmitter& looping = Emitter(R"("duration": 0.4, "bursts": [{"count": 7}], "lifetime": 9)");
    game.Wait(0.5);
    // Half a second at a rate of 20 gives 10, on top of the first burst of 100.
    EXPECT_NEAR(once.ParticleCount(), 110, 1);
    game.Wait(1);
    // The burst of 1000 at 0.7 s runs into the limit. With a lifetime of 2 s nothing has died yet,
    // although the emitter itself stopped at 1 s.
    EXPECT_EQ(once.ParticleCount(), once.maxParticles);
    EXPECT_FALSE(once.IsPlaying());
    // At 1.5 s the loop of 0.4 s has begun at 0, 0.4, 0.8 and 1.2, and a burst without a time
    // comes at the start.
    EXPECT_EQ(looping.ParticleCount(), 4 * 7);

    looping.Owner().SetActive(false);
    // On an inactive object neither call may bring particles back. Those of the other emitter were
    // born within the first second and are gone by 3 s; the clock now stands at 3.5.
    looping.Play();
    looping.Emit(5);
    game.Wait(2);
    EXPECT_EQ(once.ParticleCount() + looping.ParticleCount(), 0);
    EXPECT_THAT(Graphics::Get().Renderers(), testing::IsEmpty()) << "idle emitters cost the cameras nothing";
}

TEST_F(EffectsTest, TheLowestQualityDrawsFewerParticlesForAsDenseACloud) {
    // Eight faint particles without speed lie on top of one another, so the pixel in the middle
    // adds up all of their opacity.
    Emitter(R"("startSpeed": 0, "startSize": 3, "startColor": "#FFFFFF20")").Emit(8);
    game.Frame();
    const int full = Brightness(PixelAt(game.Shot()));
    const int triangles = Graphics::Get().Stats().triangles;

    Graphics::Get().SetQualityLevel(0);
    EXPECT_NEAR(Brightness(PixelAt(game.Shot())), full, full / 10);
    // Six quads fewer leaves two of the eight. They have to be more opaque in return, to keep the
    // brightness within a tenth.
    EXPECT_EQ(Graphics::Get().Stats().triangles, triangles - 2 * 6);
    // Guards the comparison above, which two black pictures would also pass.
    EXPECT_GT(full, 40);
}

TEST_F(EffectsTest, ParticlesRepeatAndLeaveTheSharedGeneratorAlone) {
    const auto run = [&] {
        ParticleEmitter& emitter = Emitter(R"("rate": 50, "variation": 0.5, "gravity": 10)");
        game.Wait(0.5);
        const Vec3 position = emitter.Particles().at(3).position;
        // The next run must start from a new emitter, and not carry on with this one.
        DestroyNow(emitter.Owner());
        return position;
    };
    // A copy of the generator as it stands. If the particles had drawn from the shared one, its
    // next bits would differ from those of the copy.
    Random untouched = Random::Shared();
    const Vec3 first = run();
    EXPECT_EQ(run(), first);
    EXPECT_LT(first.y, -0.5f);
    EXPECT_EQ(Random::Shared().Bits(), untouched.Bits());
}

TEST_F(EffectsTest, ParticlesLeaveTheSurfaceOfAMeshAlongItsNormals) {
    Object& box = Spawn(R"({"name": "Box", "position": [10, 0, 0], "scale": [4, 4, 4],
                            "components": {"MeshRenderer": {"mesh": "Meshes/Cube"}}})");
    ParticleEmitter& emitter = Emitter(R"("shape": "Mesh", "startSpeed": 0.25)");
    emitter.Emit(10);
    // Without a renderer to take the shape from, nothing is emitted.
    EXPECT_EQ(emitter.ParticleCount(), 0);

    emitter.shapeRenderer = box.Get<MeshRenderer>();
    emitter.Emit(300);
    Vec3 sum;
    for (const auto& particle : emitter.Particles()) {
        // The box's scale of 4 applies to the speed as well: 0.25 · 4 = 1. The velocity is then a
        // unit vector along the normal, and its product with the offset from the centre is the 2 m
        // from there to a face.
        EXPECT_NEAR(Length(particle.velocity), 1, 1e-4);
        EXPECT_NEAR(Dot(particle.position - box.Position(), particle.velocity), 2, 1e-3);
        sum += particle.velocity;
    }
    EXPECT_EQ(emitter.ParticleCount(), 300);
    // Opposite faces cancel out. If a single face emitted, the sum would have length 300.
    EXPECT_LT(Length(sum), 50) << "all faces emit";
}

TEST_F(EffectsTest, ParticlesShowTheirSpaceColourSizeAndStreak) {
    ParticleEmitter& stays = Emitter(R"("startSpeed": 0, "lifetime": 1, "sizeOverLife": [[0, 0.2], [0.5, 2]],
                                        "colorOverLife": [[0, "#0000FF"], [0.4, "#FF0000"]])");
    ParticleEmitter& follows = Emitter(R"("space": "Local", "startSpeed": 0, "startSize": 0.2, "gravity": 1,
                                          "stretch": 3, "startColor": "#00FF00")");
    for (ParticleEmitter* emitter : {&stays, &follows}) {
        emitter->Emit(3);
        // Moved after emitting: particles in world space stay where they were born, and those in
        // local space come along by 1.5 m, to pixel 100 + 75 = 175.
        emitter->Owner().SetPosition({1.5f, 0, 2});
    }
    // Half of the first emitter's lifetime, by which time its colour has turned from blue to red
    // and its size has grown to the last key. The other's particles fall by now, which is what
    // stretches them.
    game.Wait(0.5);
    const Bounds puff = Where(&Color32::r), streak = Where(&Color32::g);
    EXPECT_TRUE(Near(puff.Center(), {100, 100, 0}, 6));
    EXPECT_THAT(puff.Size().x, testing::AllOf(testing::Gt(55), testing::Lt(100)));
    EXPECT_NEAR(streak.Center().x, 175, 2);
    EXPECT_GT(streak.Size().y, 5 * streak.Size().x);
    EXPECT_GT(streak.Size().y, 40);
}

TEST_F(EffectsTest, AFlareFadesBehindAWallButNotInsideItsOwnCar) {
    LensFlare& flare = Ahead<LensFlare>("LensFlare", R"("color": "#FF0000")");
    // This box surrounds the flare and the next one the camera. Neither may count as an obstacle,
    // though a plain cast between the two would meet them.
    Ahead<Component>("BoxCollider", "");
    Spawn(R"({"name": "Cabin", "components": {"BoxCollider": {}}})");
    game.Wait(0.3);
    const Bounds glare = Where(&Color32::r);
    EXPECT_TRUE(Near(glare.Center(), {99.5f, 99.5f, 0}, 1));
    flare.brightness = 2;
    // Brightness shows as size: doubling it makes the glare about twice as wide.
    EXPECT_NEAR(Where(&Color32::r).Size().x / glare.Size().x, 2, 0.4);

    Spawn(R"({"name": "Wall", "position": [0, 0, 1], "scale": [1, 1, 0.1], "components": {"BoxCollider": {}}})");
    // The flare has to begin fading within 0.2 s, but gradually: as soon as it drops below 1 it
    // must still be above one half.
    ASSERT_TRUE(game.WaitUntil([&] { return flare.Visibility() < 1; }, 0.2));
    EXPECT_GT(flare.Visibility(), 0.5f);
    game.Wait(0.3);
    EXPECT_TRUE(Where(&Color32::r).Empty());
}

TEST_F(EffectsTest, WorldTextHasItsSizeAnchorAndOutline) {
    TextMesh& text = Ahead<TextMesh>("TextMesh", R"("text": "Н", "characterSize": 2, "color": "#FF0000",
                                                    "anchor": "MiddleLeft", "onBaseline": true)");
    const Bounds letter = Where(&Color32::r);
    // The anchor is pixel 100. The letter stands on it because of onBaseline, and starts 8 pixels
    // to the right, which is the space the glyph has on its left. An em of 2 m is 100 pixels, so
    // the capital is 71 high.
    EXPECT_TRUE(Near(letter.min, {108, 100, 0}, 2));
    EXPECT_NEAR(letter.Size().y, 71, 2);  // a capital is 0.71 of an em high

    text.outlineWidth = 3;
    text.outlineColor = {0, 1, 0};
    // At this size an outline width of 3 comes to 6 pixels, added above and below.
    EXPECT_NEAR(Where(&Color32::g).Size().y, 71 + 2 * 6, 2);

    text.SetText("<color=blue>a text that is far too wide");
    text.anchor = TextAnchor::MiddleRight;
    text.maxWidth = 1.5f;
    // Lays the text out at once, so that the bounds can be read before the next frame.
    // Right-aligned at x 0 and limited to 1.5 m, the text begins at -1.5.
    text.Rebuild();
    EXPECT_NEAR(text.WorldBounds().min.x, -1.5f, 0.05f);
    // The block fills its cell up to the edge, so its right side lies on the anchor with no space
    // in between.
    text.SetText("<color=blue>█");
    game.Frame();
    EXPECT_NEAR(Where(&Color32::b).max.x, 100, 2);
    text.SetText("");
    game.Frame();
    EXPECT_TRUE(Where(&Color32::b).Empty());
}

}  // namespace
}  // namespace marvek
