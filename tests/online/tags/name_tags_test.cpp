/*
 * Tests the two kinds of name tag, the flat label on the canvas and the tag that floats in the
 * world, against the card and car that the fixture spawns. MakeTag instantiates a tag and ties it
 * to player 5; from then on a refresh of the card brings picture, name and status to it, and a
 * frame moves it to the car. So the tests change the card, the car or the store first, then
 * refresh or run a frame, and only then compare.
 */
#include "online/tags/name_tags.h"

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_rect.h"
#include "online/network/roles.h"
#include "shell/ui/ui_geometry.h"
#include "shell/utilities/color_codes.h"
#include "shell/utilities/u5.h"
#include "support/game_test.h"
#include "webservice/cards/user_record.h"

namespace marvek {

/// A player's car as its tag sees it: the synchronised name alone.
class NickCar : public Component, public RoomCar {
public:
    // Public so that a test can rename the player while a tag exists; a refresh of the card then
    // brings the new name to the tag.
    std::string nick;
    std::string PlayerNick() const override { return nick; }
};

COMPONENT(NickCar) {
    FIELDS(nick);
}

namespace {

// The object names below spell this number out ("roomplayer_5", "car_5", and the expected
// "avatar_5"), so they have to change with it.
constexpr int kId = 5;

/// The camera at the origin looking along +z, the canvas, player 5's card in the room's list and the player's car.
class NameTagsTest : public GameTest {
protected:
    NameTagsTest() {
        SetLogLevel(LogLevel::Warning);
        PlainStore().SetString(std::string(kLanguageKey), "EN");
        ProtectedStore().SetFloat("avatarSize", 1);
        Spawn(R"({"name": "Cam", "tag": "MainCamera", "components": {"Camera": {}}})");
        canvas = Spawn(R"({"name": "Canvas", "template": "Shell/Canvas"})").Get<Canvas>();
        card = Spawn(R"({"name": "roomplayer_5", "template": "Garage/Account/UserRow"})").Get<UserRecord>();
        car = Spawn(R"({"name": "car_5", "position": [0, 0, 100], "components": {"NickCar": {"nick": "Volodya"}}})")
                  .Get<NickCar>();
    }
    ~NameTagsTest() override { SetLogLevel(LogLevel::Info); }

    template <class Tag>
    Ref<Tag> MakeTag(std::string_view path) {
        // Each call makes a fresh copy of the template, with the tag component on its root object.
        // The canvas and the car have to exist by now, since the tests expect a parent and a name
        // straight after InitAvatar.
        const Ref<Object> made = Instantiate(Load<Template>(path)->Root());
        const Ref<Tag> tag = made->Get<Tag>();
        tag->InitAvatar(kId);
        return tag;
    }

    Ref<Canvas> canvas;
    Ref<UserRecord> card;
    Ref<NickCar> car;
};

TEST_F(NameTagsTest, TheFlatLabelShrinksWithDistanceFollowsTheCarOnScreenAndHidesBehindTheCameraAndFarAway) {
    const Ref<UserAvatar> tag = MakeTag<UserAvatar>("GUI/UserAvatar");
    EXPECT_EQ(tag->Owner().Name(), "avatar_5");
    EXPECT_EQ(tag->Owner().Parent(), &canvas->Owner());
    ASSERT_TRUE(tag->init) << "the loaded card refreshes it at once";
    EXPECT_EQ(tag->lbUsername->Text(), "Volodya");

    struct Case {
        float z, scale;
        bool shown;
    };
    // The expected scale is 1 - 0.0035 * z, held between 0.3 and 1: z = 50 gives 0.825, z = 350
    // would give -0.225 and stays at 0.3, and z = -10 would give 1.035 and stays at 1.
    for (const Case& c : {Case{100, 0.65f, true},
                          {50, 0.825f, true},
                          {-10, 1, false},
                          {200, 0.3f, false},
                          {350, 0.3f, false},
                          {0.5f, 0.99825f, true}}) {
        // The car stands 3 to the side to show that depth along the view counts and not the
        // straight distance: at z = 0.5 the distance is about 3.04, which would give 0.989 instead
        // of 0.99825.
        car->Owner().SetPosition({3, 0, c.z});
        // Taken before the frame because a hidden label is not moved: for the hidden cases this
        // old position is the expected one.
        const Vec2 before = tag->rt->AnchoredPosition();
        game.Frame();
        EXPECT_TRUE(Near(tag->Owner().LocalScale(), Vec3(c.scale), 1e-4f)) << c.z;
        EXPECT_EQ(tag->img->ActiveSelf(), c.shown) << c.z;
        EXPECT_EQ(tag->username->ActiveSelf(), c.shown) << c.z;
        const Vec2 expected =
            c.shown ? CanvasExt::WorldToCanvas(*canvas, Vec3(3, 2.2f, c.z), Find<Camera>("Cam")) : before;
        EXPECT_LT(Length(tag->rt->AnchoredPosition() - expected), 1e-3f) << c.z;
    }

    // It follows the driver on foot, then the car again, and goes once what it follows has gone.
    Object& driver = Spawn(R"({"name": "man_5", "position": [-4, 0, 30]})");
    tag->Follow(&driver);
    game.Frame();
    EXPECT_LT(Length(tag->rt->AnchoredPosition() - CanvasExt::WorldToCanvas(*canvas, Vec3(-4, 2.2f, 30))), 1e-3f);
    tag->Follow(&car->Owner());
    DestroyNow(&car->Owner());
    game.Frame();
    // The test asks only that the label be gone after two frames, not that it go in the first.
    game.Frame();
    EXPECT_FALSE(Find("avatar_5"));
}

TEST_F(NameTagsTest, TheFlatLabelTakesTheSizeSettingOnlyUntilItFollowsAndTheCardsPictureNameAndStatus) {
    ProtectedStore().SetFloat("avatarSize", 1.5f);
    // The card must be gone before the tag is made; with a loaded card present the tag would be
    // initialised at once, as in the test above.
    Destroy(&card->Owner());
    game.Frame();
    const Ref<UserAvatar> tag = MakeTag<UserAvatar>("GUI/UserAvatar");
    EXPECT_TRUE(Near(tag->Owner().LocalScale(), Vec3(1.5f)));
    game.Frame();
    EXPECT_FALSE(tag->init) << "without a card it never follows";
    EXPECT_TRUE(Near(tag->Owner().LocalScale(), Vec3(1.5f)));

    // A card that comes later and loads refreshes it; a size tag in the name stays as it is on the flat label.
    card = Spawn(R"({"name": "roomplayer_5", "template": "Garage/Account/UserRow"})").Get<UserRecord>();
    const auto picture = std::make_shared<Texture>(200, 100, Color32{200, 30, 30, 255});
    card->imgUser->texture = picture;
    card->user_status = 2;
    car->nick = "<SIZE=90>Big";
    // Ties the new card to the tag and refreshes it in the same call: the checks below run before
    // any frame, so picture, status and nick have to be set beforehand.
    card->SetAutoUpdateAvatar(tag);
    ASSERT_TRUE(tag->init);
    EXPECT_EQ(tag->imgUser->texture, picture);
    EXPECT_EQ(tag->lbUsername->Text(), "<SIZE=90>Big");
    EXPECT_TRUE(tag->imgHalo->Owner().ActiveSelf());
    EXPECT_EQ(tag->imgHalo->color, U5::GetStatusColor(2));
    EXPECT_TRUE(tag->outline->Enabled());
    EXPECT_EQ(tag->outline->color, U5::GetStatusColor(2));
    game.Frame();
    EXPECT_TRUE(Near(tag->Owner().LocalScale(), Vec3(0.65f), 1e-4f)) << "following, the size setting no longer counts";

    // The nickname refreshes with the card, and a race place stands in red ahead of it.
    car->nick = "Vova";
    card->SetLoadedStatus();
    EXPECT_EQ(tag->lbUsername->Text(), "Vova");
    tag->SetTextWithPlace("2");
    EXPECT_EQ(tag->lbUsername->Text(), "<color=red>2. </color>Vova");
    // An empty place takes the prefix away again, so the text is built anew from the name and does
    // not grow with each call.
    tag->SetTextWithPlace("");
    EXPECT_EQ(tag->lbUsername->Text(), "Vova");

    // A card that refreshes after the car has gone leaves the label as it was.
    DestroyNow(&car->Owner());
    // No frame runs from here on, because the label would go with its car. The halo lit for status
    // 2 has to stay although the card now says 0.
    card->user_status = 0;
    card->SetLoadedStatus();
    EXPECT_TRUE(tag->imgHalo->Owner().ActiveSelf());
}

TEST_F(NameTagsTest, TheTagInTheWorldFloatsOverTheCarAtItsSizeFacesTheCameraAndKeepsThePicturesAspect) {
    ProtectedStore().SetFloat("avatarSize", 1.5f);
    const auto picture = std::make_shared<Texture>(200, 100, Color32{30, 30, 200, 255});
    card->imgUser->texture = picture;
    card->user_status = 2;
    // A name with SIZE in it is replaced whole, by "A User" in English and by its Russian
    // counterpart further down, whereas the flat label showed such a name unchanged.
    car->nick = "Tester SIZE";
    const Ref<Avatar3D> tag = MakeTag<Avatar3D>("GUI/Avatar3D");
    EXPECT_EQ(tag->Owner().Name(), "avatar3d_5");
    ASSERT_TRUE(tag->init);
    tag->imgBackground->Owner().SetLocalScale({2, 1, 2});
    // MakeTag has already refreshed the tag at the old background scale, so it takes another
    // update to fit the picture to the new one.
    tag->UpdateAvatar();

    EXPECT_TRUE(Near(tag->Owner().LocalScale(), Vec3(1.5f)));
    EXPECT_EQ(tag->imgUserIcon->SharedMaterial()->MainTexture(), picture);
    // The longer side fills 0.9 of the background's 2, which is 1.8; the picture is 200 by 100, so
    // the other side is 1.8 * 100 / 200 = 0.9. The halo is the same shape 1.1 times as large.
    EXPECT_TRUE(Near(tag->imgUserIcon->Owner().LocalScale(), {1.8f, 1, 0.9f}));
    EXPECT_TRUE(Near(tag->imgHalo->Owner().LocalScale(), {1.98f, 1.1f, 0.99f}));
    EXPECT_TRUE(tag->imgHalo->Owner().ActiveSelf());
    EXPECT_EQ(tag->imgHalo->SharedMaterial()->GetColor("_Color"), U5::GetStatusColor(2));
    EXPECT_EQ(tag->text->Text(), "A User") << "a size tag in the name does not reach the world";
    EXPECT_FLOAT_EQ(tag->text->outlineWidth, 3);
    EXPECT_TRUE(tag->text->onBaseline);
    EXPECT_TRUE(tag->textTeam->Owner().ActiveSelf());
    EXPECT_EQ(tag->textTeam->Text(), "Marvek Team");
    EXPECT_EQ(tag->textTeam->color, U5::GetStatusColor(2));
    EXPECT_EQ(tag->background->SharedMaterial()->GetColor("_Color"), U5::GetStatusColor(2));
    // Each tag colours copies of its own: the shared material keeps its colour.
    EXPECT_NE(Load<Material>("GUI/Tags/Plate")->GetColor("_Color"), U5::GetStatusColor(2));

    car->Owner().SetPosition({4, 0, 20});
    game.Frame();
    EXPECT_TRUE(Near(tag->Owner().Position(), {4, 3.5f, 20}));
    // The camera is at the origin, so the negated position points from the tag to it; 0.999 allows
    // an error of about 2.5 degrees.
    EXPECT_GT(Dot(tag->Owner().Forward(), Normalized(-tag->Owner().Position())), 0.999f) << "it faces the camera";

    // In Russian, and for a player who is not staff: no team label, the name in the middle.
    PlainStore().SetString(std::string(kLanguageKey), "RU");
    card->imgUser->texture = nullptr;
    card->user_status = 0;
    tag->UpdateAvatar();
    EXPECT_EQ(tag->text->Text(), "Пользователь");
    EXPECT_FALSE(tag->textTeam->Owner().ActiveSelf());
    EXPECT_FALSE(tag->text->onBaseline);
    const Asset<Texture> fallback = Load<Material>("GUI/Textures/no_avatar3D")->MainTexture();
    // Again 0.9 of the background's 2. The fallback's own width and height decide which side is
    // shortened, so the check holds for a wide, tall or square picture.
    const float c = 2 * 0.9f;
    const float w = static_cast<float>(fallback->Width()), h = static_cast<float>(fallback->Height());
    EXPECT_TRUE(Near(tag->imgUserIcon->Owner().LocalScale(), w > h ? Vec3(c, 1, c * h / w) : Vec3(c * w / h, 1, c)));

    tag->SetTextWithPlace("1");
    EXPECT_EQ(tag->text->Text(), "<color=red>1. </color>Пользователь");

    // Once the car has gone the tag stays where it was, and a later refresh changes nothing.
    const Vec3 last = tag->Owner().Position();
    DestroyNow(&car->Owner());
    card->user_status = 3;
    card->SetLoadedStatus();
    // Unlike the flat label, this tag outlives its car. The team label that status 0 hid has to
    // stay hidden although the card now says 3.
    game.Frame();
    EXPECT_TRUE(Near(tag->Owner().Position(), last));
    EXPECT_FALSE(tag->textTeam->Owner().ActiveSelf());
}

}  // namespace
}  // namespace marvek
