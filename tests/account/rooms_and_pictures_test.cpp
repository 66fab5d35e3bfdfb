/*
 * Plays the game's room and picture requests against a running service, each test once on SQLite
 * and once on PostgreSQL. The room helpers fill in and sign the fields, and the tests compare the
 * text replies, where "1" is success and "0" a refusal. The picture tests upload marked PNGs, then
 * fetch them by their public paths to see what was stored. Account and room numbers in the
 * expected texts count from 1, so the order of calls within a test matters.
 */
#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <webp/decode.h>

#include "engine/core/text.h"
#include "pictures.h"
#include "service_fixture.h"

namespace marvek::account {
namespace {

// The order is relied on: AddRoom reads the name at index 2 and writes the hash at 6, and the test
// of bad values picks its fields by index. The hash stays empty until AddRoom fills it.
Fields RoomFields(const std::string& address, int port, const std::string& name, const std::string& password = "") {
    return {{"address", address}, {"port", std::to_string(port)},
            {"room_name", name},  {"max_players", "10"},
            {"map", "2"},         {"pass", password},
            {"hash", ""},         {"version", "7"}};
}

class RoomsTest : public ServiceTest {
protected:
    // Signs a copy at the last moment, so a name that a test has changed still carries a matching
    // signature and is refused for itself.
    std::string AddRoom(Fields fields) const {
        fields[6].second = Sign(fields[2].second);
        return Text("addroom.php", fields);
    }

    // A list request has no room to sign for, so it signs a fixed word that it also sends.
    std::string Rooms() const { return Text("rooms.php", {{"hash", Sign("starthash")}, {"starthash", "starthash"}}); }

    std::string Report(const std::string& address, int port, const std::string& name, int players) const {
        return Text("roomreport.php", {{"address", address},
                                       {"port", std::to_string(port)},
                                       {"room_name", name},
                                       {"players", std::to_string(players)},
                                       {"hash", Sign(name)}});
    }
};

TEST_P(RoomsTest, ListsReplacesAndRemovesRooms) {
    EXPECT_EQ(Rooms(), "");
    EXPECT_EQ(AddRoom(RoomFields("10.0.0.5", 7777, "Трасса", "pw")), "1");
    EXPECT_EQ(AddRoom(RoomFields("10.0.0.6", 7777, "Second")), "1");
    // Each record is number, address, port, name, players, most players, map, password and
    // version, closed by "&&&". A new room starts with one player, and an empty password leaves
    // six bars in a row.
    EXPECT_EQ(Rooms(),
              "1|||10.0.0.5|||7777|||Трасса|||1|||10|||2|||pw|||7&&&2|||10.0.0.6|||7777|||Second|||1|||10|||2|||"
              "|||7&&&");
    // The same address and port replaces its room; a name that another room has is refused.
    EXPECT_EQ(AddRoom(RoomFields("10.0.0.5", 7777, "Renamed")), "1");
    EXPECT_EQ(AddRoom(RoomFields("10.0.0.7", 7777, "Second")), "0");
    EXPECT_EQ(Report("10.0.0.6", 7777, "Second", 5), "1");
    // Right name, wrong port: a report must match the room's address as well.
    EXPECT_EQ(Report("10.0.0.6", 7778, "Second", 5), "0");
    // The replaced room has a new number, 3, and so moves behind room 2, whose report raised its
    // players from 1 to 5.
    EXPECT_EQ(Rooms(),
              "2|||10.0.0.6|||7777|||Second|||5|||10|||2||||||7&&&3|||10.0.0.5|||7777|||Renamed|||1|||10|||2|||"
              "|||7&&&");
    EXPECT_EQ(Text("delroom.php", {{"room_name", "Second"}, {"hash", Sign("Second")}}), "1");
    // Removing a room that is already gone is still a success.
    EXPECT_EQ(Text("delroom.php", {{"room_name", "Second"}, {"hash", Sign("Second")}}), "1");
    EXPECT_THAT(Rooms(), testing::StartsWith("3|||"));

    // Each pair is a field's index and a bad value for it. Bars and ampersands would break the
    // list's separators, and 65536 is one past the largest port.
    for (auto [field, value] : std::vector<std::pair<int, std::string>>{{0, ""},
                                                                        {0, "a|b"},
                                                                        {1, "0"},
                                                                        {1, "65536"},
                                                                        {1, "x"},
                                                                        {2, ""},
                                                                        {2, "a&b"},
                                                                        {3, "256"},
                                                                        {4, "m"},
                                                                        {5, "p|w"},
                                                                        {7, "1.5"}}) {
        // Built anew each time, so that only one field is wrong.
        Fields fields = RoomFields("10.0.0.9", 7000, "Bad");
        fields[field].second = value;
        EXPECT_EQ(AddRoom(fields), "0") << field << " = " << value;
    }
}

TEST_P(RoomsTest, DropsARoomThatStopsReporting) {
    // Written before the restart, so that the service comes up with a lifetime of two seconds.
    WriteFile(data_ / "service.json", R"({"roomLifetime": 2})");
    Restart();
    EXPECT_EQ(AddRoom(RoomFields("10.0.0.5", 7777, "Quiet")), "1");
    EXPECT_EQ(AddRoom(RoomFields("10.0.0.6", 7777, "Talking")), "1");
    // Three waits of 1.1 seconds leave Quiet silent for 3.3 seconds, past its lifetime, while
    // Talking reports well within its two seconds each time.
    for (int second = 0; second < 3; ++second) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        EXPECT_EQ(Report("10.0.0.6", 7777, "Talking", 3), "1");
    }
    EXPECT_EQ(Rooms(), "2|||10.0.0.6|||7777|||Talking|||3|||10|||2||||||7&&&");
    // A late report does not bring a dropped room back; it has to be added again.
    EXPECT_EQ(Report("10.0.0.5", 7777, "Quiet", 1), "0");
    // Its name is free again.
    EXPECT_EQ(AddRoom(RoomFields("10.0.0.8", 7777, "Quiet")), "1");
}

using PicturesTest = ServiceTest;

TEST_P(PicturesTest, StoresAnAvatarOnlyAsANewPng) {
    ASSERT_EQ(AddUser("Painter", "brush"), "1");
    // The first account has number 1, which is part of its avatar's file name.
    EXPECT_EQ(Get("/marvek/images/userimage1.png").status, 404);
    EXPECT_EQ(AddImage("Painter", "brush", "\x89PNG\r\n\x1a\n broken"), "0");
    EXPECT_EQ(AddImage("Painter", "wrong", MarkedPng(6, 5, "payload")), "0");
    // The second value stays 0 after a broken picture and after a wrong password; it turns to 1
    // only with the upload that succeeds.
    EXPECT_EQ(GetUser("Painter", "brush"), "1|,|0|,|0|,|0|,|0|,|0");
    EXPECT_EQ(AddImage("Painter", "brush", MarkedPng(6, 5, "payload")), "1");
    EXPECT_EQ(GetUser("Painter", "brush"), "1|,|1|,|0|,|0|,|0|,|0");
    const HttpReply picture = Get("/marvek/images/userimage1.png");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");
    // The picture keeps its size but not its text chunk, which shows that the upload was not
    // stored byte for byte.
    const auto decoded = DecodePng(picture.body);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 6);
    EXPECT_FALSE(Contains(picture.body, "payload"));

    // Removing the account takes its pictures with it.
    EXPECT_EQ(Upload("Painter", "brush", "Uaz", "LicencePlateImage", MarkedPng(4, 2, "p")).status, 200);
    EXPECT_EQ(
        Text("delprofile.php", {{"hash", Sign("Painter")}, {"username", "Painter"}, {"passhash", Passhash("brush")}}),
        "1");
    EXPECT_EQ(Get("/marvek/images/userimage1.png").status, 404);
    EXPECT_EQ(Get("/marvek/plates/Uaz1.webp").status, 404);
}

TEST_P(PicturesTest, TakesAResourceAsPngAndGivesItAsWebp) {
    ASSERT_EQ(AddUser("Driver", "wheel"), "1");
    const std::string png = MarkedPng(16, 8, "payload");
    // The type that an upload names and the folder that serves the picture are different words.
    for (const auto& [type, word] : std::vector<std::pair<std::string, std::string>>{
             {"LicencePlateImage", "plates"}, {"CarVinyl", "vinyls"}, {"PlayerAvatar", "avatars"}}) {
        const HttpReply upload = Upload("Driver", "wheel", "Vaz_2101-x", type, png);
        EXPECT_EQ(upload.status, 200) << type;
        // The file name is the car, then the account's number, here 1, then the extension.
        const HttpReply picture = Get("/marvek/" + word + "/Vaz_2101-x1.webp");
        ASSERT_EQ(picture.status, 200) << word;
        EXPECT_EQ(picture.contentType, "image/webp");
        // Reads the size from the file's header, to show that the upload really became a WebP of
        // the same 16 by 8.
        int width = 0, height = 0;
        EXPECT_TRUE(WebPGetInfo(reinterpret_cast<const std::uint8_t*>(picture.body.data()), picture.body.size(), &width,
                                &height));
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 8);
    }
    // A wrong password and an unknown name get the same answer; bad input from a known account
    // gets 400 instead.
    EXPECT_EQ(Upload("Driver", "wrong", "Uaz", "CarVinyl", png).status, 403);
    EXPECT_EQ(Upload("Nobody", "wheel", "Uaz", "CarVinyl", png).status, 403);
    // An empty name, slashes, dots, percent signs and letters outside ASCII are refused, as the
    // car becomes part of a file name. The fifth name is in Cyrillic.
    for (const std::string car : {"", "../Uaz", "Uaz/x", "Uaz.png", "Уаз", "Uaz%2F"})
        EXPECT_EQ(Upload("Driver", "wheel", car, "CarVinyl", png).status, 400) << car;
    EXPECT_EQ(Upload("Driver", "wheel", "Uaz", "Wheels", png).status, 400);
    EXPECT_EQ(Upload("Driver", "wheel", "Uaz", "CarVinyl", "GIF89a").status, 400);
    EXPECT_EQ(Upload("Driver", "wheel", "Uaz", "CarVinyl", png.substr(0, 40)).status, 400);
    // The pixels fit the stated size, 4000 x 1 x 4 = 16000 bytes, so the width is what gets it
    // refused.
    EXPECT_EQ(Upload("Driver", "wheel", "Uaz", "CarVinyl", EncodePng({4000, 1, std::string(16000, '\0')})).status, 400);
    // The same file name from another account is not its to replace.
    ASSERT_EQ(AddUser("Other", "x"), "1");
    EXPECT_EQ(Upload("Other", "x", "Vaz_2101-", "CarVinyl", png).status, 200);  // Vaz_2101-2.webp
    ASSERT_EQ(AddUser("Third", "y"), "1");
    EXPECT_EQ(Upload("Third", "y", "Vaz_2101-x", "PlayerAvatar", png).status, 200);  // its own: ...x3.webp
}

TEST_P(PicturesTest, LetsNoRequestNameAFileOutsideThePictures) {
    ASSERT_EQ(AddUser("Driver", "wheel"), "1");
    // A real picture must be there, or the 404s below would prove nothing about the paths.
    ASSERT_EQ(Upload("Driver", "wheel", "Uaz", "CarVinyl", MarkedPng(2, 2, "x")).status, 200);
    // Besides climbing out of the folder, these try near misses of the good path: a doubled or
    // trailing slash, the wrong extension for the folder, an empty name, and %55, which is an
    // escaped "U".
    for (const std::string path :
         {"/marvek/vinyls/../../accounts.sqlite", "/marvek/vinyls/..%2F..%2Faccounts.sqlite", "/marvek/../service.json",
          "/marvek/images/userimage1.png/..", "/marvek/vinyls/Uaz1.webp/", "/marvek/vinyls//Uaz1.webp",
          "/marvek/vinyls/Uaz1.png", "/marvek/images/Uaz1.webp", "/marvek/pictures/vinyls/Uaz1.webp",
          "/marvek/vinyls/.webp", "/marvek/vinyls/%55az1.webp"})
        EXPECT_EQ(Get(path).status, 404) << path;
    EXPECT_EQ(Get("/marvek/vinyls/Uaz1.webp").status, 200);
    // A query after the path does not change which file is meant.
    EXPECT_EQ(Get("/marvek/vinyls/Uaz1.webp?x=1").status, 200);
}

// The last argument names each run after its store, so a failure shows which of the two it came
// from.
INSTANTIATE_TEST_SUITE_P(Store, RoomsTest, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Store, PicturesTest, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek::account
