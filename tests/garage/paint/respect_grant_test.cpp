/*
 * Runs the shop's handling of a newly made account against a fake RespectAccount that is added to
 * the garage hub. For each case the fake's login and the service's respect_updated flag are set
 * first, then PCUserAdded is called, and the number of grants and the state of the window are
 * compared.
 */
#include "appearance/roles.h"
#include "appearance/shop/qor_tuning.h"
#include "engine/scene/describe.h"
#include "garage/garage_test.h"
#include "webservice/service/qor_server.h"

namespace marvek {
namespace {

/// The account that the service has just made, or not.
class NewAccount : public Component, public RespectAccount {
public:
    std::optional<Login> made;
    int grants = 0;

    std::optional<Login> JustRegistered() const override { return made; }
    void UseLogin(const Login&) override {}
    // Calls done before returning, so everything that follows the grant has happened by the time
    // PCUserAdded returns and the checks run.
    void SetRespect(const Login&, int, std::function<void()> done) override {
        ++grants;
        done();
    }
    void ShowMyRating() override {}
};
COMPONENT(NewAccount) {}

using RespectGrantTest = GarageTest;

TEST_F(RespectGrantTest, RespectGoesOnlyToAMadeAccountAndTheWindowClosesOnlyOnceItIsTaken) {
    OpenGarage();
    NewAccount& account = Hub().Owner().Add<NewAccount>();
    if (!Find<QorServer>("WebService")) CreateObject("WebService").Add<QorServer>();
    QorServer& service = *Find<QorServer>("WebService");
    QorTuning& shop = *Find<QorTuning>("Tuning");
    struct Case {
        int id, respectUpdated;
        int grants;
        bool windowShown;
    };
    // Ids 0 and -3 get no grant although the flag is 1. Id 9 gets one grant either way, but its
    // window closes only with the flag at 1.
    const Case cases[] = {{0, 1, 0, true}, {-3, 1, 0, true}, {9, 0, 1, true}, {9, 1, 1, false}};
    for (const Case& test : cases) {
        account.made = RespectAccount::Login{.id = test.id, .username = "M_User9", .password = "pw"};
        account.grants = 0;
        service.respect_updated = test.respectUpdated;
        // Shown again for each case, so that a hidden window can only come from the call below.
        shop.wndNeedMore->SetActive(true);
        shop.PCUserAdded();
        EXPECT_EQ(account.grants, test.grants) << test.id << " " << test.respectUpdated;
        EXPECT_EQ(shop.wndNeedMore->ActiveSelf(), test.windowShown) << test.id << " " << test.respectUpdated;
    }
}

}  // namespace
}  // namespace marvek
