/*
 * Tests the tyre marks through the mesh that they produce, and through the marks and smoke of a
 * car that really slides. Most checks lay a straight strip by hand and then render a frame,
 * because the mesh is read after the marks have been turned into triangles. The fixture spawns the
 * marks object before a car exists, and one test carries that object over into another scene.
 */
#include "vehicle/marks/skidmarks.h"

#include "engine/render/effects/particle_emitter.h"
#include "vehicle/car_test.h"

namespace marvek {
namespace {

class SkidmarksTest : public CarTest {
protected:
    const Mesh& Drawn() {
        game.Frame();
        return *Find<MeshRenderer>("Skidmarks")->SharedMesh();
    }

    /// A strip along z with a mark every metre.
    void Lay(int count) {
        // Passing on the returned index joins a mark to the one before it; the -1 at the start
        // begins a new strip.
        for (int i = 0, last = -1; i < count; ++i) last = marks->AddSkidMark(Vec3(0, 0, i), kUp, 1.7f, last);
    }

    Ref<Skidmarks> marks = Spawn(R"({"template": "Effects/Skidmarks"})").Get<Skidmarks>();
};

TEST_F(SkidmarksTest, AStripIsLiftedQuadsOfWhichTheFirstHasNoLength) {
    // A mark without intensity is refused with -1 and leaves no quad in the mesh counted below.
    EXPECT_EQ(marks->AddSkidMark({}, kUp, 0, -1), -1);
    marks->SetMarkWidth(0.2f);
    Lay(3);

    const Mesh& mesh = Drawn();
    // Three marks give two quads of four vertices. With a width of 0.2 the edges lie 0.1 to either
    // side, lifted 0.02 off the ground.
    ASSERT_EQ(mesh.positions.size(), 8u);
    EXPECT_TRUE(Near(mesh.positions[0], mesh.positions[2]));
    EXPECT_TRUE(Near(mesh.positions[4], {-0.1f, 0.02f, 1}));
    EXPECT_TRUE(Near(mesh.positions[7], {0.1f, 0.02f, 2}));
    // The strip was laid with an intensity of 1.7, so the alpha is capped at 1.
    EXPECT_EQ(mesh.colors[7].a, 1);

    marks->ClearMarks();
    EXPECT_EQ(Drawn().TriangleCount(), 0);
    Lay(1);
    EXPECT_EQ(Drawn().TriangleCount(), 4);
}

TEST_F(SkidmarksTest, AFullRingDropsItsOldestMarksAndJoinsNoneToTheNewest) {
    Lay(marks->maxMarks + 10);
    const Mesh& mesh = Drawn();
    // With N for maxMarks, the marks at z = 10 to N + 9 remain after ten are overwritten. The quad
    // starting at 10 is gone as well, so drawing begins at 11 and N - 2 quads are left.
    EXPECT_EQ(mesh.TriangleCount(), 2 * (marks->maxMarks - 2));
    EXPECT_EQ(mesh.GetBounds().min.z, 11);
    for (std::size_t i = 0; i < mesh.positions.size(); i += 4) {
        // A quad that joined the oldest mark to the newest would span the whole strip instead of
        // one metre.
        ASSERT_EQ(mesh.positions[i + 2].z - mesh.positions[i].z, 1);
    }
}

TEST_F(SkidmarksTest, TheNextScenesCarsUseTheSurvivorWhichShowsNoOldMarks) {
    Lay(20);
    Drawn();
    AddFile("Scenes/yard.scene.json",
            fmt::format(R"({{"objects": [{{"template": "Effects/Skidmarks"}}, {}]}})", CarJson(kSaloon)));
    Place(kSaloon);
    game.Run("load yard");

    EXPECT_EQ(Drawn().TriangleCount(), 0);
    EXPECT_EQ(FindAll<Skidmarks>().size(), 1u);
    // The loaded scene brings its own marks object, but the new car's wheel must point at the one
    // from before the load.
    EXPECT_EQ(FindFirst<Wheel>()->skidmarks.Pointer(), marks.Pointer());
    Lay(3);
    EXPECT_EQ(Drawn().TriangleCount(), 4);
}

TEST_F(SkidmarksTest, AHandbrakeTurnLeavesMarksAndSmokeWhereRollingLeftNone) {
    Park(kSaloon);
    AccelerateTo(60);
    Drive(2);
    // Counted after two seconds of driving on, so marks from pulling away are already included.
    const int before = marks->numMarks;
    const Ref<ParticleEmitter> smoke = axles->rearAxle.leftWheel->skidSmoke;
    Drive(0.5f);
    EXPECT_EQ(marks->numMarks, before);
    EXPECT_EQ(smoke->ParticleCount(), 0);

    handbrake = true;
    driver->si = 1;
    Drive(1.2f);
    EXPECT_GT(marks->numMarks, before + 100);
    EXPECT_GT(smoke->ParticleCount(), 30);
    EXPECT_LT(Distance(Drawn().positions.back(), car->Position()), 2);
}

}  // namespace
}  // namespace marvek
