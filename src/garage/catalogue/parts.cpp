/*
 * Looks up tuning parts and kinds of hotspot by name, and turns values of up to six bits into
 * characters and back. Part questions go through FindPart into the shared `upgrades` table, and
 * hotspot questions go through HotspotOf into the table below. An unknown name is no error: texts
 * come back empty and prices fall back to a small fixed number. Nothing here is changed at run
 * time, so the calls need no order.
 */
#include "garage/catalogue/parts.h"

#include <algorithm>

#include "engine/core/checked.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "shell/utilities/u5.h"

namespace marvek::U5 {
namespace {

constexpr int kPriceOfUnknownPart = 5;
constexpr float kStarsPerPrice = 1.5f;
// A character's place is its value: 'A' is 0, '1' is 26, '0' is 35, '-' is 36, 'a' is 39 and 'y'
// is 63. Moving or inserting a character changes the meaning of codes already written with it.
constexpr std::string_view kSixBitAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890-+_abcdefghijklmnopqrstuvwxyz";

struct HotspotKind {
    std::string_view kind, captionEN, captionRU;
    std::string_view families;  ///< separated by spaces
};

// A family may stand under several kinds: "dash", "rule" and "speedo" are both in Lightening and
// in Styling. The plates have a caption but no families.
constexpr HotspotKind kHotspotKinds[] = {
    {"Engine", "ENGINE", "ДВИГАТЕЛЬ",
     "block cams lpack ecu ecu2 valve nozzles fuel_pump gbc reflash rods rods2 injector oilpump engine flywheel carb "
     "carb1 carb2 carb3 intercooler bigbore fuelpump metanol"},
    {"Wheel", "WHEELS", "КОЛЕСА", "wheels"},
    {"Intake", "INTAKE", "ВПУСК", "receiver intake turbo rrc snorkel intake2"},
    {"Exhaust", "EXHAUST", "ВЫХЛОП", "muffler"},
    {"Xenon", "LIGHT", "СВЕТ", "xenon"},
    {"Gearbox", "GEARBOX", "КОРОБКА ПЕРЕДАЧ", "shifter shortgear"},
    {"Suspension", "SUSPENSION", "ПОДВЕСКА", "suspension"},
    {"Lightening", "LIGHTENING AND INTERIOR", "СНИЖЕНИЕ ВЕСА И САЛОН",
     "lightbody rule dash speedo tacho boost_gauge l1 l2 l3"},
    {"Brakes", "BRAKES", "ТОРМОЗА", "brakes"},
    {"Manifold", "MANIFOLD", "КОЛЛЕКТОР", "manifold pauk"},
    {"Styling", "STYLING", "СТАЙЛИНГ",
     "p1 p2 p3 p4 p5 p6 p7 p8 p9 p10 p11 reshetka arki bagajnik dash rule navi speedo neon neon2 kenguru decal"},
    {"Emotor", "MOTOR", "МОТОР", "emotor"},
    {"Wires", "WIRES", "ПРОВОДА", "wires"},
    {"Battery", "BATTERY", "БАТАРЕЯ", "battery"},
    {"PlateFront", "FRONT\nLIC. PLATE", "ПЕРЕДНИЙ\nНОМЕР", ""},
    {"PlateRear", "REAR\nLIC. PLATE", "ЗАДНИЙ\nНОМЕР", ""},
};

// The pointer leads into the constant table, so it stays valid for the whole run. Null means that
// no row has the code.
const CataloguePart* FindPart(std::string_view code) {
    const auto found = std::ranges::find(upgrades, code, &CataloguePart::code);
    return found == upgrades.end() ? nullptr : &*found;
}

// An unknown kind gives a row of empty texts, so callers can use the result without a test.
HotspotKind HotspotOf(std::string_view kind) {
    const auto found = std::ranges::find(kHotspotKinds, kind, &HotspotKind::kind);
    return found == std::end(kHotspotKinds) ? HotspotKind{} : *found;
}

}  // namespace

std::string GetUpgradeTitle(std::string_view code) {
    return GetUpgradeInfo(code, english() ? "EN" : "RU");
}

std::string GetUpgradeDescription(std::string_view code) {
    const CataloguePart* part = FindPart(code);
    return part ? LangStr(part->descriptionEN, part->descriptionRU) : "";
}

// Any `lang` other than "EN" gives the Russian title.
std::string GetUpgradeInfo(std::string_view code, std::string_view lang) {
    const CataloguePart* part = FindPart(code);
    return part ? std::string(lang == "EN" ? part->titleEN : part->titleRU) : "";
}

// A price of 10 makes 15 stars. The fallback is already in stars and is not multiplied.
int UpgradePriceStars(std::string_view code) {
    const CataloguePart* part = FindPart(code);
    return part ? RoundToInt(part->price * kStarsPerPrice) : kPriceOfUnknownPart;
}

// A price of 10 makes 500 stage points, while an unknown code gives a plain 5 and a line in the
// log.
int UpgradePriceStage(std::string_view code) {
    if (const CataloguePart* part = FindPart(code)) return part->price * kStagePointsPerPrice;
    LogInfo("Name not found while sorting:{}", code);
    return kPriceOfUnknownPart;
}

std::string GetUpgradePointCaption(std::string_view kind) {
    const HotspotKind hotspot = HotspotOf(kind);
    return LangStr(hotspot.captionEN, hotspot.captionRU);
}

std::vector<std::string> AutopartSubtypesFrom(std::string_view kind) {
    return Split(HotspotOf(kind).families, ' ');
}

char Byte6xToChar(int value) {
    return At(kSixBitAlphabet, value);
}

// 255 lies outside the alphabet's indices, so it can't be mistaken for a value. Letters are
// widened to char32_t to be compared with the whole character.
int CharToByte6x(char32_t character) {
    const auto found = std::ranges::find(kSixBitAlphabet, character, [](char letter) { return char32_t(letter); });
    return found == kSixBitAlphabet.end() ? 255 : static_cast<int>(found - kSixBitAlphabet.begin());
}

}  // namespace marvek::U5
