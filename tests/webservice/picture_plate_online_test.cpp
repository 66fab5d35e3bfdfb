/*
 * Plays one long story with a real service process: a picture plate is bought while the service is
 * down, sent after a restart and fetched back as another player would see it. Both the game and
 * the service keep their data in one temporary folder, so they can be stopped and started again
 * without losing the account, the plate or the queue. The steps build on each other and cannot be
 * reordered.
 */
#include "account/service_process.h"
#include "appearance/plate/licence_plate.h"
#include "appearance/plate/plate_pictures.h"
#include "engine/assets/bitmap.h"
#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "garage/hub/garage.h"
#include "garage/plates/plates_button_commands.h"
#include "shell/pictures/gallery_picker.h"
#include "support/game_test.h"
#include "support/web_server.h"
#include "webservice/local_user_r.h"
#include "webservice/service/qor_server.h"
#include "webservice/service_account.h"
#include "webservice/storage/sync_queue.h"

namespace marvek {
namespace {

constexpr const char* kPlayer = "Plater";
constexpr const char* kPassword = "tr1color";

/// One player's game against a real service, which the test stops and starts again on the same port.
class PicturePlateOnlineTest : public testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<account::ServiceProcess>(folder.Path() / "service", "",
                                                            std::vector<std::string>{"--listen", "127.0.0.1:0"});
        game.emplace(PlaytestOptions{.playerFolder = folder.Path() / "player", .service = service->Url()});
        PlainStore().SetInt("FirstControlSetup", 1);
        game->Start();
        game->Wait(1);
    }

    void Settle() {
        ASSERT_TRUE(FramesUntil(*game, [] { return Http::Get().InFlight() == 0; }));
        game->Wait(0.1);
    }

    int MakeAccount() {
        return MakeStoredAccount(kPlayer, kPassword, [this] { Settle(); });
    }

    // These look the objects up on every call, because a restart replaces them and a kept
    // reference would dangle.
    static garage& Hub() { return *Find<garage>("garage"); }
    static LicencePlate& Plate() { return *Hub().car->FindChild("LicencePlate")->Get<LicencePlate>(); }
    static SyncQueue& Queue() { return *Find<SyncQueue>("SyncQueue"); }

    // Members are destroyed in reverse order, so the game goes first, then the service, and the
    // folder that both write to goes last.
    TemporaryFolder folder;
    std::unique_ptr<account::ServiceProcess> service;
    std::optional<Playtest> game;
};

TEST_F(PicturePlateOnlineTest, APlateBoughtForStarsWaitsForTheServiceAndThenReachesAnotherPlayer) {
    const int id = MakeAccount();
    ASSERT_GT(id, 0);
    // Noted before the stop, so that the service can come back at the address the game already
    // uses.
    const int port = service->Port();
    service->Stop();

    ProtectedStore().SetInt("offline_stars", 10000);
    Hub().FadeMode(GarageMode::LicPlates);
    game->Wait(0.5);
    PlatesButtonCommands& editor = *FindFirst<PlatesButtonCommands>();
    editor.OnClick("image");
    // All 10000 stars are gone, so the picture plate costs exactly that, and buying it works
    // without the service.
    EXPECT_EQ(LocalUserR::GetR(), 0);
    EXPECT_EQ(Plate().getShape(), 2);

    const std::filesystem::path picture = Device::Get().PlayerFolder() / "Pictures" / "flag.png";
    WriteFile(picture, Bitmap(256, 128, {20, 60, 230, 255}).EncodePng());
    editor.PickImageFromGalleryAndPutOnNetStorage();
    FindFirst<GalleryPicker>(Search::All)->Choose(picture);
    const Asset<Texture> shown = Plate().s2_plateBack[0]->OwnMaterial()->MainTexture();
    ASSERT_TRUE(shown);
    // The picture was 256 wide and is halved for the plate, which makes it 128 by 64.
    EXPECT_EQ(shown->Width(), 128);
    ASSERT_TRUE(FramesUntil(*game, [] { return !Queue().isSyncing; }));
    ASSERT_EQ(Queue().queueWrapper.items.size(), 1u) << "the service is stopped, so the picture waits";

    // The next start finds the service again and sends what waited.
    service = std::make_unique<account::ServiceProcess>(
        folder.Path() / "service", "", std::vector<std::string>{"--listen", fmt::format("127.0.0.1:{}", port)});
    game->Restart();
    game->Start();
    // Until the garage is loaded there is no queue object, so its presence is checked before
    // Queue() dereferences it.
    ASSERT_TRUE(FramesUntil(*game, [] { return Find<SyncQueue>("SyncQueue") && Queue().queueWrapper.items.empty(); }));
    EXPECT_EQ(Plate().getShape(), 2) << "the plate is kept";
    EXPECT_EQ(LocalUserR::GetR(), 0) << "and so are the stars";

    // Another player's copy of the car fetches the picture as WebP and wears it.
    Plate().loadedTextureFromDevice = nullptr;
    // Without the texture picked on this device, the plate has to fetch the picture by player id,
    // as on a stranger's car.
    Plate().ApplySetup({.playerID = id, .style = 6, .shape = 2, .hasImage = true});
    ASSERT_TRUE(FramesUntil(*game, [] { return Plate().loadedTextureFromNetStore != nullptr; }));
    const Asset<Texture>& downloaded = Plate().loadedTextureFromNetStore;
    EXPECT_EQ(downloaded->Width(), 128);
    EXPECT_EQ(downloaded->Height(), 64);
    // The middle pixel's blue was 230. WebP may lose a little, so it only has to come close.
    EXPECT_NEAR(downloaded->Pixels().Get(64, 32).b, 230, 10);
    EXPECT_EQ(Plate().s2_plateBack[0]->OwnMaterial()->MainTexture(), downloaded);
}

}  // namespace
}  // namespace marvek
