/*
 * Looks a page's name up in the configuration and hands a non-empty address to the device,
 * reporting failure otherwise.
 */
#include "garage/hub/links.h"

#include "engine/assets/configuration.h"
#include "engine/device/device.h"

namespace marvek {

std::string LinkAddress(std::string_view link) {
    return Configuration::Get().Text("links." + std::string(link));
}

bool OpenLink(std::string_view link) {
    const std::string address = LinkAddress(link);
    return !address.empty() && Device::Get().OpenAddress(address);
}

}  // namespace marvek
