/*
 * Dresses figures from their prefabs and checks which garments show, in what colours, and at what
 * distance the plainer meshes take over. Changes go through the outfit component, are stored as
 * text under the figure's name, and are read back when a figure of that name is made again. The
 * same text form can also come from the room, for a figure marked as another player's. A frame has
 * to pass after a figure is made or moved before its state is read.
 */
#include "appearance/outfit/outfit.h"

#include "engine/assets/template.h"
#include "engine/render/graphics.h"
#include "engine/render/skinned_renderer.h"
#include "engine/store/store.h"
#include "playtest/values.h"
#include "shell/utilities/game_tables.h"
#include "support/game_test.h"
#include "vehicle/driver/racer_controller.h"

namespace marvek {
namespace {

class OutfitTest : public GameTest {
protected:
    Outfit& Dress(std::string_view name) {
        Outfit& outfit = *Instantiate(fmt::format("Props/{}", name))->Get<Outfit>();
        game.Frame();
        return outfit;
    }

    static Color ColorOf(const Outfit& outfit, std::string_view piece, const char* property) {
        return outfit.Owner().FindChild(piece)->Get<SkinnedRenderer>()->SharedMaterial()->GetColor(property);
    }

    static bool Shows(const Outfit& outfit, std::string_view piece) {
        return outfit.Owner().FindChild(piece)->Active();
    }
};

TEST_F(OutfitTest, GarmentsAndColoursAreKeptOverARestartAndStayWithTheirFigure) {
    constexpr Color kRed{1, 0, 0, 1};
    Outfit& outfit = Dress("man1");
    const Color sweater = ColorOf(outfit, "top_hoodie", "_Color1");
    // Merely dressing a figure stores nothing; the first change does.
    EXPECT_FALSE(ProtectedStore().HasKey("man1_setup"));
    // The first number picks a list of garments and the second is the step through it, so -1 goes
    // backwards.
    outfit.UpdateGarment(6, 1);
    outfit.UpdateGarment(1, -1);
    outfit.UpdateGarment(7, 1);
    outfit.SetColor("HairColor", kRed);
    // 4278190335 is 0xFF0000FF, opaque red in 32 bits, which is too large for a signed int.
    EXPECT_THAT(ProtectedStore().GetString("man1_setup"), testing::HasSubstr(R"("HairColor":4278190335,"EyeColor1")"));

    game.Restart();
    // Only the copied colour is used from before the restart, not the old figure.
    const Outfit& again = Dress("man1");
    EXPECT_TRUE(Shows(again, "beards_goatee") && !Shows(again, "beards_full"));
    EXPECT_TRUE(Shows(again, "top_vest") && !Shows(again, "top_hoodie"));
    EXPECT_EQ(ColorOf(again, "hair_crop", "_Color"), kRed);
    // One hair colour reaches several pieces, and under a different property on the cap.
    EXPECT_EQ(ColorOf(again, "hair_cap", "_Color1"), kRed);
    EXPECT_EQ(ColorOf(again, "top_hoodie", "_Color1"), sweater);
    // The stored key carries the figure's name, so another figure keeps its own hair.
    EXPECT_NE(ColorOf(Dress("racer2"), "hair_crop", "_Color"), kRed);
}

TEST_F(OutfitTest, EveryListOfEveryFigureGoesRoundShowingOneGarmentAtATime) {
    for (const auto& name : U5C::mans) {
        Outfit& outfit = Dress(name);
        const OutfitSetup first = outfit.setup;
        const auto shown = [&] { return outfit.Owner().GetAllInChildren<SkinnedRenderer>().size(); };
        const std::size_t atFirst = shown();
        for (int kind = 0; kind < 7; ++kind) {
            // As many steps as the list is long lead back to the start: three garments, three
            // steps.
            for (int i = 0; i < outfit.GarmentCount(kind); ++i) outfit.UpdateGarment(kind, 1);
        }
        EXPECT_EQ(outfit.setup, first) << name;
        EXPECT_EQ(shown(), atFirst) << name;
    }
}

TEST_F(OutfitTest, AnUnreadableTextChangesNothing) {
    // The text has to be stored before the figure is made, which is when it is read.
    ProtectedStore().SetString("racer2_setup", "{broken");
    Outfit& outfit = Dress("racer2");
    const Color skin = ColorOf(outfit, "face", "_Color1");
    // Applying one colour must not bring in blank values for the others from the text that failed.
    outfit.SetColor("ShoesColor", kWhite);
    EXPECT_EQ(ColorOf(outfit, "face", "_Color1"), skin);

    outfit.UpdateOutfitJson("", R"({"top_num": 1})");
    EXPECT_TRUE(Shows(outfit, "top_suit")) << "the player's own figure takes nothing from the room";
    // This marks the figure as another player's, and from here on texts from the room count.
    outfit.Get<RacerController>()->netShadow = true;
    // Nothing at all, an array in place of an object, a word in place of a number, and nesting
    // deep enough to exhaust a parser that recurses without a limit.
    for (const std::string& text :
         {std::string(), std::string("[1]"), std::string(R"({"top_num": "x"})"), std::string(100000, '[')}) {
        outfit.UpdateOutfitJson("", text);
        EXPECT_EQ(ColorOf(outfit, "face", "_Color1"), skin);
    }
    // The largest int lies far past the end of the hair list and still has to end on a garment.
    outfit.UpdateOutfitJson("", R"({"top_num": 1, "hair_num": 2147483647})");
    EXPECT_TRUE(Shows(outfit, "top_tshirt") && Shows(outfit, "hair_quiff"));
    // A readable text without colours does clear them, so the unchanged skin above shows that the
    // bad texts were refused whole.
    EXPECT_EQ(ColorOf(outfit, "face", "_Color1"), kClear);
}

TEST_F(OutfitTest, FarMeshesShowBeyondFourteenMetres) {
    Object& camera = Spawn(R"({"tag": "MainCamera"})");
    Object& figure = Dress("women1").Owner();
    figure.Get<RacerController>()->SetEnabled(false);
    figure.SetPosition({});
    // The order matters. The same place, 14.14 m away, comes twice: the near meshes stay there at
    // first, but after 15 m the far ones stay until 14 m.
    for (const auto& [place, far] : {std::pair(Vec3(10, 0, 10), false),
                                     {Vec3(0, 0, 15), true},
                                     {Vec3(10, 0, 10), true},
                                     {Vec3(0, 0, 14), false}}) {
        camera.SetPosition(place);
        game.Frame();
        EXPECT_EQ(figure.FindChild("face_far")->Get<Renderer>()->Enabled(), far);
        EXPECT_EQ(figure.FindChild("face")->Get<Renderer>()->Enabled(), !far);
    }
}

TEST_F(OutfitTest, AFigureTakesItsPlainerMeshesNearerAtALowerQuality) {
    Spawn(R"({"tag": "MainCamera", "components": {"Camera": {}}})");
    const Outfit& outfit = Dress("babushka");
    const auto far = [&](float distance, int quality) {
        Graphics::Get().SetQualityLevel(quality);
        outfit.Owner().SetPosition(kForward * distance);
        game.Frame();
        // The flag is read by the name of the object, its component and its field, as a script
        // would.
        return ReadScriptValue(fmt::format("{}:OutfitLOD.far", outfit.Owner().Name())).AsBool();
    };
    // 14.1 m at the default quality, and 0.4 of that at the lowest.
    EXPECT_FALSE(far(13, kDefaultQualityLevel));
    EXPECT_TRUE(far(15, kDefaultQualityLevel));
    // 0.4 of 14.1 m is 5.64 m, which lies between the 5 m and the 6 m tried here.
    EXPECT_FALSE(far(5, 0));
    EXPECT_TRUE(far(6, 0));
}

}  // namespace
}  // namespace marvek
