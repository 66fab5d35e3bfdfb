/*
 * Checks the tables of parts and cars by direct lookups, without opening the garage. The parts are
 * walked for unique codes and for texts in both languages, then single lookups pin the answers for
 * known and unknown names. Prices and the cars for sale are compared with literal values, so a
 * deliberate change to the catalogue needs the same change here.
 */
#include <set>

#include "engine/store/store.h"
#include "garage/catalogue/cars.h"
#include "garage/catalogue/parts.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using CatalogueTest = GameTest;

TEST_F(CatalogueTest, PartsAreUniqueAndDescribedInBothLanguages) {
    const std::set<std::string_view> undescribed{"wheel2", "wheel4", "decal", "turbo8"};
    std::set<std::string_view> codes;
    for (const U5::CataloguePart& part : U5::upgrades) {
        EXPECT_TRUE(codes.insert(part.code).second) << part.code;
        EXPECT_FALSE(part.titleEN.empty() || part.titleRU.empty()) << part.code;
        // Holds both ways: a part outside the set must have a description, and one inside it must
        // not, so describing one of the four means taking it out of the set.
        EXPECT_EQ(part.descriptionEN.empty(), undescribed.contains(part.code)) << part.code;
        EXPECT_EQ(part.descriptionRU.empty(), undescribed.contains(part.code)) << part.code;
    }
    PlainStore().SetString("Lang", "RU");
    EXPECT_EQ(U5::GetUpgradeTitle("turbo8"), "Ihi IS12");
    EXPECT_EQ(U5::GetUpgradeInfo("turbo8", "EN"), "IHI IS12");
    EXPECT_EQ(U5::GetUpgradeTitle("nosuchpart"), "");
    EXPECT_EQ(U5::GetUpgradePointCaption("PlateRear"), "ЗАДНИЙ\nНОМЕР");
    EXPECT_EQ(U5::AutopartSubtypesFrom("Manifold"), (std::vector<std::string>{"manifold", "pauk"}));
    // A type without subtypes gives one empty string, not an empty list.
    EXPECT_EQ(U5::AutopartSubtypesFrom("Roof"), std::vector<std::string>{""});
}

TEST_F(CatalogueTest, PartPricesRoundHalvesToEven) {
    // Three hundredths of the stage prices 250, 350 and 750 are 7.5, 10.5 and 22.5, and the stars
    // expected are the even neighbours 8, 10 and 22. A code that is in no table costs 5 either
    // way.
    const std::tuple<std::string_view, int, int> kPrices[] = {
        {"arki", 8, 250}, {"downpipe", 10, 350}, {"navi", 22, 750}, {"turbo4", 300, 10000}, {"nosuchpart", 5, 5}};
    for (const auto& [code, stars, stage] : kPrices) {
        EXPECT_EQ(U5::UpgradePriceStars(code), stars) << code;
        EXPECT_EQ(U5::UpgradePriceStage(code), stage) << code;
    }
}

TEST_F(CatalogueTest, ElevenCarsAreForSale) {
    std::string forSale;
    for (const std::string& car : U5::CarNames()) {
        if (U5::IsCarSellable(car)) forSale += fmt::format("{}:{} ", car, U5::CarPrice(car));
    }
    EXPECT_EQ(forSale,
              "SamaraV1:400 PrioraV1:400 GrantaV1:400 GrantaV2:750 Vaz2107V2:999 FocusRS:999 EvoX:999 Impreza:999 "
              "VolgaV8:999 Skyline:999 Supra:999 ");
    // The bound is inclusive: exactly the price of 400 is enough.
    EXPECT_TRUE(U5::EnoughMoneyToBuy(400, "GrantaV1"));
    EXPECT_FALSE(U5::EnoughMoneyToBuy(399, "GrantaV1"));
}

}  // namespace
}  // namespace marvek
