#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "garage/upgrades/upgradable.h"

/// For whoever authors parts: a switch to try one with, and notes that nothing in the game reads.
namespace marvek {

/// Installs or removes a part whenever `install` is changed.
class UpgradeDebug : public Component {
public:
    Ref<Object> upgrade;
    bool install = false;
    bool last_install = false;

    void OnFrame() override {
        if (std::exchange(last_install, install) == install) return;
        const Ref<Upgradable> u = Find<Upgradable>("Upgradable");
        if (!u || !upgrade) return;
        install ? u->InstallUpgrade(*upgrade, false) : u->UnistallUpgrade(*upgrade, false);
    }
};

class Autopart : public Component {
public:
    float startSize = 0, minSize = 0, maxSize = 0, wheel_width = 0;
};

class UpgradeInShop : public Component {
public:
    std::string UgradeName, ENLabel, RULabel;
};

class UpgradesShop : public Component {};

COMPONENT(UpgradeDebug) {
    FIELDS(upgrade, install, last_install);
}

COMPONENT(Autopart) {
    FIELDS(startSize, minSize, maxSize, wheel_width);
}

COMPONENT(UpgradeInShop) {
    FIELDS(UgradeName, ENLabel, RULabel);
}

COMPONENT(UpgradesShop) {}

}  // namespace marvek
