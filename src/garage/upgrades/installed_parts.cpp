/*
 * Gives titles and prices of parts as they apply to one car, and turns its set of installed parts
 * into text and back. One text lists codes; the other packs a bit per catalogue row, so both ends
 * must have the same rows in the same order. The decoders work with `remotely` true, which leaves
 * the player's store untouched.
 */
#include "garage/upgrades/installed_parts.h"

#include "engine/core/text.h"
#include "garage/catalogue/parts.h"
#include "garage/upgrades/upgradable.h"
#include "shell/utilities/u5.h"

namespace marvek::U5 {
namespace {

constexpr std::size_t kRowsPerCharacter = 6;

// Row 8 is the third of its character: 8 % 6 = 2, and 1 << 2 = 4.
int BitOf(std::size_t row) {
    return 1 << row % kRowsPerCharacter;
}

}  // namespace

std::string GetUpgradeTitle(std::string_view code, const Upgradable& u) {
    const Ref<Upgrade> part = FindPart(u.Owner(), code);
    return part && part->custom_caption ? LangStr(part->cap_eng, part->cap_rus) : GetUpgradeTitle(code);
}

int FullUpgradePriceStage(const Upgrade& part) {
    // A `custom_price` of 0 means that the part has none.
    return part.custom_price != 0 ? part.custom_price * kStagePointsPerPrice : UpgradePriceStage(part.Code());
}

std::string EncodeUpgrades(const Upgradable& u) {
    std::string text;
    for (const Ref<Upgrade>& part : PartsUnder(u.Owner())) {
        if (part->installed) text += "," + part->Code();
    }
    return text;
}

void DecodeUpgrades(std::string_view text, Upgradable& u) {
    for (const std::string& code : Split(text, ',')) {
        if (const Ref<Upgrade> part = FindPart(u.Owner(), code)) u.InstallUpgrade(part->Owner(), true);
    }
}

std::string EncodeUpgradable(const Upgradable& u) {
    // Rounded up, so that 13 rows get (13 + 5) / 6 = 3 characters.
    std::vector<int> values((upgrades.size() + kRowsPerCharacter - 1) / kRowsPerCharacter);
    for (std::size_t row = 0; row < upgrades.size(); ++row) {
        const Ref<Upgrade> part = FindPart(u.Owner(), upgrades[row].code);
        // A row whose part this car lacks leaves its bit at 0.
        if (part && part->installed) values[row / kRowsPerCharacter] |= BitOf(row);
    }
    std::string text;
    for (const int value : values) text += Byte6xToChar(value);
    return text;
}

void DecodeUpgradable(std::string_view text, Upgradable& u) {
    // Decoded first, since one character may take several bytes. Two characters cover rows 0 to
    // 11, and later rows keep their state.
    const std::u32string characters = DecodeUtf8(text);
    for (std::size_t row = 0; row < std::min(upgrades.size(), characters.size() * kRowsPerCharacter); ++row) {
        const Ref<Upgrade> part = FindPart(u.Owner(), upgrades[row].code);
        if (!part) continue;
        if (CharToByte6x(characters[row / kRowsPerCharacter]) & BitOf(row)) {
            u.InstallUpgrade(part->Owner(), true);
        } else {
            u.UnistallUpgrade(part->Owner(), true);
        }
    }
}

}  // namespace marvek::U5
