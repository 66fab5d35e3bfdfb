/*
 * Drives the account pages of the garage against a running account service and checks both what
 * the pages show and what the device stores. Calls such as GoOnline, CreateAccount and SaveAccount
 * only start a request, so Settle stands between an action and the checks of its result; a check
 * placed before Settle looks at the state while the request is still open. The fixtures build on
 * one another: OnlineAccountTest starts with a service without seeded accounts, LeadersTest adds
 * the reading of the leaders' rows, and SeededGarageTest fills the service and logs in. What must
 * survive a restart or a refusal is read from ProtectedStore and LocalUserR and not from the
 * pages.
 */
#include "garage/account/online_account.h"

#include <numeric>

#include "account/seed.h"
#include "account/service_process.h"
#include "engine/assets/configuration.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/http/http.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scroll_view.h"
#include "garage/catalogue/cars.h"
#include "garage/garage_test.h"
#include "garage/hub/garage_widgets.h"
#include "shell/ads/qor_ads.h"
#include "shell/messages/help_message.h"
#include "shell/pictures/gallery_picker.h"
#include "shell/utilities/u5.h"
#include "support/web_server.h"
#include "webservice/account/muser.h"
#include "webservice/cards/paged_lists.h"
#include "webservice/cards/user_record.h"
#include "webservice/local_user_r.h"
#include "webservice/service/qor_server.h"

namespace marvek {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The real garage with its account side, against a real account service that the test starts and may stop.
class OnlineAccountTest : public GarageTest {
protected:
    // The service comes first because its address is known only once it runs, and the address is
    // set before the garage opens so that requests of the opening pages already go to this
    // service.
    OnlineAccountTest() : service(std::make_unique<account::ServiceProcess>(folder.Path(), "")) {
        Configuration::Get().SetForRun("service.address", service->Url() + "/");
        OpenGarage();
        account = Find<OnlineAccount>("garage");
    }

    /// Until the pages and the requests that lead from one to the next have come to rest: twice in a row a page's
    /// change has passed with no request in flight.
    void Settle() {
        // The bound keeps a page that never stops asking from hanging the test. When it is reached
        // the wait simply ends, and the checks of the caller decide.
        constexpr int kMostRounds = 20;
        int restful = 0;
        for (int round = 0; round < kMostRounds && restful < 2; ++round) {
            ASSERT_TRUE(FramesUntilQuiet(game));
            game.Wait(kPageChange);
            // One quiet round is not enough, since a page that has just changed may send its
            // request a moment later. A request still open after a round sets the count back to
            // zero: if it ends during round 3, rounds 3 and 4 are the two quiet ones.
            restful = Http::Get().InFlight() == 0 ? restful + 1 : 0;
        }
        ASSERT_TRUE(FramesUntilQuiet(game));
    }

    // Declared before the service, which keeps its data here: members are destroyed in reverse
    // order, so the service is gone before its folder is.
    TemporaryFolder folder;
    std::unique_ptr<account::ServiceProcess> service;
    Ref<OnlineAccount> account;
};

TEST_F(OnlineAccountTest, AFreshPlayerMakesAnAccountRenamesItAndLeaves) {
    // Capturing starts before the first request, so the last check of the test covers the log of
    // the creation, the rename and the logout alike.
    const LogCapture log;
    account->GoOnline();
    Settle();
    EXPECT_EQ(Hub().mode, GarageMode::OnlineAccountCreate);
    Settle();
    EXPECT_EQ(Hub().mUsername->Text(), "M_User0");
    // The password is read off the page before the account is made, to be compared later with the
    // stored one and searched for in the log.
    const std::string password = account->mPassword->Text();
    EXPECT_EQ(password.size(), 10u);

    account->CreateAccount();
    Settle();
    EXPECT_EQ(Hub().mode, GarageMode::Online);
    EXPECT_TRUE(account->user->LoggedIn());
    EXPECT_EQ(ProtectedStore().GetString("username"), "M_User0");
    EXPECT_EQ(ProtectedStore().GetString("password"), password);
    // The stars and bonuses see the same account.
    const Ref<AccountHolder> holder = Hub().Get<AccountHolder>();
    // The other parts of the garage reach the account through this interface, so its id must be
    // the one the account pages hold, not merely a valid one.
    ASSERT_TRUE(holder);
    EXPECT_GT(holder->UserId(), 0);
    EXPECT_EQ(holder->UserId(), account->user->id);
    EXPECT_TRUE(holder->UserLoaded() && holder->UserHasName());

    Hub().ButonClick("account");
    Settle();
    EXPECT_EQ(account->inputUsernameOld->Text(), "M_User0");
    // A Cyrillic name takes more than one byte a letter, so this also checks that the name goes to
    // the service and into the store unbroken.
    Hub().inputUsernameNew->SetText("Гонщик");
    account->SaveAccount();
    EXPECT_EQ(ProtectedStore().GetString("username"), "M_User0");  // until the service takes it
    Settle();
    EXPECT_EQ(Hub().mode, GarageMode::Online);
    EXPECT_EQ(ProtectedStore().GetString("username"), "Гонщик");
    EXPECT_EQ(account->user->username, "Гонщик");

    account->LogOut();
    EXPECT_EQ(ProtectedStore().GetString("username"), "");
    // The fallback of -1 tells a stored zero from a missing key: logging out must write 0, not
    // just remove the entry.
    EXPECT_EQ(ProtectedStore().GetInt("offline_stars", -1), 0);
    EXPECT_EQ(account->user->id, 0);
    EXPECT_THAT(log.Text(), Not(HasSubstr(password)));
}

TEST_F(OnlineAccountTest, AVideoPaysALoggedInPlayerStarsThatOutliveARestartAndBuyACar) {
    constexpr double kVideo = 4;  // s, more than a video lasts
    constexpr std::string_view kCar = "GrantaV1";
    account->GoOnline();
    Settle();
    account->CreateAccount();
    Settle();
    ASSERT_TRUE(account->user->LoggedIn());
    // A copy is kept because the restart below ends the garage that account belongs to, and the
    // name is still needed for the key under which a bought car is stored.
    const std::string name = account->user->username;
    const int stars = LocalUserR::GetR();
    // The video loads in its own time. Tapping the watch button before it is ready would test the
    // refusal and not the award.
    ASSERT_TRUE(game.WaitUntil([] { return Find<QorAds>("QorAds")->RewardedIsLoaded(); }, 5));

    // Leaving the account pages first matters, as the star counter is tapped from the menu and the
    // video must return the player to that same page.
    Command("exit");
    ASSERT_EQ(Hub().mode, GarageMode::Menu);
    Tap("TopBar/Stars");
    ASSERT_EQ(Hub().mode, GarageMode::AdsStarsAward);
    Tap("btnWatch");
    game.Wait(kVideo);
    EXPECT_EQ(LocalUserR::GetR(), stars + 500);
    EXPECT_EQ(Hub().mode, GarageMode::Menu);

    // A new start of the game over the same folder: the stars are the device's, the account comes back.
    U5::StoreCar(kCar);
    // The car was stored before this, so the new garage opens with it selected. After the restart
    // the test goes through Hub and the stores, because account still refers to the garage from
    // before.
    game.Restart();
    OpenGarage();
    Settle();
    EXPECT_EQ(LocalUserR::GetR(), stars + 500);
    ASSERT_FALSE(Hub().ratings.empty());
    EXPECT_EQ(Hub().ratings.front()->Text(), std::to_string(stars + 500));
    ASSERT_EQ(Hub().CarName, kCar);
    // The car is selected but not bought, so driving is refused with the page that offers to buy
    // it. After the purchase below the same call gives no refusal.
    EXPECT_EQ(Hub().DriveRefusal(), GarageMode::SelectOtherCarBuy);

    Tap("btnCars");
    ASSERT_TRUE(Hub().btnBuyCar->Active());
    Tap("btnBuyCar");
    EXPECT_EQ(LocalUserR::GetR(), stars + 500 - U5::CarPrice(kCar));
    // Ownership is kept for the pair of car and player: the key is the car's name followed
    // directly by the account's name, so another account on the same device does not own the car.
    EXPECT_TRUE(ProtectedStore().GetBool(std::string(kCar) + name));
    EXPECT_FALSE(Hub().CarPrice->Active());
    EXPECT_EQ(Hub().DriveRefusal(), std::nullopt);
}

TEST_F(OnlineAccountTest, ARenameThatTheServiceRefusesKeepsTheSavedName) {
    // No such account was made on the service, so the rename is turned down there and not by a
    // check in the garage. The name is put in the hub, the store and the field, as after a login.
    Hub().saved_username = "Nobody";
    Hub().saved_password = "nothing";
    ProtectedStore().SetString("username", "Nobody");
    account->inputUsernameOld->SetText("Nobody");
    Hub().inputUsernameNew->SetText("Somebody");
    account->SaveAccount();
    Settle();
    EXPECT_EQ(Hub().mode, GarageMode::Online);
    EXPECT_EQ(Hub().saved_username, "Nobody");
    EXPECT_EQ(ProtectedStore().GetString("username"), "Nobody");

    // The count is compared with the one before and not with zero, so the check holds even if some
    // other request is open.
    const std::size_t before = Http::Get().InFlight();
    // The service's lists separate records with &&&, so a name that contains it would split one
    // record into two. It has to be refused in the garage before a request goes out.
    Hub().inputUsernameNew->SetText("Some&&&body");
    account->SaveAccount();
    EXPECT_EQ(Http::Get().InFlight(), before);  // not sent
}

TEST_F(OnlineAccountTest, WrongCredentialsAreDroppedButAnUnreachableServiceKeepsThem) {
    Hub().saved_username = "Ghost";
    Hub().saved_password = "boo";
    account->GoOnline();
    Settle();
    // The service answered and refused, so the saved name is emptied. Kept, it would be tried
    // again at the next login.
    EXPECT_EQ(Hub().mode, GarageMode::ModalMessage);
    EXPECT_EQ(Hub().saved_username, "");
    EXPECT_EQ(Hub().ModalMessage_text_en, "The user exists but the password is incorrect");

    // The refusal above emptied both values, so they are set again for the second half, where the
    // service gives no answer at all.
    Hub().saved_username = "Ghost";
    Hub().saved_password = "boo";
    service->Stop();
    // Opening the login page makes the garage try the saved name and password by itself, now
    // against a stopped service.
    Hub().FadeMode(GarageMode::login);
    Settle();
    Settle();
    // Silence from the service says nothing about the password, so a player who is offline for a
    // while must not lose the login.
    EXPECT_EQ(Hub().saved_username, "Ghost");
    EXPECT_EQ(Hub().saved_password, "boo");
    EXPECT_EQ(Hub().ModalMessage_text_en, "Account not loaded, check pass or network");
    EXPECT_FALSE(Hub().MessageDoLast);
}

TEST_F(OnlineAccountTest, PastedSeparatorsAreDroppedAndAStoppedServiceEndsTheLeadersRequest) {
    // Both the bar and the comma go, and the letters around them close up: a|b,c becomes abc.
    Hub().mUsername->SetText("a|b,c");
    account->SetUsername();
    EXPECT_EQ(Hub().mUsername->Text(), "abc");
    EXPECT_TRUE(OnlineAccount::BreaksLists("x&&&y"));

    service->Stop();
    account->RefreshLeaders();
    // The flag goes up within the call itself, which is why it can be read without waiting. It
    // must come down after a failed request too, or the list would look busy for good.
    EXPECT_TRUE(account->RefreshingLeaders);
    Settle();
    EXPECT_FALSE(account->RefreshingLeaders);
    EXPECT_EQ(account->ContentLeaders->ChildCount(), 0);
}

TEST_F(OnlineAccountTest, APickedPictureBecomesTheAccountsAndAFailedUploadKeepsTheOneBefore) {
    account->server->AddUser("Painter", "hunter22");
    Settle();
    Hub().FadeMode(GarageMode::login);
    Settle();
    ASSERT_EQ(Hub().mode, GarageMode::Online);
    ASSERT_TRUE(account->user->LoggedIn());
    Hub().ButonClick("account");
    Settle();
    // Takes a picture through the whole path of a player: a file in the device's picture folder,
    // the upload command, the choice in the picker, and the wait for the service. The picture is
    // twice as wide as high and of one colour, so its size and origin can be told afterwards.
    const auto pick = [&](const char* name, Color32 color) {
        const std::filesystem::path file = Device::Get().PlayerFolder() / "Pictures" / name;
        WriteFile(file, Bitmap(640, 320, color).EncodePng());
        account->UploadUserImage();
        FindFirst<GalleryPicker>(Search::All)->Choose(file);
        Settle();
    };

    pick("me.png", {20, 60, 230, 255});
    // Holding the texture itself lets the later checks compare identity: after the failed upload
    // the pages must show this very texture, not a new one with similar content.
    const Asset<Texture> shown = account->userImage->texture;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Width(), OnlineAccount::kUserImageSize);
    // The longer side is brought to the limit and the shape is kept, so a picture of 640 by 320
    // ends half as high as it is wide.
    EXPECT_EQ(shown->Height(), OnlineAccount::kUserImageSize / 2);
    EXPECT_EQ(account->userRecord->imgUser->texture, shown);
    int hasImage = 0;
    // The answer arrives during Settle, after this call has returned. The callback writes to a
    // local by reference, so the local must outlive the wait.
    account->server->GetMUser("Painter", "hunter22", [&](int, int has, int, int, int, int) { hasImage = has; });
    Settle();
    EXPECT_EQ(hasImage, 1);
    // The picture is fetched back from the service, since the page could show the local copy even
    // if nothing had been stored.
    const HttpCall stored = QorServer::Download(fmt::format("/marvek/images/userimage{}.png", account->user->id));
    ASSERT_TRUE(FramesUntil(game, [&] { return stored.Done(); }));
    const std::optional<Bitmap> kept = Bitmap::Decode(stored.Outcome().body);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Width(), OnlineAccount::kUserImageSize);
    // The picked picture is blue all over, so one pixel is enough to recognise it; the margin of 2
    // allows for rounding on the way.
    EXPECT_NEAR(kept->Get(10, 10).b, 230, 2);

    service->Stop();
    // With the service stopped the upload fails. Had the page taken the red picture at once, it
    // would show something the service does not hold.
    pick("other.png", {230, 20, 20, 255});
    EXPECT_EQ(account->userImage->texture, shown);
    EXPECT_EQ(account->userRecord->imgUser->texture, shown);
}

TEST_F(OnlineAccountTest, HelpAndCornerLinksShowOnlyWithAnAddressAndOpenThePageOfTheLanguage) {
    struct Case {
        const char* lang;
        const char* link;  ///< the one address configured
        const char* command;
        bool opens;
        bool shown;  ///< the help button beside the new name
    };
    // A link of one language never stands in for another: with only usernameHelpEN set, a Russian
    // garage opens nothing. The button beside the new name follows the user name links alone, so
    // the clan name rows open a page while the button stays hidden.
    const Case cases[] = {
        {"EN", "", "help:username", false, false},
        {"EN", "usernameHelpEN", "help:username", true, true},
        {"RU", "usernameHelpEN", "help:username", false, false},
        {"RU", "usernameHelpRU", "help:username", true, true},
        {"EN", "clanNameHelpEN", "help:clanname", true, false},
        {"RU", "clanNameHelpEN", "help:clanname", false, false},
        {"RU", "clanNameHelpRU", "help:clanname", true, false},
    };
    const char* const kLinks[] = {"usernameHelpEN", "usernameHelpRU", "clanNameHelpEN", "clanNameHelpRU"};
    const Ref<Object> button = Hub().trOnlineAccountSettings->FindChild("Window/NewName/btnHelp");
    ASSERT_TRUE(button);
    for (const Case& test : cases) {
        // Settings made for the run outlast a case, so all four links are emptied first. Otherwise
        // an address from the row before would still open in this one.
        for (const char* link : kLinks) Configuration::Get().SetForRun(fmt::format("links.{}", link), "");
        const std::string address = fmt::format("https://help.example/{}", test.link);
        if (*test.link) Configuration::Get().SetForRun(fmt::format("links.{}", test.link), address);
        Hub().SetLanguage(test.lang);
        // The device gathers the addresses it was asked to open, so the list is emptied to hold
        // only what this command adds.
        Device::Get().openedAddresses.clear();
        Hub().ButonClick(test.command);
        EXPECT_EQ(Device::Get().openedAddresses, test.opens ? std::vector{address} : std::vector<std::string>{})
            << test.lang << " " << test.link;
        EXPECT_EQ(button->ActiveSelf(), test.shown) << test.lang << " " << test.link;
    }

    // The corner link wants both the service's word and an address.
    const Ref<Object> corner = account->CornerTg;
    ASSERT_TRUE(corner);
    // Each row gives the service's word, the address and whether the link shows. Either one alone
    // is not enough: true with no address hides it, and so does false with an address.
    const std::tuple<bool, const char*, bool> corners[] = {
        {true, "", false}, {true, "https://players.example", true}, {false, "https://players.example", false}};
    for (const auto& [said, address, shown] : corners) {
        Configuration::Get().SetForRun("links.community", address);
        account->ShowCornerLink(said);
        EXPECT_EQ(corner->ActiveSelf(), shown) << said << " " << address;
    }
    Device::Get().openedAddresses.clear();
    // The last row above left the corner hidden but the address set. The command itself needs only
    // the address, so the page still opens.
    Hub().ButonClick("community");
    EXPECT_EQ(Device::Get().openedAddresses, std::vector<std::string>{"https://players.example"});
}

TEST_F(OnlineAccountTest, TheBalloonBesideThePasswordSpeaksTheGaragesLanguageAndHides) {
    account->GoOnline();
    Settle();
    ASSERT_EQ(Hub().mode, GarageMode::OnlineAccountCreate);
    const Ref<HelpMessage> balloon = Find<HelpMessage>("PasswordBalloon");
    ASSERT_TRUE(balloon);
    for (const char* lang : {"EN", "RU"}) {
        Hub().SetLanguage(lang);
        Tap("Canvas/Pages/Account/Create/Window/Password/btnAbout");
        EXPECT_EQ(balloon->mode, HelpMessage::HelpMessageMode::ammOpen) << lang;
        // Comparing with a std::string compares the letters; two plain character pointers would be
        // compared by address.
        EXPECT_EQ(balloon->message, lang == std::string("EN") ? "Note the password: the account needs it"
                                                              : "Запишите пароль: без него аккаунт не вернуть");
        account->HideCustomMessage("PasswordBalloon");
        EXPECT_EQ(balloon->mode, HelpMessage::HelpMessageMode::ammDeactivate);
    }

    // Switching the language while the balloon types carries on in the new one, never in a mix of both.
    Hub().SetLanguage("RU");
    Tap("Canvas/Pages/Account/Create/Window/Password/btnAbout");
    // Long enough for some letters to appear and too short for all of them. The two assertions
    // that follow make sure of it, so a change of typing speed fails here and not in a puzzling
    // way below.
    game.Wait(1.5);
    ASSERT_GT(balloon->visiblechars, 0);
    ASSERT_LT(balloon->visiblechars, balloon->allchars);
    const int typed = balloon->visiblechars;
    Hub().SetLanguage("EN");
    EXPECT_EQ(balloon->message, "Note the password: the account needs it");
    // The new text is cut at the same number of letters: after 12 the label would read "Note the
    // pas". No frame passes between reading the count and this check, so it cannot grow. The
    // switch goes towards English because substr counts bytes, which equal letters only there.
    EXPECT_EQ(balloon->label->Text(), std::string("Note the password: the account needs it").substr(0, typed));
    EXPECT_TRUE(game.WaitUntil([&] { return balloon->mode == HelpMessage::HelpMessageMode::ammStay; }, 15));
    EXPECT_EQ(balloon->label->Text(), "Note the password: the account needs it");
    Hub().SetLanguage("RU");
    // Once typing is over, a switch of language replaces the whole text at once and does not type
    // it again.
    EXPECT_EQ(balloon->label->Text(), "Запишите пароль: без него аккаунт не вернуть");
    // The Russian text has another width than the English one it replaces, so the balloon must be
    // sized anew with the switch.
    EXPECT_GE(balloon->image->Area().Size().x,
              HelpMessage::CalculateTextWidth(*balloon->label, balloon->label->Text()));
    account->HideCustomMessage("PasswordBalloon");

    // No balloon has this name. Showing and hiding it must pass without effect and must not fall
    // back on the password balloon, which stays hidden.
    account->ShowCustomMessage("Nobody", "нет", "none");
    account->HideCustomMessage("Nobody");
    EXPECT_EQ(balloon->mode, HelpMessage::HelpMessageMode::ammDeactivate);
}

}  // namespace
}  // namespace marvek

namespace marvek {
namespace {

// Adds the reading of the leaders' list to the account fixture. Its own tests fill the service or
// the reply themselves, while SeededGarageTest builds on the same reading.
class LeadersTest : public OnlineAccountTest {
protected:
    // Gives the object names in the order of the list. A name is the place and a fixed word, as in
    // 3.Player, so both the order and a doubled place show in it; the player's own name is in a
    // child label.
    std::vector<std::string> Rows() const {
        std::vector<std::string> names;
        for (int child = 0; child < account->ContentLeaders->ChildCount(); ++child) {
            names.push_back(account->ContentLeaders->Child(child).Name());
        }
        return names;
    }
};

TEST_F(LeadersTest, TwoPagesOfTheServiceComeInPlaceOrder) {
    QorServer& client = *account->server;
    // With 20 rows to a page, 22 accounts leave a second page of two rows, so the test sees a full
    // page and a partly filled one.
    for (int index = 0; index < 22; ++index) {
        client.AddUser(fmt::format("Player{:02}", index), "pass");
        // Waiting after each account keeps the order of creation certain. The last row is expected
        // to be Player21, the one made last.
        Settle();
    }
    Hub().ButonClick("leaders");
    Settle();
    EXPECT_EQ(Rows().size(), 20u);
    EXPECT_EQ(Rows().front(), "1.Player");
    EXPECT_EQ(account->lbUserPlace->Text(), fmt::format("(You place: {})", client.userplace));
    account->RefreshLeaders();  // the last row is far below: the same page again, whose rows are known
    Settle();
    EXPECT_EQ(Rows().size(), 20u);
    // The content lies in a viewport and that in the list, so the scroll view is two levels up.
    account->ContentLeaders->Parent()->Parent()->Get<ScrollView>()->SetPosition(
        {0, 1});  // scrolled down to the last rows
    // The frame lets the scroll take effect, because the next refresh asks for a further page only
    // when the last row has come near.
    game.Frame();
    account->RefreshLeaders();
    Settle();
    ASSERT_EQ(Rows().size(), 22u);
    EXPECT_EQ(Rows().back(), "22.Player");
    EXPECT_EQ(account->ContentLeaders->FindChild("22.Player/Name")->Get<Label>()->Text(), "Player21");
    EXPECT_FALSE(account->RefreshingLeaders);
}

// The cases run on one list and build on each other, so the expected rows of a case include those
// added before it.
TEST_F(LeadersTest, ARecordThatDoesNotReadEndsThePageAndKnownPlacesAreNotAddedTwice) {
    struct Case {
        const char* reply;
        std::vector<std::string> rows;
    };
    // The first reply names place 2 before place 1 and still gives 1, 2. The second repeats place
    // 1, which is skipped, and adds 3. The next three have a missing field, a letter for a number
    // and a number with a tail, 7e; each ends the reading, so the good record of place 5 behind
    // two of them is not added. The last puts 4 in front of 90, although 90 came first.
    const Case cases[] = {
        {"2|||B|||5|||0|||0&&&1|||A|||9|||0|||0&&&", {"1.Player", "2.Player"}},
        {"1|||A|||9|||0|||0&&&3|||C|||1|||0|||0", {"1.Player", "2.Player", "3.Player"}},
        {"4|||D|||1|||0&&&5|||E|||1|||0|||0", {"1.Player", "2.Player", "3.Player"}},
        {"4|||D|||1|||x|||0", {"1.Player", "2.Player", "3.Player"}},
        {"4|||D|||1|||0|||7e&&&5|||E|||1|||0|||0", {"1.Player", "2.Player", "3.Player"}},
        {"90|||Z|||1|||0|||0&&&4|||D|||1|||1|||0", {"1.Player", "2.Player", "3.Player", "4.Player", "90.Player"}},
    };
    for (const Case& test : cases) {
        account->server->DisplayText = test.reply;
        // Set by hand, as a request would have done, to show that the flag is cleared even when
        // the reply ends at a bad record.
        account->RefreshingLeaders = true;
        account->WriteServerTextToLeaders();
        EXPECT_EQ(Rows(), test.rows) << test.reply;
        EXPECT_FALSE(account->RefreshingLeaders);
    }
}

}  // namespace
}  // namespace marvek

namespace marvek {
namespace {

namespace seed = account::seed;

/// The garage against a service that holds the accounts and clans of the service's own tests, logged in as one of
/// them.
class SeededGarageTest : public LeadersTest {
protected:
    // The seeded account that is logged in. Seeded accounts count from 1, so this is an id and not
    // an index.
    static constexpr int kPlayer = 7;

    // The garage is already open here, since the base constructor opened it. The accounts must be
    // in the service before GoOnline, which logs in with the saved name and password; a failure
    // while seeding ends the set-up.
    void SetUp() override {
        const account::HttpClient client(service->Host(), service->Port());
        const account::ServiceSettings settings =
            account::LoadSettings(ProgramFolder() / account::kSettingsFile, folder.Path());
        ASSERT_NO_THROW(account::SeedService(account::GameCalls(client, settings), folder.Path(), ""));
        Hub().SetLanguage("EN");
        Hub().saved_username = seed::Name(kPlayer);
        Hub().saved_password = seed::Password(kPlayer);
        account->GoOnline();
        Settle();
        ASSERT_EQ(Hub().mode, GarageMode::Online);
    }

    /// Scrolls a list to its end as a finger would, and waits for what that asks. The leaders requests that it made.
    int ScrollToEnd(std::string_view list) {
        int asked = 0;
        // Starts from the present state, so a request that was already open is not counted as one
        // caused by this scroll.
        bool asking = account->RefreshingLeaders;
        // Far more than the length of the lists, so the scroll stops at the end.
        Find<ScrollView>(list)->ScrollBy({0, 1e5f});
        // At least two frames pass before the absence of requests counts as finished, because the
        // list needs a frame to notice the scroll and ask. The limit of 600 frames ends the wait
        // if an answer never comes.
        for (int frame = 0; frame < 600 && (frame < 2 || Http::Get().InFlight() > 0); ++frame) {
            game.Frame();
            // Counts only the moments when the flag goes from down to up, so a request that lasts
            // 30 frames counts once.
            if (account->RefreshingLeaders && !asking) ++asked;
            asking = account->RefreshingLeaders;
        }
        Settle();
        return asked;
    }

    // Serves the lists of players and of clans alike: a child gives the name from whichever record
    // it carries, and a child with neither is passed over.
    static std::vector<std::string> Names(std::string_view grid) {
        std::vector<std::string> names;
        const Ref<Object> parent = Find(grid);
        for (int child = 0; child < parent->ChildCount(); ++child) {
            if (const auto user = parent->Child(child).Get<UserRecord>()) names.push_back(user->username);
            if (const auto clan = parent->Child(child).Get<ClanRecord>()) names.push_back(clan->clan_name);
        }
        return names;
    }

    // Keeps the order of the ids, so comparing with the names of a list checks its order as well
    // as its content.
    static std::vector<std::string> SeedNames(const std::vector<int>& ids) {
        std::vector<std::string> names;
        for (const int id : ids) names.push_back(seed::Name(id));
        return names;
    }
};

TEST_F(SeededGarageTest, TheLeadersShowTheOwnPlaceAndAllAccountsOverThreePagesByScrolling) {
    const std::vector<int> ranked = seed::Ranked();
    // Places count from 1 and positions from 0, so the first in the ranking has place 1.
    const int place = static_cast<int>(std::ranges::find(ranked, kPlayer) - ranked.begin()) + 1;
    Hub().ButonClick("leaders");
    Settle();
    EXPECT_EQ(account->lbUserPlace->Text(), fmt::format("(You place: {})", place));
    EXPECT_EQ(Rows().size(), 20u);

    // The page's first request, then one for each scroll to the end.
    constexpr std::string_view kList = "/Canvas/Pages/Account/Leaders/Window/List";
    // Exactly one request for a scroll: none would mean that the end went unnoticed, two that the
    // same page was asked for twice.
    EXPECT_EQ(ScrollToEnd(kList), 1);
    EXPECT_EQ(Rows().size(), 40u);
    EXPECT_EQ(ScrollToEnd(kList), 1);
    ASSERT_EQ(Rows().size(), 45u);
    for (int row = 0; row < 45; ++row) {
        const Object& shown = account->ContentLeaders->Child(row);
        const int id = ranked[row];
        EXPECT_EQ(shown.Name(), fmt::format("{}.Player", row + 1));
        EXPECT_EQ(shown.FindChild("Name")->Get<Label>()->Text(), seed::Name(id));
        EXPECT_EQ(shown.FindChild("Points")->Get<Label>()->Text(), std::to_string(seed::Respect(id)));
        const auto picture = shown.Get<UserRecordSimple>()->imgUser->texture;
        EXPECT_EQ(picture != NoAvatarPicture(), seed::HasPicture(id)) << seed::Name(id);
    }
    // The pages began at 0, 20 and 40. The last one brought only five rows, and the start stays at
    // the page that was asked for last.
    EXPECT_EQ(account->LeadersListStartPos, 40);
}

TEST_F(SeededGarageTest, TheFourListsPageThroughAccountsAndClansWithTheirPicturesAndMarks) {
    Tap("btnPlayers");
    Settle();
    constexpr std::string_view kWindow = "/Canvas/Pages/Account/Players/Window";
    const std::vector<int> ranked = seed::Ranked();
    // This list follows the ranking, and without scrolling it holds just its first page. The
    // search list below goes by id.
    EXPECT_EQ(Names(fmt::format("{}/Users/Viewport/Content", kWindow)),
              SeedNames({ranked.begin(), ranked.begin() + PagedList::kPageSize}));

    Tap("tabSearch");
    Settle();
    const std::string search = fmt::format("{}/Search", kWindow), searchGrid = search + "/Viewport/Content";
    // Each scroll asks for one more page. The assertion on all names that follows fails if these
    // rounds are too few.
    for (int page = 1; page < 6; ++page) ScrollToEnd(search);
    std::vector<int> all(seed::kAccounts);
    std::iota(all.begin(), all.end(), 1);
    ASSERT_EQ(Names(searchGrid), SeedNames(all));
    const Ref<Object> grid = Find(searchGrid);
    for (int index = 1; index <= seed::kAccounts; ++index) {
        // Accounts count from 1 and children from 0. The order was asserted above, so the child at
        // index minus one is the card of that account.
        const UserRecord& card = *grid->Child(index - 1).Get<UserRecord>();
        EXPECT_EQ(card.mode, UserRecord::UserRecordMode::Loaded) << card.username;
        EXPECT_EQ(card.user_status, seed::Staff(index)) << card.username;
        // The halo marks staff, so it must be hidden for an ordinary account with status 0 and not
        // merely be left without colour.
        EXPECT_EQ(card.imgHalo->Owner().ActiveSelf(), seed::Staff(index) > 0) << card.username;
        EXPECT_EQ(card.banned, index == seed::kBanned ? 1 : 0) << card.username;
        EXPECT_EQ(card.imgUser->texture != NoAvatarPicture(), seed::HasPicture(index)) << card.username;
    }

    Tap("tabMembers");
    Settle();
    std::vector<int> members(std::begin(seed::kFirstClanMembers), std::end(seed::kFirstClanMembers));
    // The list shows members by id, while the seed may hold them in another order.
    std::ranges::sort(members);
    EXPECT_EQ(Names(fmt::format("{}/Members/Viewport/Content", kWindow)), SeedNames(members));

    Tap("tabClans");
    Settle();
    const std::string clans = fmt::format("{}/Clans", kWindow), clansGrid = clans + "/Viewport/Content";
    ScrollToEnd(clans);
    std::vector<std::string> clanNames;
    for (int clan = 1; clan <= seed::kClans; ++clan) clanNames.push_back(seed::ClanName(clan));
    ASSERT_EQ(Names(clansGrid), clanNames);
    for (int clan = 1; clan <= seed::kClans; ++clan) {
        const ClanRecord& record = *Find(clansGrid)->Child(clan - 1).Get<ClanRecord>();
        EXPECT_EQ(record.mode, ClanRecord::ClanRecordMode::Loaded) << record.clan_name;
        // All clans but the last have a picture, so both the loaded and the missing picture are
        // covered.
        EXPECT_EQ(record.clanImage->texture != NoClanPicture(), clan < seed::kClans) << record.clan_name;
    }
}

}  // namespace
}  // namespace marvek
