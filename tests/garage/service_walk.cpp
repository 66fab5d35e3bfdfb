/*
 * Starts an account service on a temporary folder, points the game at it and plays a script line
 * by line, collecting the pages that came to rest. Checks are made as the script runs, and the
 * caller gets the page numbers to compare.
 */
#include "garage/service_walk.h"

#include <fstream>

#include "engine/assets/configuration.h"
#include "engine/core/files.h"
#include "support/screen_check.h"
#include "support/web_server.h"

namespace marvek {

// Members are initialised in the order the class declares them, and each uses earlier ones: the
// service needs the folder, the client the service's address, the calls both client and settings.
// Reordering the declarations would break this.
ServiceWalkTest::ServiceWalkTest()
    : service(folder.Path(), ""),
      client(service.Host(), service.Port()),
      settings(account::LoadSettings(ProgramFolder() / account::kSettingsFile, folder.Path())),
      calls(client, settings) {
    Configuration::Get().SetForRun("service.address", service.Url() + "/");
    PlainStore().SetInt("FirstControlSetup", 1);
}

std::vector<int> ServiceWalkTest::Walk(const std::string& path) {
    OpenGarage();
    std::vector<int> pages;
    std::ifstream file(SourceFolder() / path);
    // A script that cannot be opened is reported here; the loop then reads nothing and an empty
    // list is returned.
    EXPECT_TRUE(file) << path;
    bool opening = false;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        SCOPED_TRACE(fmt::format("line {}: {}", number, line));
        try {
            RunPatiently(game, line);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
            // Later lines rely on the page this one should have reached, so the rest of the script
            // is dropped.
            break;
        }
        // A page has come to rest once the wait after its switch is over.
        if (line.starts_with("expect garage.mode")) opening = true;
        // Only the first wait after an expected mode counts, so a page with several waits is
        // recorded and checked once.
        if (opening && line.starts_with("wait")) {
            opening = false;
            pages.push_back(static_cast<int>(Hub().mode));
            EXPECT_TRUE(IsTidy(*Find("Canvas"))) << "on page " << pages.back();
        }
    }
    return pages;
}

}  // namespace marvek
