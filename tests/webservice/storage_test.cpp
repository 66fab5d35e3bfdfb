/*
 * Tests the upload and download of players' pictures, and the queue that keeps pictures until they
 * can be sent. They run against a real service process or a scripted local server. The fixture
 * loads a scene, points the client at an address and drives everything by running frames, so a
 * test must settle before it looks at a result. The queue tests share that fixture and recreate
 * the queue object to see what was stored. They switch the device's reachable flag to control when
 * a pass may start, and look at the upload requests to see what was sent.
 */
#include "account/service_process.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/configuration.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "support/game_test.h"
#include "support/web_server.h"
#include "webservice/service/qor_server.h"
#include "webservice/service_account.h"
#include "webservice/storage/network_storage.h"
#include "webservice/storage/sync_queue.h"

namespace marvek {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using Type = NetworkStorage::ResourceType;

/// Runs the routines that a test hands it.
class Runner : public Component {};
COMPONENT(Runner) {}

constexpr const char* kPlayer = "Painter";
constexpr const char* kPassword = "hunter2";

// A server may get other requests besides uploads, so the tests recognise an upload by its path
// before counting or failing it.
bool IsUpload(const WebRequest& request) {
    return request.target == NetworkStorage::kUploadPath;
}

std::size_t Uploads(const WebServer& server) {
    return std::ranges::count_if(server.Requests(), IsUpload);
}

// Red all over but for one green pixel at 0, 0, so a sample from the middle, such as 8, 4 of a 16
// by 8 picture, must be red.
std::string PlatePicture(int width, int height) {
    Bitmap picture(width, height, {200, 30, 40, 255});
    picture.Set(0, 0, {10, 220, 30, 255});
    return picture.EncodePng();
}

/// A client of a real service, with a scene that holds the client of the service and a runner.
class StorageTest : public GameTest {
protected:
    void SetUp() override {
        AddFile("Scenes/yard.scene.json", R"({"objects": [{"name": "runner", "components": {"Runner": {}}}]})");
        // The service keeps its data under the test's folder, so a second process started on the
        // same path still knows the accounts made with the first.
        service = std::make_unique<account::ServiceProcess>(folder.Path() / "service", "");
        Load(service->Url());
    }

    /// The yard, with the client pointed at `address`.
    void Load(const std::string& address) {
        // The address is set before the new client is created, and the old client is destroyed
        // first, so that a search for WebService finds the one that belongs to this address.
        Configuration::Get().SetForRun("service.address", address);
        DestroyNow(Find("WebService"));
        game.Load("yard");
        CreateObject("WebService").Add<QorServer>();
        Settle();
    }

    // Waits for every request in flight, then runs three more frames in which routines can act on
    // the replies. It can't be used while a server holds back a reply, since that request stays in
    // flight.
    void Settle() {
        ASSERT_TRUE(FramesUntil(game, [] { return Http::Get().InFlight() == 0; }));
        for (int frame = 0; frame < 3; ++frame) game.Frame();
    }

    // The task has to finish within one Settle, because callers pass callbacks that refer to their
    // own locals.
    void Run(Task task) {
        Find<Runner>("runner")->StartRoutine(std::move(task));
        Settle();
    }

    /// The account that the player made, kept where the account pages keep it.
    int MakeAccount() {
        return MakeStoredAccount(kPlayer, kPassword, [this] { Settle(); });
    }

    bool Upload(std::string png, std::string password = kPassword) {
        // Empty means that the callback did not run, which fails the test; false means that it ran
        // and reported a failure.
        std::optional<bool> uploaded;
        Run(NetworkStorage::UploadResourceBytesAsync(kPlayer, password, "Uaz", Type::LicencePlateImage, std::move(png),
                                                     [&](bool ok) { uploaded = ok; }));
        EXPECT_TRUE(uploaded.has_value());
        return uploaded.value_or(false);
    }

    std::shared_ptr<Texture> Download(int id, Type type = Type::LicencePlateImage) {
        // A null texture is a valid answer, so a separate flag tells "no picture" from "no
        // answer".
        bool called = false;
        std::shared_ptr<Texture> texture;
        Run(NetworkStorage::DownloadResourceAsync(id, "Uaz", type, [&](std::shared_ptr<Texture> got) {
            called = true;
            texture = std::move(got);
        }));
        EXPECT_TRUE(called);
        return texture;
    }

    // Declared before the service because members are destroyed in reverse order: the process goes
    // before the folder it works in.
    TemporaryFolder folder;
    std::unique_ptr<account::ServiceProcess> service;
};

// The kind picks the folder, and the car's name runs straight into the owner's id: Niva and 3 give
// Niva3.webp.
TEST_F(StorageTest, TheAddressOfAPictureNamesItsKindCarAndOwner) {
    const std::string base = service->Url();
    EXPECT_EQ(NetworkStorage::BuildResourceUrl(57, "Uaz", Type::CarVinyl), base + "/marvek/vinyls/Uaz57.webp");
    EXPECT_EQ(NetworkStorage::BuildResourceUrl(3, "Niva", Type::LicencePlateImage), base + "/marvek/plates/Niva3.webp");
    EXPECT_EQ(NetworkStorage::BuildResourceUrl(3, "Niva", Type::PlayerAvatar), base + "/marvek/avatars/Niva3.webp");
    // The value 3 is no known kind, and it must throw rather than yield an address in some other
    // kind's folder.
    EXPECT_THROW(NetworkStorage::BuildResourceUrl(3, "Niva", static_cast<Type>(3)), std::invalid_argument);
}

TEST_F(StorageTest, AnUploadedPlateComesBackAsWebPOnAClampedTexture) {
    const int id = MakeAccount();
    ASSERT_GT(id, 0);
    // The bytes go up as PNG while the download accepts only WebP, so the picture is converted on
    // the way and its colours may shift a little.
    EXPECT_TRUE(Upload(PlatePicture(16, 8)));

    const std::shared_ptr<Texture> plate = Download(id);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->Width(), 16);
    EXPECT_EQ(plate->Height(), 8);
    EXPECT_EQ(plate->settings.wrap, TextureWrap::Clamp);
    EXPECT_TRUE(plate->settings.srgb);
    EXPECT_TRUE(plate->settings.mipmaps);
    EXPECT_NEAR(plate->Pixels().Get(8, 4).r, 200, 8);  // lossy, but red
}

TEST_F(StorageTest, AMissingPictureOrOneTheServiceRefusesGivesNothing) {
    const int id = MakeAccount();
    {
        // This account has uploaded no vinyl, so the download meets a 404, which is logged and
        // gives a null texture. The capture ends before the refused upload below.
        const LogCapture log;
        EXPECT_FALSE(Download(id, Type::CarVinyl));
        EXPECT_THAT(log.Text(), HasSubstr("HTTP 404"));
    }
    // A wrong password is refused with an error status, which is no success.
    EXPECT_FALSE(Upload(PlatePicture(4, 4), "wrong"));
}

TEST_F(StorageTest, BytesThatAreNotWebPGiveNoTexture) {
    // The picture is valid but it is PNG, so the download itself succeeds and the failure comes
    // from decoding.
    WebServer pictures([](const WebRequest&) { return WebReply{.body = PlatePicture(4, 4)}; });
    Load(pictures.Address());
    const LogCapture log;
    EXPECT_FALSE(Download(5));
    EXPECT_THAT(log.Text(), HasSubstr("Ошибка декодирования WebP"));
    EXPECT_EQ(Uploads(pictures), 0u);
}

TEST_F(StorageTest, AnEmptyUploadSendsNothing) {
    WebServer nothing([](const WebRequest&) { return WebReply{}; });
    Load(nothing.Address());
    {
        const LogCapture log;
        EXPECT_FALSE(Upload(""));
        EXPECT_THAT(log.Text(), HasSubstr("Передан пустой массив байт"));
    }
    std::optional<bool> reported;
    std::string reason;
    // The checks follow without a frame in between, so a null texture must be reported before this
    // call returns.
    NetworkStorage::UploadResource(kPlayer, kPassword, "Uaz", Type::LicencePlateImage, nullptr,
                                   [&](bool ok, const std::string& text) {
                                       reported = ok;
                                       reason = text;
                                   });
    EXPECT_EQ(reported, false);
    EXPECT_EQ(reason, "Texture is null");
    // Gives a request started by mistake the time to reach the server before uploads are counted.
    Settle();
    EXPECT_EQ(Uploads(nothing), 0u);
}

TEST_F(StorageTest, ATextureIsUploadedAsPng) {
    MakeAccount();
    std::optional<bool> reported;
    // The service's reply to a successful upload is the text 1, which the scripted servers below
    // imitate.
    NetworkStorage::UploadResource(kPlayer, kPassword, "Uaz", Type::CarVinyl,
                                   std::make_shared<Texture>(6, 6, Color32{0, 0, 255, 255}),
                                   [&](bool ok, const std::string& reply) {
                                       reported = ok;
                                       EXPECT_EQ(reply, "1");
                                   });
    Settle();
    EXPECT_EQ(reported, true);
}

// The queue

class SyncQueueTest : public StorageTest {
protected:
    /// A new queue, as a new start of the game makes one.
    SyncQueue& Queue() {
        // The new queue has to read its items from the store, because the old object is gone.
        // References from an earlier call dangle after this one, so copy what is still needed.
        // Settle then lets the new queue's own first pass run.
        DestroyNow(Find("SyncQueue"));
        SyncQueue& queue = CreateObject("SyncQueue").Add<SyncQueue>();
        Settle();
        return queue;
    }

    // The queue keeps paths and not bytes, so a picture must lie on disk until its upload.
    std::string Picture(std::string_view name, std::string bytes) {
        const std::filesystem::path file = folder.Path() / name;
        WriteFile(file, bytes);
        return file.string();
    }

    // The comma runs Settle and yields true; if the pass does not end in time, && skips it and the
    // result is false.
    bool Sent(SyncQueue& queue) {
        return FramesUntil(game, [&] { return !queue.isSyncing; }) && (Settle(), true);
    }
};

TEST_F(SyncQueueTest, TheStoredQueueIsOneLineOfItsItems) {
    // The timestamp is far past 32 bits and must be written as plain digits; the kind is written
    // as its number, 1 for CarVinyl.
    const SyncQueue::SyncQueueWrapper queue{
        {{"plate_Uaz", "/p/a.png", 638'000'000'000'000'000, "Uaz", static_cast<int>(Type::CarVinyl)}}};
    const std::string text = SyncRecord::Write(queue);
    EXPECT_EQ(text, R"({"items":[{"fileId":"plate_Uaz","localPath":"/p/a.png","timestamp":638000000000000000,)"
                    R"("carName":"Uaz","resourceType":1}]})");
    ASSERT_TRUE(SyncRecord::Read(text));
    EXPECT_EQ(SyncRecord::Read(text)->queue.items, queue.items);
}

TEST_F(SyncQueueTest, AStoredTextIsReadOnlyAsAQueue) {
    struct Case {
        const char* text;
        std::optional<std::size_t> items;  ///< none: not a queue
    };
    // Missing or null items make an empty queue. An item with an unknown kind is dropped alone: of
    // kinds 3, -1 and 2 only the last stays, and 99999999999 must not wrap round into a valid
    // kind. A missing field or one of the wrong type refuses the whole text.
    const Case cases[] = {
        {"{}", 0},
        {R"({"items":null})", 0},
        {R"({"items":[]})", 0},
        {R"({"items":[{"fileId":"a","localPath":"p","timestamp":1,"carName":"c","resourceType":3},)"
         R"({"fileId":"b","localPath":"p","timestamp":1,"carName":"c","resourceType":-1},)"
         R"({"fileId":"c","localPath":"p","timestamp":1,"carName":"c","resourceType":2}]})",
         1},
        {R"({"items":[{"fileId":"a","localPath":"p","timestamp":1,"carName":"c","resourceType":99999999999}]})", 0},
        {R"({"items":[{"fileId":"a","localPath":"p","timestamp":1,"resourceType":0}]})", std::nullopt},
        {R"({"items":[{"fileId":7,"localPath":"p","timestamp":1,"carName":"c","resourceType":0}]})", std::nullopt},
        {R"({"items":[{"fileId":"a","localPath":"p","timestamp":"1","carName":"c","resourceType":0}]})", std::nullopt},
        {R"({"items":[3]})", std::nullopt},
        {R"({"items":{}})", std::nullopt},
        {"[]", std::nullopt},
        {"{\"items\":[", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& test : cases) {
        const auto read = SyncRecord::Read(test.text);
        // After this check both optionals agree, so test.items can be dereferenced whenever read
        // has a value.
        ASSERT_EQ(read.has_value(), test.items.has_value()) << test.text;
        if (read) {
            EXPECT_EQ(read->queue.items.size(), *test.items) << test.text;
        }
    }
}

TEST_F(SyncQueueTest, QueuingAnIdAgainReplacesItsItem) {
    // Offline, no pass starts that could take items out before they are counted.
    Device::Get().reachable = false;
    SyncQueue& queue = Queue();
    queue.AddToSyncQueue("plate_Uaz", "/a.png", "Uaz", Type::LicencePlateImage);
    queue.AddToSyncQueue("plate_Niva", "/b.png", "Niva", Type::LicencePlateImage);
    // The old item is removed and the new one goes to the end, so the order turns from Uaz, Niva
    // into Niva, Uaz.
    queue.AddToSyncQueue("plate_Uaz", "/c.png", "Uaz", Type::CarVinyl);
    ASSERT_EQ(queue.queueWrapper.items.size(), 2u);
    EXPECT_EQ(queue.queueWrapper.items[0].fileId, "plate_Niva");
    EXPECT_EQ(queue.queueWrapper.items[1].localPath, "/c.png");
    EXPECT_EQ(queue.queueWrapper.items[1].resourceType, static_cast<int>(Type::CarVinyl));
    EXPECT_GT(queue.queueWrapper.items[1].timestamp, SyncQueue::Ticks(std::chrono::system_clock::from_time_t(0)));
    EXPECT_FALSE(queue.isSyncing);
    // Copied, because the next call to Queue destroys the object that holds the items.
    const std::vector<SyncQueue::SyncItem> queued = queue.queueWrapper.items;
    EXPECT_EQ(Queue().queueWrapper.items, queued);
}

TEST_F(SyncQueueTest, APictureWaitsWhileTheServiceIsStoppedAndGoesAtTheNextStart) {
    const int id = MakeAccount();
    const std::string url = service->Url();
    service->Stop();
    SyncQueue& queue = Queue();
    queue.AddToSyncQueue("plate_Uaz", Picture("plate.png", PlatePicture(8, 4)), "Uaz", Type::LicencePlateImage);
    ASSERT_TRUE(Sent(queue));
    // A fresh queue finds the item in the store, so a failed upload has not removed it.
    ASSERT_EQ(Queue().queueWrapper.items.size(), 1u);

    // The same folder as before, so that the account, its password and its id are still valid.
    service = std::make_unique<account::ServiceProcess>(folder.Path() / "service", "");
    Load(service->Url());
    // Nothing here asks for a pass: a new queue sends by itself what it finds stored.
    SyncQueue& restarted = Queue();
    ASSERT_TRUE(Sent(restarted));
    EXPECT_THAT(restarted.queueWrapper.items, IsEmpty());
    EXPECT_EQ(Queue().queueWrapper.items.size(), 0u);
    const std::shared_ptr<Texture> plate = Download(id);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->Width(), 8);
}

TEST_F(SyncQueueTest, APassStopsAtTheFirstFailureAndDropsWhatIsGone) {
    int uploads = 0;
    // Counts uploads only and fails the second; other requests get a 404 and leave the count
    // alone.
    WebServer flaky([&](const WebRequest& request) {
        if (!IsUpload(request)) return WebReply{.status = 404};
        return ++uploads == 2 ? WebReply{.status = 500} : WebReply{.body = "1"};
    });
    Load(flaky.Address());
    // Queuing offline gathers all four items, so that a single pass meets them in this order.
    Device::Get().reachable = false;
    SyncQueue& queue = Queue();
    // No file is written at this path, which makes it the item whose picture is gone.
    queue.AddToSyncQueue("gone", (folder.Path() / "gone.png").string(), "Uaz", Type::LicencePlateImage);
    queue.AddToSyncQueue("first", Picture("1.png", PlatePicture(2, 2)), "Uaz", Type::LicencePlateImage);
    queue.AddToSyncQueue("second", Picture("2.png", PlatePicture(2, 2)), "Niva", Type::LicencePlateImage);
    queue.AddToSyncQueue("third", Picture("3.png", PlatePicture(2, 2)), "Lada", Type::LicencePlateImage);
    Device::Get().reachable = true;
    const LogCapture log;
    queue.TrySyncAllImages();
    ASSERT_TRUE(Sent(queue));
    // The item "gone" is dropped without a request, "first" is upload 1 and leaves the queue,
    // "second" is upload 2 and gets the 500, and "third" is not tried. That makes two uploads and
    // two items left.
    EXPECT_EQ(uploads, 2);
    ASSERT_EQ(queue.queueWrapper.items.size(), 2u);
    EXPECT_EQ(queue.queueWrapper.items[0].fileId, "second");
    EXPECT_EQ(queue.queueWrapper.items[1].fileId, "third");
    EXPECT_THAT(log.Text(), HasSubstr("Картинка first синхронизирована успешно!"));
    EXPECT_THAT(log.Text(), HasSubstr("Ошибка сети при отправке second. Попробуем позже."));
    // What is stored is what is left. Read back offline, so that the new queue's own pass, which would send them,
    // does not race the count.
    Device::Get().reachable = false;
    EXPECT_EQ(Queue().queueWrapper.items.size(), 2u);
}

TEST_F(SyncQueueTest, AnItemQueuedAgainDuringItsUploadStaysForTheNextPass) {
    // Only uploads are held, so other requests are answered and the Settle calls in Load and Queue
    // can finish.
    WebServer held([](const WebRequest& request) { return WebReply{.body = "1", .held = IsUpload(request)}; });
    Load(held.Address());
    Device::Get().reachable = true;
    SyncQueue& queue = Queue();
    queue.AddToSyncQueue("plate_Uaz", Picture("old.png", PlatePicture(2, 2)), "Uaz", Type::LicencePlateImage);
    // The old picture must already be on its way when its id is queued again; otherwise the item
    // would merely be replaced before the pass read it.
    ASSERT_TRUE(FramesUntil(game, [&] { return Uploads(held) == 1; }));
    const std::string newer = Picture("new.png", PlatePicture(3, 3));
    queue.AddToSyncQueue("plate_Uaz", newer, "Uaz", Type::LicencePlateImage);
    held.ReleaseHeld();
    ASSERT_TRUE(FramesUntil(game, [&] { return !queue.isSyncing; }));
    // The success belongs to old.png. Removing items by id alone would also throw away the newer
    // picture, which has not been sent.
    ASSERT_EQ(queue.queueWrapper.items.size(), 1u);
    EXPECT_EQ(queue.queueWrapper.items[0].localPath, newer);
}

TEST_F(SyncQueueTest, TheIconPulsesOnceForEachPictureSent) {
    int uploads = 0;
    // The third upload fails, so the pass sends two pictures and the pulses must count successes,
    // not attempts.
    WebServer flaky([&](const WebRequest& request) {
        if (!IsUpload(request)) return WebReply{.status = 404};
        return ++uploads == 3 ? WebReply{.status = 500} : WebReply{.body = "1"};
    });
    Load(flaky.Address());
    // Put away while the pass runs, so that its pulses wait to be counted.
    Object& holder = CreateObject("SyncIcon");
    SyncIcon& icon = holder.Add<SyncIcon>();
    icon.img = &CreateObject("Icon", &holder);
    icon.syncIconImage = icon.img->Add<UiImage>();
    holder.SetActive(false);
    Device::Get().reachable = false;
    SyncQueue& queue = Queue();
    // Set before the pass starts, so that the first success already has an icon to tell.
    queue.icon = &icon;
    for (const char* id : {"first", "second", "third"})
        queue.AddToSyncQueue(id, Picture(fmt::format("{}.png", id), PlatePicture(2, 2)), "Uaz",
                             Type::LicencePlateImage);
    Device::Get().reachable = true;
    queue.TrySyncAllImages();
    ASSERT_TRUE(Sent(queue));
    EXPECT_EQ(icon.cycles, 2) << "two sent, the third failed";

    // The first pulse has waited so long that it ends at once; the second takes its time, and then the icon goes.
    holder.SetActive(true);
    game.Frame();
    EXPECT_EQ(icon.cycles, 1);
    game.Frame();
    EXPECT_TRUE(icon.img->ActiveSelf());
    EXPECT_LT(icon.syncIconImage->color.a, 0.5f) << "the second pulse fades in";
    // The extra 0.1 carries the wait past the end of the pulse. The count reaches 0 first, and the
    // icon is hidden in the frame after that.
    game.Wait(icon.CYCLE_DURATION + 0.1f);
    EXPECT_EQ(icon.cycles, 0);
    game.Frame();
    EXPECT_FALSE(icon.img->ActiveSelf());
    EXPECT_EQ(icon.syncIconImage->color.a, 0);
}

TEST_F(SyncQueueTest, OfflineNothingStarts) {
    WebServer unused([](const WebRequest&) { return WebReply{.body = "1"}; });
    Load(unused.Address());
    Device::Get().reachable = false;
    SyncQueue& queue = Queue();
    queue.AddToSyncQueue("plate_Uaz", Picture("a.png", PlatePicture(2, 2)), "Uaz", Type::LicencePlateImage);
    // Runs frames in which a pass could start, so that the two checks below mean something.
    Settle();
    EXPECT_FALSE(queue.isSyncing);
    EXPECT_EQ(Uploads(unused), 0u);
    // The picture is not lost: a new queue still finds it stored.
    EXPECT_EQ(Queue().queueWrapper.items.size(), 1u);
}

}  // namespace
}  // namespace marvek
