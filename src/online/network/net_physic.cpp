/*
 * Two components run by the scene's start and frame calls: one logs a packed bit array, the other
 * waits out a delay and then ends the room served here.
 */
#include "online/network/net_physic.h"

#include "engine/core/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "online/network/marvek_network_manager.h"

namespace marvek {

void PackUpgrades::OnStart() {
    std::vector<bool> bits(8);
    bits[7] = true;
    LogInfo("{}", BitArrayToStr(bits));
}

std::string PackUpgrades::BitArrayToStr(const std::vector<bool>& bits) {
    std::string text((bits.size() + 7) / 8, '\0');
    for (std::size_t i = 0; i < bits.size(); ++i) {
        // Bit 7 sets 1 << 7 = 128 in byte 0, and bit 9 would set 1 << 1 = 2 in byte 1.
        if (bits[i]) text[i / 8] = static_cast<char>(static_cast<unsigned char>(text[i / 8]) | (1u << (i % 8)));
    }
    return text;
}

void ServerShutdown::OnStart() {
    startTime = Time::Now();
}

void ServerShutdown::OnFrame() {
    if (Time::Now() - startTime <= kDelay) return;
    // The elapsed time turns negative, so another frame before the object is gone ends at the
    // check above.
    startTime += kOnceMore;
    if (const auto manager = Find<MarvekNetworkManager>("MarvekNetworkManager")) {
        manager->StopHostOrServer();
        manager->DisconnectOnlineMap();
    }
    Destroy(&Owner());
}

COMPONENT(NetPhysic) {
    FIELDS(netshadow, mass, force, forcePoint, activeCollisionId, rb);
}

COMPONENT(PackUpgrades) {}

COMPONENT(ServerShutdown) {
    FIELDS(startTime);
}

}  // namespace marvek
