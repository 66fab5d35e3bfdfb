#include "engine/assets/bitmap.h"
#include "engine/audio/wav.h"
#include "support/listening.h"
#include "two_games.h"

namespace marvek {
namespace {

using namespace std::chrono_literals;

/// Either game's whole script, on a busy machine.
constexpr auto kPlateTime = 6min;

/// The room's driving scene slides in over the garage's pages a moment after the car is made.
constexpr const char* kSettled = "expect garage.switching_mode == false within 10\nwait 4\n";

/// A picture that nothing else in a room looks like: magenta and green squares.
std::string CheckeredPng() {
    constexpr int kWidth = 256, kHeight = 128, kSquare = 32;
    Bitmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool magenta = (x / kSquare + y / kSquare) % 2 == 0;
            picture.Set(x, y, magenta ? Color32{255, 0, 255, 255} : Color32{0, 255, 0, 255});
        }
    }
    return picture.EncodePng();
}

/// How many pixels of a screenshot are plainly magenta, as the plate's picture is under any light.
int MagentaPixels(const std::filesystem::path& shot) {
    const std::optional<Bitmap> picture = Bitmap::Decode(ReadFile(shot));
    if (!picture) return -1;
    int count = 0;
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            const Color32 pixel = picture->Get(x, y);
            const int least = std::min(pixel.r, pixel.b);
            count += least > 90 && pixel.g * 2 < least;
        }
    }
    return count;
}

/// Vasya puts a picture on his plate on the garage's plate page, which sends it to the account service; Petya's game
/// fetches it for Vasya's car in the room and shows it. Then Vasya revs his engine on the handbrake, and Petya hears it
/// above the idling of both cars.
TEST_F(TwoGamesTest, LongThePicturePlateAndTheRevvingEngineReachTheOtherGame) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    // Noon of the room's day, for a look at the plate.
    StartRoom({"--start-time", "601"});
    const std::filesystem::path picture = games_folder_ / "checkers.png";
    WriteFile(picture, CheckeredPng());
    const std::string vasyasCar = "car_" + std::to_string(vasya.id), petyasCar = "car_" + std::to_string(petya.id);

    // The plate markers show on the tuning page once the camera has turned towards the car's rear. The picture goes to
    // the service as soon as it is chosen; he goes online once it has gone.
    const std::string plates = fmt::format(R"(tap btnTuning
expect garage.switching_mode == false within 10
wait 2
drag @UpgradePointSelector 500 0
wait 2
tap iconPlateRear
expect garage.mode == 41 within 10
expect garage.switching_mode == false within 10
wait 1
tap btn_image
expect protected:plate_Uaz_shape == 2
tap btnPick
expect Path/Field:active == true within 5
tap Path/Field
type "{}\n"
expect protected:plate_Uaz_hasImage == true within 5
expect plain:PendingSyncQueue == "{{\"items\":[]}}" within 60
tap Plates/btnBack
expect garage.mode == 1 within 10
expect garage.switching_mode == false within 10
wait 1
)",
                                           picture.string());
    const std::string stars = "store plain Lang \"EN\"\nstore protected offline_stars 20000\n";

    // The cars start in rows near (-170, -60) that face along z. Vasya drives ahead and stops facing along z; Petya
    // comes up behind him, close enough to read the plate. Vasya's engine idles until Petya has heard it so, and then
    // revs on the handbrake.
    GameProcess& a =
        StartGame("vasya-plate", JoinRoom(vasya, stars, plates) + kSettled + "expect " + petyasCar +
                                     ":active == true within 120\ngoto -120 -20 20 40\ngoto -120 -5 10 20\n" +
                                     Says("Stoyu") + Hears(petya, "Gazuy") + "key Space down\nkey W down\n" +
                                     Hears(petya, "Slyshu") + "key W up\nkey Space up\n");
    const std::string vasyaIsAt = "print " + vasyasCar + ":position\n";
    GameProcess& b =
        StartGame("petya-plate", JoinRoom(petya) + kSettled + "expect " + vasyasCar +
                                     ":NetPlayer.values.licencePlateSetup.shape == 2 within 120\nexpect " + vasyasCar +
                                     "/LicencePlate:LicencePlate.loadedTextureFromNetStore != null within 30\n" +
                                     Hears(vasya, "Stoyu") + "goto -120 -30 20 40\ngoto -120 -14 10 20\nwait 2\n" +
                                     Shot("petya-sees-plate") + "print " + petyasCar + ":position\n" + vasyaIsAt +
                                     "listen " + (games_folder_ / "idle.wav").string() + " 3\n" + Says("Gazuy") +
                                     "expect " + vasyasCar + ":NetPlayer.state_rpm > 3500 within 30\nlisten " +
                                     (games_folder_ / "revs.wav").string() + " 3\n" + vasyaIsAt + Says("Slyshu"));
    const int first = a.Wait(kPlateTime), second = b.Wait(kPlateTime);
    ASSERT_EQ(first, 0) << LastLines(a.Log());
    ASSERT_EQ(second, 0) << LastLines(b.Log());

    // Vasya's plate on Petya's screen wears the checkered picture.
    EXPECT_GT(MagentaPixels(games_folder_ / "petya-sees-plate.png"), 20);

    // Petya's own engine idles throughout; what changes is Vasya's, a few metres ahead and held there by the handbrake,
    // which is louder while it revs, and most of all in the tones of its higher revs.
    const Vec3 petyaAt = PrintedJson(b, 0).AsVec3(), idledAt = PrintedJson(b, 1).AsVec3(),
               revvedAt = PrintedJson(b, 2).AsVec3();
    EXPECT_LT(Distance(petyaAt, idledAt), 15);
    EXPECT_LT(Distance(idledAt, revvedAt), 1);
    const Pcm idle = DecodeWav(ReadFile(games_folder_ / "idle.wav"), "idle");
    const Pcm revs = DecodeWav(ReadFile(games_folder_ / "revs.wav"), "revs");
    ASSERT_GT(idle.Seconds(), 2.5f);
    ASSERT_GT(revs.Seconds(), 2.5f);
    EXPECT_GT(Level(revs), 1.5f * Level(idle));
    EXPECT_GT(Level(revs, 400, 1600), 3 * Level(idle, 400, 1600));
    EXPECT_GT(Pitch(revs, 20, 2000), Pitch(idle, 20, 2000));
}

}  // namespace
}  // namespace marvek
