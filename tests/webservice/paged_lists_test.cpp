/*
 * Loads lists of players and clans page by page from a local web server and checks the rows they
 * build. A test queues replies in pages, starts a list with LoadList and moves on with
 * ScrollToEnd, settling between the steps because rows appear only after the replies. Each list
 * request uses up one queued reply, so the queue has to follow the order of the requests, repeated
 * ones included. Rows are told apart by name, which is the page's start followed by the index
 * within the page.
 */
#include "webservice/cards/paged_lists.h"

#include "engine/assets/bitmap.h"
#include "engine/assets/configuration.h"
#include "engine/core/text.h"
#include "engine/http/http.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/slider.h"
#include "support/game_test.h"
#include "support/web_server.h"
#include "webservice/cards/user_record.h"
#include "webservice/service/qor_server.h"

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Fields = std::vector<std::pair<std::string, std::string>>;

class PagedListTest : public GameTest {
protected:
    PagedListTest() {
        server.SetHandler([this](const WebRequest& request) {
            if (request.target == "/marvek/settings") return WebReply{.body = "1,50,0,,0,0,0"};
            if (request.target == "/marvek/userinfo.php?") return WebReply{.body = "Игрок,0,0,0,1"};
            if (request.target == "/marvek/claninfo.php?") return clanInfo;
            if (request.target == "/marvek/images/clanimage3.png") return clanPicture;
            // Only the two list paths get past this point and draw on the queue, so a stray
            // request cannot use up a page.
            if (request.target != "/marvek/userslist.php?" && request.target != "/marvek/clanslist.php?") {
                return WebReply{.status = 404};
            }
            // Once the queue is used up, a list request gets a default reply with no ids in it.
            if (pages.empty()) return WebReply{};
            WebReply page = pages.front();
            pages.erase(pages.begin());
            return page;
        });
        Configuration::Get().SetForRun("service.address", server.Address() + "/");
        // Both row templates are inactive, and the components find one another by scene path. The
        // two lists share one scroll bar.
        AddFile("Scenes/lists.scene.json", R"({"objects": [
            {"name": "row", "active": false, "components": {"UserRecord": {"custom_load": true}}},
            {"name": "clanrow", "active": false, "components": {"ClanRecord": {"custom_load": true,
                "lbClanName": "/clanrow/name", "clanImage": "/clanrow/picture"}}, "children": [
                {"name": "name", "components": {"UiRect": {}, "Label": {}}},
                {"name": "picture", "components": {"UiRect": {}, "UiPicture": {}}}]},
            {"name": "bar", "components": {"UiRect": {}, "ScrollBar": {}}},
            {"name": "grid", "components": {"UiRect": {}}},
            {"name": "clangrid", "components": {"UiRect": {}}},
            {"name": "list", "components": {"LeadersList": {"grid": "/grid", "recordTemplate": "/row", "sbar": "/bar"}}},
            {"name": "clans", "components": {"ClansList": {"grid": "/clangrid", "recordTemplate": "/clanrow",
                "sbar": "/bar"}}}]})");
        game.Load("lists");
        CreateObject("WebService").Add<QorServer>();
        Settle();
        list = Find<LeadersList>("list");
        bar = Find<ScrollBar>("bar");
    }

    void Settle() { ASSERT_TRUE(FramesUntilQuiet(game)); }

    std::vector<std::string> Rows(std::string_view grid = "grid") const {
        std::vector<std::string> names;
        const Ref<Object> parent = Find(grid);
        for (int child = 0; child < parent->ChildCount(); ++child) names.push_back(parent->Child(child).Name());
        return names;
    }

    void ScrollToEnd() {
        // Going to 0 first makes the step to 1 a change even if the bar was already at its end.
        bar->SetValue(0);
        bar->SetValue(1);
        list->OnScrollChange();
    }

    /// The start and end fields of each page request so far.
    std::vector<std::string> PagesAsked() const {
        std::vector<std::string> asked;
        for (const WebRequest& request : server.Requests()) {
            if (request.target != "/marvek/userslist.php?") continue;
            const Fields fields = request.FormFields();
            // Joins the second and third form fields, so the first page reads as 0-8.
            asked.push_back(fields.at(1).second + "-" + fields.at(2).second);
        }
        return asked;
    }

    WebServer server;
    std::vector<WebReply> pages;
    WebReply clanInfo{.body = "Волки,Дальнобойщики,1,4,1"};
    WebReply clanPicture{.body = Bitmap(2, 2, {1, 2, 3, 255}).EncodePng()};
    Ref<LeadersList> list;
    Ref<ScrollBar> bar;
};

TEST_F(PagedListTest, PagesComeOnScrollingUntilAnEmptyOne) {
    // A page holds eight rows, so the last two of these ten ids are left out. The second reply has
    // spaces and a line break around its ids, which must not spoil them.
    pages = {{.body = "1,2,3,4,5,6,7,8,9,10"}, {.body = " 11,12,13\n"}, {.body = ""}};
    list->LoadList();
    Settle();
    EXPECT_THAT(Rows(), ElementsAre("00", "01", "02", "03", "04", "05", "06", "07"));
    EXPECT_EQ(Find<UserRecord>("grid/03")->userid, 4);
    EXPECT_EQ(Find<UserRecord>("grid/03")->username, "Игрок");

    bar->SetValue(0.999f);
    list->OnScrollChange();
    ScrollToEnd();
    EXPECT_TRUE(list->loading);
    ScrollToEnd();  // while loading: nothing
    Settle();
    // Eight rows and three more. The last is the third of the page that starts at 8, hence 82.
    EXPECT_EQ(Rows().size(), 11u);
    EXPECT_EQ(Rows().back(), "82");
    ScrollToEnd();
    Settle();
    // The empty page began at 16, and the end is put one past that. Later scrolls move start to 24
    // and 32, beyond the end, and send no request.
    EXPECT_EQ(list->end_of_list, 17);
    ScrollToEnd();
    ScrollToEnd();
    Settle();
    EXPECT_EQ(list->start, 32);  // it still moves on, asking nothing
    EXPECT_THAT(PagesAsked(), ElementsAre("0-8", "8-16", "16-24"));
    EXPECT_FALSE(list->loading);
}

TEST_F(PagedListTest, AFailedPageIsAskedForAgainAndABadIdStopsItsPage) {
    pages = {{.status = 503}, {.body = "1,2"}, {.body = "3,x,5"}, {.body = "6"}};
    list->LoadList();
    Settle();
    EXPECT_THAT(Rows(), IsEmpty());
    // A failed page is not taken for the end of the list, so the next scroll asks for 0-8 once
    // more.
    EXPECT_EQ(list->end_of_list, PagedList::kNoEnd);
    EXPECT_FALSE(list->loading);
    ScrollToEnd();
    Settle();
    EXPECT_THAT(Rows(), ElementsAre("00", "01"));
    ScrollToEnd();
    Settle();
    // Reading stops at x: its row exists already, but the 5 behind it never gets one. The next
    // page still starts at 16.
    EXPECT_THAT(Rows(), ElementsAre("00", "01", "80", "81"));
    EXPECT_EQ(Find<UserRecord>("grid/81")->userid, 0);  // made and named, but not started
    EXPECT_FALSE(list->loading);
    ScrollToEnd();
    Settle();
    EXPECT_EQ(Rows().back(), "160");
    EXPECT_THAT(PagesAsked(), ElementsAre("0-8", "0-8", "8-16", "16-24"));
}

TEST_F(PagedListTest, AClanShowsItsPictureOrTheDefaultOrAnError) {
    struct Case {
        WebReply info, picture;
        ClanRecord::ClanRecordMode mode;
        std::string name;
    };
    // The fifth field tells whether the clan has a picture. With 1 the picture is fetched, and a
    // 404 for it is an error; with 0 the default is shown and the 404 does not matter. Too few
    // fields, or an x where a number belongs, leave the record at LoadingInfo with no name.
    const Case cases[] = {
        {{.body = "Волки,Дальнобойщики,1,4,1"}, clanPicture, ClanRecord::ClanRecordMode::Loaded, "Волки"},
        {{.body = "Волки,Дальнобойщики,1,4,0"}, {.status = 404}, ClanRecord::ClanRecordMode::Loaded, "Волки"},
        {{.body = "Волки,Дальнобойщики,1,4,1"}, {.status = 404}, ClanRecord::ClanRecordMode::LoadingError, "ERROR"},
        {{.body = "Волки,Дальнобойщики,1"}, {.status = 404}, ClanRecord::ClanRecordMode::LoadingInfo, ""},
        {{.body = "Волки,Дальнобойщики,1,x,1"}, {.status = 404}, ClanRecord::ClanRecordMode::LoadingInfo, ""},
    };
    for (const Case& test : cases) {
        clanInfo = test.info;
        clanPicture = test.picture;
        const Ref<ClanRecord> clan = Instantiate(*Find<ClansList>("clans")->recordTemplate)->Get<ClanRecord>();
        // The template is inactive and so is its copy, which has to be switched on before it can
        // load.
        clan->Owner().SetActive(true);
        clan->LoadRecord(3);
        Settle();
        // The picture is asked for only after the info has arrived, so a second wait covers that
        // request.
        Settle();
        EXPECT_EQ(clan->mode, test.mode) << test.info.body;
        EXPECT_EQ(clan->lbClanName->Text(), test.name) << test.info.body;
        if (test.mode == ClanRecord::ClanRecordMode::Loaded) {
            // The texture must differ from the default exactly when the reply ended in 1.
            EXPECT_EQ(clan->clanImage->texture != NoClanPicture(), test.info.body.back() == '1');
        }
    }
}

TEST_F(PagedListTest, TheClansListStartsClanRows) {
    pages = {{.body = "3"}};
    Find<ClansList>("clans")->LoadList();
    Settle();
    // The list's reply makes the row, and the row then sends requests of its own, which the second
    // wait covers.
    Settle();
    const Ref<ClanRecord> clan = Find<ClanRecord>("clangrid/00");
    ASSERT_TRUE(clan);
    EXPECT_EQ(clan->id, 3);
    // The id comes from the list's page; the admin and the description are the fourth and second
    // fields of the clan info.
    EXPECT_EQ(clan->clan_admin, 4);
    EXPECT_EQ(clan->clan_description, "Дальнобойщики");
}

}  // namespace
}  // namespace marvek
