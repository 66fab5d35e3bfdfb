/*
 * Runs user cards and leaderboard rows against a local web server and checks what they show. The
 * server answers from the replies map, keyed by exact request target, so a test fills in its
 * replies before it starts a load, then runs frames until quiet and reads the mode, labels and
 * textures. The fixture has already let the settings request finish by then, so request counts
 * begin at one.
 */
#include "webservice/cards/user_record.h"

#include "engine/assets/bitmap.h"
#include "engine/assets/configuration.h"
#include "engine/assets/template.h"
#include "engine/http/http.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shell/utilities/color_codes.h"
#include "support/game_test.h"
#include "support/web_server.h"
#include "webservice/account/muser.h"
#include "webservice/service/qor_server.h"

namespace marvek {
namespace {

using Mode = UserRecord::UserRecordMode;

struct Tag : Component, AvatarTag {
    int updates = 0;
    void UpdateAvatar() override { ++updates; }
};
COMPONENT(Tag) {}

class UserRecordTest : public GameTest {
protected:
    UserRecordTest() {
        // The map is searched when a request arrives, so a test can change a reply between two
        // loads. A target with no entry gets a 404.
        server.SetHandler([this](const WebRequest& request) {
            const auto reply = replies.find(request.target);
            return reply == replies.end() ? WebReply{.status = 404} : reply->second;
        });
        // Set before the scene and the service are created, since the settings are requested from
        // this address during the set-up.
        Configuration::Get().SetForRun("service.address", server.Address() + "/");
        replies["/marvek/settings"] = {.body = "1,50,0,,0,0,0"};
        AddFile("Scenes/cards.scene.json", R"({"objects": [
            {"name": "card", "components": {"UserRecord": {"custom_load": true, "txtUsername": ["/card/name"],
                 "imgUser": "/card/picture", "imgHalo": "/card/halo/picture", "imgStatus": "/card/status",
                 "outline": "/card/name"}},
             "children": [
                {"name": "name", "components": {"UiRect": {}, "Label": {}, "Outline": {}}},
                {"name": "picture", "components": {"UiRect": {}, "UiPicture": {}}},
                {"name": "halo", "children": [{"name": "picture", "components": {"UiRect": {}, "UiPicture": {}}}]},
                {"name": "status", "components": {"UiRect": {}, "UiImage": {}}}]},
            {"name": "tag", "components": {"Tag": {}}}]})");
        game.Load("cards");
        CreateObject("WebService").Add<QorServer>();
        Settle();
        card = Find<UserRecord>("card");
    }

    void Settle() { ASSERT_TRUE(FramesUntilQuiet(game)); }

    std::string Name() const { return card->txtUsername.front()->Text(); }

    static std::string Png(int width, int height) { return Bitmap(width, height, {10, 20, 30, 255}).EncodePng(); }

    WebServer server;
    std::map<std::string, WebReply> replies;
    Ref<UserRecord> card;
};

TEST_F(UserRecordTest, AStaffAccountByNameTakesItsColourAndThenItsPicture) {
    // The fields are picture number, status, user id, banned and respect, as the array below
    // compares them. The 5 also decides which picture file is asked for next.
    replies["/marvek/userimage.php?"] = {.body = "5,2,17,0,42"};
    replies["/marvek/images/userimage5.png"] = {.body = Png(4, 2)};
    const float nameY = card->txtUsername.front()->Owner().Position().y;
    int ok = 0, failed = 0;
    card->LoadRecord(
        "Лиса", [&] { ++ok; }, [&] { ++failed; });
    EXPECT_EQ(card->mode, Mode::LoadingInfo);
    // Stops at the first frame after the info has been read. Settle would run on to Loaded and
    // miss GettingPicture.
    ASSERT_TRUE(FramesUntil(game, [&] { return card->mode != Mode::LoadingInfo; }));
    EXPECT_EQ(card->mode, Mode::GettingPicture);
    EXPECT_EQ((std::array{card->user_image_id, card->user_status, card->userid, card->banned, card->respect}),
              (std::array{5, 2, 17, 0, 42}));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Name(), "Лиса");
    EXPECT_NEAR(card->txtUsername.front()->Owner().Position().y, nameY + 5, 1e-4);
    EXPECT_EQ(card->imgStatus->color, U5::GetStatusColor(2));
    EXPECT_TRUE(card->outline->Enabled());
    Settle();
    EXPECT_EQ(card->mode, Mode::Loaded);
    ASSERT_TRUE(card->tex);
    EXPECT_EQ(card->imgUser->texture, card->tex);
    EXPECT_EQ(card->tex->Width(), 4);
}

// A bad reply ends in one of two ways. A user id of 0 or an error status sets LoadingError and
// calls the failure callback; too few fields, a letter for a number or a number too large for int
// call neither callback and leave the mode at LoadingInfo. The second case has a well-formed body,
// so only its status can make it fail.
TEST_F(UserRecordTest, RepliesThatDoNotReadLeaveTheCardWhereItWas) {
    struct Case {
        WebReply reply;
        Mode mode;
        int ok, failed;
    };
    const Case cases[] = {
        {{.body = "5,2,0,0,42"}, Mode::LoadingError, 0, 1},
        {{.status = 500, .body = "5,2,17,0,42"}, Mode::LoadingError, 0, 1},
        {{.body = "5,2,17"}, Mode::LoadingInfo, 0, 0},
        {{.body = "5,x,17,0,42"}, Mode::LoadingInfo, 0, 0},
        {{.body = "5,2,17,0,99999999999"}, Mode::LoadingInfo, 0, 0},
    };
    for (const Case& test : cases) {
        replies["/marvek/userimage.php?"] = test.reply;
        int ok = 0, failed = 0;
        card->LoadRecord(
            "M_User3", [&] { ++ok; }, [&] { ++failed; });
        Settle();
        EXPECT_EQ(card->mode, test.mode) << test.reply.body;
        EXPECT_EQ(ok, test.ok) << test.reply.body;
        EXPECT_EQ(failed, test.failed) << test.reply.body;
        if (test.mode == Mode::LoadingError) {
            EXPECT_EQ(Name(), "<color=#ff0000>Error</color>");
        }
    }
}

TEST_F(UserRecordTest, ByIdAnEmptyNameIsAnErrorAndAPictureThatFailsLeavesTheDefault) {
    replies["/marvek/userinfo.php?"] = {.body = ",0,0,0,0"};
    card->LoadRecord(8);
    Settle();
    EXPECT_EQ(card->mode, Mode::LoadingError);
    EXPECT_EQ(Name(), "<color=#ff0000>Error</color>");

    for (const WebReply& picture : {WebReply{.status = 404}, WebReply{.body = "not a picture"}}) {
        replies["/marvek/userinfo.php?"] = {.body = "Ёжик,0,1,0,7"};
        replies["/marvek/images/userimage8.png"] = picture;
        card->tex = nullptr;
        card->LoadRecord(8);
        Settle();
        EXPECT_EQ(card->mode, Mode::Loaded);
        // The reply holds no 8: the picture number is the id that was asked for.
        EXPECT_EQ(card->user_image_id, 8);
        EXPECT_EQ(card->respect, 7);
        EXPECT_EQ(Name(), "Ёжик");
        EXPECT_FALSE(card->tex);
        EXPECT_EQ(card->imgUser->texture, NoAvatarPicture());
        // Checked first, because two null textures would also compare equal.
        ASSERT_TRUE(HaloPicture());
        EXPECT_EQ(card->imgHalo->texture, HaloPicture());
    }
}

TEST_F(UserRecordTest, NamesWithASizeTagShowAsUser) {
    // The word size is enough, whatever its case and even without brackets, as the last name
    // shows. Other markup, like the bold name below, stays as given.
    for (const char* name : {"<size=>x", "<SiZe=99999999999999999999>big", "sizeable"}) {
        card->SetTxtUserNameTo(name);
        EXPECT_EQ(Name(), "User") << name;
    }
    card->SetTxtUserNameTo("<b>Гонщик</b>");
    EXPECT_EQ(Name(), "<b>Гонщик</b>");
}

// A tag handed over during loading is kept and refreshed when the card becomes loaded, taking the
// count from 0 to 1. One handed to a loaded card is refreshed at once, hence 2 without a second
// SetLoadedStatus.
TEST_F(UserRecordTest, ATagIsRefreshedOnceTheCardIsLoaded) {
    const Ref<Tag> tag = Find<Tag>("tag");
    card->mode = Mode::LoadingInfo;
    card->SetAutoUpdateAvatar(tag);
    EXPECT_EQ(tag->updates, 0);
    card->SetLoadedStatus();
    EXPECT_EQ(tag->updates, 1);
    card->SetAutoUpdateAvatar3D(tag);
    EXPECT_EQ(tag->updates, 2);
}

TEST_F(UserRecordTest, TheLoggedInAccountFillsTheCardWithoutARequest) {
    replies["/marvek/images/userimage17.png"] = {.body = Png(2, 2)};
    Muser user(Find<QorServer>("WebService"));
    user.id = 17;
    user.has_image = 1;
    user.username = "M_User17";
    // Name and id come from the account, so the card goes straight to fetching picture 17, the
    // account's own id.
    user.ShowToUserRecord(*card);
    EXPECT_EQ(card->user_image_id, 17);
    EXPECT_EQ(card->mode, Mode::GettingPicture);
    EXPECT_EQ(Name(), "M_User17");
    EXPECT_FALSE(card->outline->Enabled());
    Settle();
    EXPECT_TRUE(card->tex);
    EXPECT_EQ(server.RequestCount(), 2u);  // the settings, then the picture
}

TEST_F(UserRecordTest, AnOfflineCardOnlyStoresTheIdItIsGiven) {
    card->LoadRecordOffline("Вася");
    EXPECT_EQ(Name(), "Вася");
    card->InvokeLoadRecord(4);
    Settle();
    // Settle returns once things are quiet; the extra time would let a delayed request show up in
    // the count, which must stay at the one for the settings.
    game.Wait(1.5);
    EXPECT_EQ(card->userid, 4);
    EXPECT_EQ(card->mode, Mode::Loaded);
    EXPECT_EQ(server.RequestCount(), 1u);
}

class LeadersRowTest : public UserRecordTest {};

TEST_F(LeadersRowTest, ARowSitsByItsPlace) {
    AddFile("Garage/Row.template.json", R"({"components": {"UserRecordSimple": {"lbPlace": "place",
        "lbUsername": "name", "lbUserPts": "points", "imgUser": "picture"}}, "children": [
        {"name": "place", "components": {"UiRect": {}, "Label": {}}}, {"name": "name", "components": {"UiRect": {}, "Label": {}}},
        {"name": "points", "components": {"UiRect": {}, "Label": {}}},
        {"name": "picture", "components": {"UiRect": {}, "UiPicture": {}}}]})");
    replies["/marvek/images/userimage9.png"] = {.body = Png(3, 3)};
    Object& list = CreateObject("list");
    std::vector<Ref<UserRecordSimple>> rows;
    // Created out of order, so SortSibling has to move them: the index is one less than the place,
    // 2 for place 3 and 0 for place 1.
    for (const char* place : {"3", "1", "2"}) {
        Ref<Object> row = Instantiate("Garage/Row", list);
        rows.push_back(row->Get<UserRecordSimple>());
        // Only the row at place 3 gets a picture number; the others pass 0 and must show the
        // default picture.
        rows.back()->FastLoad(place, "Имя", "10", place == std::string("3") ? 9 : 0, 0);
    }
    EXPECT_FLOAT_EQ(rows[0]->Owner().LocalPosition().y, -96);
    for (const auto& row : rows) row->SortSibling();
    EXPECT_EQ(rows[0]->Owner().SiblingIndex(), 2);
    EXPECT_EQ(rows[1]->Owner().SiblingIndex(), 0);
    Settle();
    ASSERT_TRUE(rows[0]->tex);
    EXPECT_EQ(rows[0]->imgUser->texture, rows[0]->tex);
    EXPECT_EQ(rows[1]->imgUser->texture, NoAvatarPicture());
}

}  // namespace
}  // namespace marvek
