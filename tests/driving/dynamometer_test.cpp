/*
 * Runs cars through the dynamometer scene and checks what the run leaves behind: the stored peaks,
 * the drawn graph, the captions and the figure shown in the garage. CarName goes into the
 * protected store before the scene is loaded, and the results are read once test_finish is set.
 * The scale and line drawing of DynoGraph are checked apart, without a game.
 */
#include "driving/dynamometer/dynamometer.h"

#include "driving/dynamometer/dyno_graph.h"
#include "engine/render/text/text_mesh.h"
#include "engine/store/store.h"
#include "support/game_test.h"
#include "support/screen_check.h"

namespace marvek {
namespace {

class DynamometerTest : public GameTest {
protected:
    // A timeout is reported with EXPECT, because ASSERT cannot be used in a function that returns
    // a value, so the caller then gets an unfinished bench. The reference belongs to the loaded
    // scene: copy figures out of it before the next run.
    Dynamometer& Run(std::string_view car) {
        ProtectedStore().SetString("CarName", car);
        game.Load("dynamometer");
        Dynamometer& bench = *Find<Dynamometer>("Dynamometer");
        EXPECT_TRUE(game.WaitUntil([&] { return bench.test_finish; }, 16));
        return bench;
    }

    /// How many columns of the graph hold this colour.
    static int Columns(const Bitmap& graph, Color32 color) {
        int columns = 0;
        for (int x = 0; x < graph.Width(); ++x) {
            bool found = false;
            for (int y = 0; y < graph.Height(); ++y) found |= graph.Get(x, y) == color;
            // A colour that fills several pixels of one column still adds 1, so a thick or steep
            // line does not raise the count.
            columns += found;
        }
        return columns;
    }
};

TEST_F(DynamometerTest, ASaloonsPeaksAgreeWithItsEngineAndShowInTheGarage) {
    ProtectedStore().SetString("CarName", "Vaz2106");
    game.Load("dynamometer");
    game.Wait(3);
    const Dynamometer& bench = *Find<Dynamometer>("Dynamometer");
    ASSERT_FALSE(bench.test_finish);
    EXPECT_EQ(Find<TextMesh>("Torque_caption")->Text(),
              fmt::format("{} NM at {} rpm", bench.nm_cur, RoundToInt(bench.dt->rpm)))
        << "the screen follows the run";

    ASSERT_TRUE(game.WaitUntil([&] { return bench.test_finish; }, 16));
    const int torque = ProtectedStore().GetInt("Vaz2106_DynoMaxTorque");
    const int power = ProtectedStore().GetInt("Vaz2106_DynoMaxPower");
    EXPECT_NEAR(torque, bench.u->moment, 0.05f * bench.u->moment);
    EXPECT_NEAR(power, bench.u->powa, 0.05f * bench.u->powa);
    EXPECT_EQ(bench.nm_max, RoundToInt(torque * 1.25)) << "the peaks keep the graph's headroom";
    EXPECT_EQ(bench.ps_max, RoundToInt(power * 1.25));
    EXPECT_GT(Columns(bench.destTex->Pixels(), {255, 0, 0}), 280);
    EXPECT_GT(Columns(bench.destTex->Pixels(), {0, 255, 0}), 280);
    EXPECT_EQ(Find<TextMesh>("Power_caption")->Text(), fmt::format("{} HP at {} rpm", power, bench.ps_max_rpm));
    EXPECT_FALSE(Find("WheelSensor1")) << "its front wheels are not driven";
    EXPECT_TRUE(Find("WheelRL/dyno_support"));
    EXPECT_TRUE(IsTidy(*Find("Canvas")));
    RecordProperty("peaks", fmt::format("{}/{} Nm, {}/{} hp", torque, bench.u->moment, power, bench.u->powa));

    game.Run("tap btnGarage\nexpect scene == \"garage\" within 1\nwait 1");
    game.Run(fmt::format("expect Build/Dyno/Power/Text:Label.text contains \"{}\"", power));
}

TEST_F(DynamometerTest, WithoutACarThePlayerCanStillLeave) {
    ProtectedStore().SetString("CarName", "Moonbuggy");
    game.Run("load dynamometer\nwait 1\ntap btnGarage\nexpect scene == \"garage\" within 1");
}

TEST(DynoGraph, ScalesGoOnInStepsOf70AndLinesLeaveOutTheirEnd) {
    // Headroom is a quarter and tops are multiples of 70: 300 becomes 375 and gets 420, 56 becomes
    // exactly 70 and stays there, 57 passes 70 and gets 140.
    for (const auto& [peak, top] : {std::pair(300, 420), {56, 70}, {57, 140}, {0, 140}, {1500, 1890}}) {
        EXPECT_EQ(DynoGraph::ScaleTop(DynoGraph::WithHeadroom(peak)), top) << peak;
        EXPECT_EQ(DynoGraph::WithoutHeadroom(DynoGraph::WithHeadroom(peak)), peak);
    }
    Bitmap picture(8, 8);
    const Color32 ink{9, 9, 9};
    DynoGraph::DrawLine(picture, 6, 1, 0, 4, ink);
    // On the way from (6, 1) to (0, 4) y grows by 1 for every 2 columns, so x 2 has y 3. Columns 6
    // to 1 are inked, which makes 6 pixels.
    EXPECT_EQ(std::ranges::count(picture.Pixels(), ink), 6);
    EXPECT_EQ(picture.Get(2, 3), ink);
    EXPECT_NE(picture.Get(0, 4), ink);
}

TEST_F(DynamometerTest, ATurboRaisesThePeaks) {
    const int stock = Run("Vaz2106").ps_max;
    ProtectedStore().SetInt("Vaz2106_turbo1", 1);
    EXPECT_GT(Run("Vaz2106").ps_max, stock * 1.1f);
}

}  // namespace
}  // namespace marvek
