/*
 * Fills a temporary folder with a game configuration and data files, then checks what GameData
 * makes of them. The configuration must be written before GameData is constructed, because the
 * constructor reads it. The values written there come back out through the version and through the
 * signatures of the service link.
 */
#include "online/messages/game_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "webservice/service/signing.h"

namespace marvek {
namespace {

using testing::HasSubstr;

class GameDataTest : public testing::Test {
protected:
    // The version goes into the JSON unescaped. A second call in the same test replaces the
    // configuration of the first.
    void WriteConfiguration(const std::string& version) {
        WriteFile(folder_.Path() / "config.json",
                  R"({"version": ")" + version + R"(", "service": {"signingPrefix": "Пре", "signingKey": "k3y"}})");
    }

    TemporaryFolder folder_;
};

TEST_F(GameDataTest, SignsAndGivesItsVersionAsTheGameDoes) {
    WriteConfiguration("4.52");
    WriteFile(folder_.Path() / "Garage" / "Cars.cars.json", "[]");
    const GameData data(folder_.Path());
    EXPECT_EQ(data.Version(), 452);
    EXPECT_EQ(data.Read("Garage/Cars.cars.json"), "[]");
    // None, one or two closing slashes must give the same address.
    for (const std::string_view url : {"http://127.0.0.1:8080", "http://127.0.0.1:8080/", "http://127.0.0.1:8080//"}) {
        EXPECT_EQ(data.Service(url).url, "http://127.0.0.1:8080") << url;
    }
    // A room or a bot that signed otherwise than the game would be refused by the service.
    const ServiceLink link = data.Service("http://127.0.0.1:8080");
    for (const std::string_view text : {"", "starthash", "Комната 2"})
        EXPECT_EQ(link.Sign(text), ServiceSigning::Sign("Пре", text, "k3y")) << text;
}

TEST_F(GameDataTest, RefusesAFolderWithoutItsConfigurationOrVersion) {
    try {
        GameData{folder_.Path()};
        ADD_FAILURE() << "a folder without a configuration was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("config.json"));
    }
    // A configuration that exists but whose version is no number is a DataError.
    WriteConfiguration("next");
    EXPECT_THROW(GameData{folder_.Path()}, DataError);
    WriteConfiguration("1.00");
    EXPECT_THROW(GameData(folder_.Path()).Read("Rooms/atlantis.json"), std::runtime_error);
}

}  // namespace
}  // namespace marvek
