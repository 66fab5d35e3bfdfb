/*
 * Checks through the Device and Display singletons which addresses may be opened, when the network
 * counts as reachable, and that a run without a window gets its graphics context only once
 * something requires it.
 */
#include "engine/device/device.h"

#include "engine/assets/configuration.h"
#include "engine/device/display.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using DeviceTest = GameTest;

TEST_F(DeviceTest, OpensOnlyWebAddresses) {
    Device& device = Device::Get();
    for (const char* address : {"", "file:///etc/passwd", "--help", "https://", "https://a.example/ b", "http://a\n"}) {
        EXPECT_FALSE(device.OpenAddress(address)) << address;
    }
    // Characters that mean something to a shell must reach the opener unchanged as part of the
    // address.
    EXPECT_TRUE(device.OpenAddress("https://a.example/?b=$(c)&d"));
    EXPECT_THAT(device.openedAddresses, testing::ElementsAre("https://a.example/?b=$(c)&d"));
}

TEST_F(DeviceTest, AServiceOnThisMachineIsReachableWithoutAConnection) {
    Device& device = Device::Get();
    Configuration::Get().SetForRun("service.address", "http://127.0.0.1:8080");
    EXPECT_TRUE(device.InternetReachable());
    // Switching this off makes even the loopback service count as unreachable.
    device.reachable = false;
    EXPECT_FALSE(device.InternetReachable());
}

TEST_F(DeviceTest, WithoutAWindowTheContextIsMadeOnDemand) {
    game.Frame();
    EXPECT_FALSE(Display::Get().HasContext());
    Display::Get().RequireContext();
    EXPECT_TRUE(Display::Get().HasContext());
}

}  // namespace
}  // namespace marvek
