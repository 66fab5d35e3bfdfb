#pragma once

#include "garage/upgrades/upgradable.h"

namespace marvek {

inline Object& PartOf(const Upgradable& u, std::string_view code) {
    return FindPart(u.Owner(), code)->Owner();
}

/// Installs a part after all that it requires, taking the last of any choice.
inline void InstallWithRequirements(Upgradable& u, const std::string& code) {
    const Upgrade& part = *FindPart(u.Owner(), code);
    for (const std::string& needed : part.requireAll) InstallWithRequirements(u, needed);
    for (const std::string& needed : part.requireList) {
        if (!part.require_one || needed == part.requireList.back()) InstallWithRequirements(u, needed);
    }
    u.InstallUpgrade(part.Owner(), false);
}

/// The last part of each kind, which is the strongest.
inline void BuildFully(Upgradable& u) {
    for (const Ref<Upgrade>& part : PartsUnder(u.Owner())) InstallWithRequirements(u, part->Code());
}

}  // namespace marvek
