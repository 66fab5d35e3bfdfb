#pragma once

#include <string>
#include <vector>

#include "account/seed.h"
#include "account/service_process.h"
#include "garage/garage_test.h"

namespace marvek {

/// A new player's way through pages that talk to a real account service, by taps from a script, on a screen and in a
/// language. Each page that opens is looked over as a player would once it has come to rest.
class ServiceWalkTest : public GarageOnScreenTest {
protected:
    ServiceWalkTest();

    /// Runs the script of tests/play/ at `path`, checking each page as it comes to rest; the pages that did.
    std::vector<int> Walk(const std::string& path);

    TemporaryFolder folder;
    account::ServiceProcess service;
    account::HttpClient client;
    account::ServiceSettings settings;
    account::GameCalls calls;
};

}  // namespace marvek
