/*
 * Works through the options page by taps and checks what each choice leaves in the protected store
 * and, for many of them, what it changes in the running game. The switches are tested once from
 * their defaults and again after a restart, when the page has to show what was stored. The last
 * test adds a component that records every frame, because there the order of the steps matters and
 * not only the result.
 */
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/dropdown.h"
#include "garage/garage_test.h"
#include "garage/upgrades/upgradable.h"
#include "shell/graphics/marvek_settings.h"
#include "shell/messages/help_message_control.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

/// Notes what each frame is drawn with.
class DrawnFrames : public Component {
public:
    std::vector<std::tuple<int, std::string, bool>> frames;  ///< quality, the caption, the list open

    // Recorded in the late step, so an entry holds what the frame's other updates have left for
    // drawing.
    void OnLateFrame() override {
        const Dropdown& field = *Find<Dropdown>("quality/Choices");
        frames.emplace_back(Graphics::Get().QualityLevel(), field.caption->Text(), field.IsOpen());
    }
};
COMPONENT(DrawnFrames) {}

class OptionsTest : public GarageTest {
protected:
    void OpenOptions() {
        OpenGarage();
        Tap("btnOptions");
    }

    // The first tap opens the list, which has to be open before an option can be tapped. The
    // option's name is quoted because it contains a space.
    void Choose(std::string_view option, int index) {
        Tap(fmt::format("{}/Choices", option));
        Tap(fmt::format("\"Option {}\"", index));
    }

    // The fallback is a number that no option here stores, so a missing key fails the check and
    // cannot pass for a switch stored as 0.
    static int Stored(std::string_view key) { return ProtectedStore().GetInt(key, -99); }
};

TEST_F(OptionsTest, EachSwitchBeginsAtItsReadersDefaultAndStoresItsKey) {
    struct Switch {
        std::string_view tab, key;
        bool byDefault;
    };
    const Switch kSwitches[] = {
        {"tabGraphics", "shadows", false},       {"tabGraphics", "clouds", true},
        {"tabGraphics", "autodetail", true},     {"tabGraphics", "fps", false},
        {"tabDriving", "mirror", false},         {"tabDriving", "hands", true},
        {"tabDriving", "small_elements", false}, {"tabDriving", "hide_evacuator_message", false},
        {"tabGarage", "helpers", true},          {"tabGarage", "oldgarage", false},
        {"tabGarage", "useSpacers", false},      {"tabOnline", "ava2D", false},
        {"tabOnline", "sortRooms", true},        {"tabOnline", "hideList", true},
    };
    const auto path = [](const Switch& one) { return fmt::format("{}/Switch", one.key); };
    OpenOptions();
    for (const Switch& one : kSwitches) {
        Tap(one.tab);
        // Showing a switch must not write its default; the key appears with the first tap.
        EXPECT_FALSE(ProtectedStore().HasKey(one.key)) << one.key;
        Tap(path(one));
        // One tap stores the opposite of the default: shadows goes from off to 1, clouds from on
        // to 0.
        EXPECT_EQ(Stored(one.key), !one.byDefault) << one.key;
    }

    // The objects already running must follow the taps at once, before any restart.
    const MarvekSettings& settings = *Find<MarvekSettings>("MarvekSettings");
    EXPECT_TRUE(settings.showFPS);
    EXPECT_FALSE(settings.autodetail);
    EXPECT_EQ(Find<Sky>("Sky")->l->shadows, LightShadows::Soft);
    EXPECT_EQ(FindFirst<HelpMessageControl>()->active, 0);
    EXPECT_EQ(Hub().active_background_name, "magadan_garage");
    EXPECT_TRUE(Upgradable::Of(Hub().car)->useSpacers);

    game.Restart();
    OpenOptions();
    for (const Switch& one : kSwitches) {
        Tap(one.tab);
        // The state is read from the Toggle on the parent of the tapped object, and it must still
        // differ from the default.
        EXPECT_NE(Find(path(one))->Parent()->Get<Toggle>()->IsOn(), one.byDefault) << one.key;
    }
}

TEST_F(OptionsTest, ListsAndSegmentsStoreTheirChoice) {
    ProtectedStore().SetInt("reflections", 40);
    OpenOptions();
    EXPECT_EQ(Find<Dropdown>("reflections/Choices")->Value(), 3) << "a stored index is clamped";
    Choose("reflections", 1);
    Choose("quality", 2);
    Choose("TreeQuality", 2);
    // The choices of a segment exclude each other, so the mark must leave A when B gets it.
    Tap("farclip/Choices/B");
    EXPECT_FALSE(Find("farclip/Choices/A/Mark"));
    EXPECT_TRUE(Find("farclip/Choices/B/Mark"));
    EXPECT_EQ(Graphics::Get().QualityLevel(), 2);
    EXPECT_EQ(Find<Camera>("Cam")->farClip, 400);

    Tap("tabDriving");
    Choose("TrafficDensity", 3);
    Tap("mirrorquality/Choices/D");
    Tap("btnScheme");
    Tap("imControl5");
    // Picking a scheme leads back to the options by itself, without a tap on a back button.
    EXPECT_EQ(Hub().mode, GarageMode::Options);

    // Lists store the index of the choice, whereas segments store the value behind it: B of
    // farclip is 400 and D of mirrorquality is 512.
    const std::pair<std::string_view, int> kStored[] = {
        {"reflections", 1},    {"quality", 2},         {"TreeQuality", 2},      {"farclip", 400},
        {"TrafficDensity", 3}, {"mirrorquality", 512}, {"ActiveSchemeIndex", 5}};
    for (const auto& [key, value] : kStored) EXPECT_EQ(Stored(key), value) << key;
}

TEST_F(OptionsTest, ANewQualityWaitsForAFrameThatShowsTheListClosedAndThatTheChangeIsUnderWay) {
    OpenOptions();
    Tap("quality/Choices");
    // Added before the option is tapped, so that the frame in which the notice first appears is
    // recorded too.
    DrawnFrames& drawn = Spawn("{}").Add<DrawnFrames>();
    game.Run("tap \"Option 2\"\nwait 0.1");
    using Frame = std::tuple<int, std::string, bool>;
    const auto changing = std::ranges::find_if(
        drawn.frames, [](const Frame& frame) { return std::get<std::string>(frame) == "Changing…"; });
    ASSERT_NE(changing, drawn.frames.end());
    // Three frames in a row are checked: the old level 4 with the notice, level 2 with the notice,
    // then level 2 with its caption. Changing the level in the first of them would hold up the
    // very frame that has to show the notice.
    EXPECT_EQ(*changing, Frame(4, "Changing…", false)) << "the first frame with the notice is drawn as before";
    EXPECT_EQ(changing[1], Frame(2, "Changing…", false)) << "the next pays for the change";
    EXPECT_EQ(changing[2], Frame(2, "Low", false));
    // The last recorded frame equals the third, so the field has settled.
    EXPECT_EQ(drawn.frames.back(), changing[2]);
    EXPECT_EQ(Stored("quality"), 2);
}

}  // namespace
}  // namespace marvek
