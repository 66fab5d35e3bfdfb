/*
 * Calls the shell's helper functions directly and compares their answers with worked values, many
 * of them at the edge of a rule. Tests built on RulesTest need the running game, because those
 * rules read the stores, the configuration or the clock. The plain TEST cases work on their
 * arguments alone. The last test feeds random bytes through the chat functions in a chain, where
 * the output of one is the input of the next.
 */
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/store/store.h"
#include "shell/utilities/chat_rules.h"
#include "shell/utilities/color_codes.h"
#include "shell/utilities/game_tables.h"
#include "shell/utilities/u5.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using RulesTest = GameTest;

TEST_F(RulesTest, OnlyExactlyEnIsEnglishAndAnyOfflineModeEndsOnline) {
    EXPECT_EQ(U5::LangStr("yes", "да"), "yes");
    // The comparison is exact: lower-case "en" already gives the Russian text.
    PlainStore().SetString("Lang", "en");
    EXPECT_EQ(U5::LangStr("yes", "да"), "да");

    U5::SetOnline(true);
    for (const char* mode : {"FactoryMode", "DriftMode", "isChamp"}) {
        // From the second pass on, this also proves that clearing the previous flag brought the
        // game back online.
        EXPECT_TRUE(U5::IsOnline());
        ProtectedStore().SetBool(mode, true);
        EXPECT_FALSE(U5::IsOnline()) << mode;
        ProtectedStore().SetBool(mode, false);
    }
}

TEST_F(RulesTest, VersionAndSigningKeyComeFromTheConfiguration) {
    EXPECT_THAT(QorUtils::secretKey(), testing::MatchesRegex("[A-Za-z0-9]{22}"));
    WriteFile(game.PlayerFolder() / "config.json", R"({"version": "4.52", "service": {"signingKey": "other"}})");
    // The file is written before the restart, so that the new start picks it up.
    game.Restart();
    // The same "4.52" is read as the number 452 here and as text below.
    EXPECT_EQ(U5C::Version(), 452);
    EXPECT_EQ(U5::GetVerion(), "4.52");
    EXPECT_EQ(QorUtils::secretKey(), "other");
    EXPECT_EQ(QorUtils::Md5Sum("a"), "0cc175b9c0f1b6a831c399e269772661");
}

TEST_F(RulesTest, AccountAttemptsAreLimitedUntilADayAfterTheLastAllowedOne) {
    // Makes eight attempts and counts those allowed, each true adding 1.
    const auto allowedOfEight = [] {
        int allowed = 0;
        for (int i = 0; i < 8; ++i) allowed += U5C::CanCreateAccount();
        return allowed;
    };
    // Four are allowed at first, but five once the day has passed.
    EXPECT_EQ(allowedOfEight(), 4);
    *Clock::Shared().calendarStart += 86399;
    // One second short of 86400. These eight refusals must not start the day anew, or the next
    // block would fail.
    EXPECT_EQ(allowedOfEight(), 0);
    *Clock::Shared().calendarStart += 1;
    EXPECT_EQ(allowedOfEight(), 5);
}

TEST(Rules, ValuesAndTimesSurviveBadInput) {
    // The number must fill everything after the separator and fit an int. An empty name, a missing
    // separator, the trailing x in "2x" and an overflow all give 0.
    const std::pair<const char*, int> values[] = {
        {"getstars:25", 25}, {":25", 0}, {"getstars", 0}, {"a:2x", 0}, {"a:99999999999", 0}};
    for (const auto& [text, value] : values) EXPECT_EQ(U5::GetValue(text, ":"), value) << text;

    // The fraction is part of an hour: 7.05 is 7 hours and 3 minutes. Minutes are rounded and
    // carried, so 8.999 becomes 9:00, and 23.9999 passes midnight to 0:00.
    const std::pair<float, const char*> times[] = {{9.5f, "9:30"},   {7.05f, "7:03"}, {23.9999f, "0:00"},
                                                   {8.999f, "9:00"}, {NAN, "0:00"},   {kInfinity, "0:00"}};
    for (const auto& [hours, text] : times) EXPECT_EQ(U5::FloatToDayTime(hours), text);

    EXPECT_EQ(U5::GetWinPoints(4, 1), 20);
    EXPECT_EQ(U5::GetWinPoints(INT32_MIN, 5), 5);
    EXPECT_EQ(U5::GetWinPointsInDZ(500, 1), 150);
}

TEST(Rules, TheTwoColourPackingsDiffer) {
    // Alpha is in the top byte, then red, green and blue; 0.5 becomes 0x80. As a signed int this
    // is -32768, the value that the next line unpacks.
    EXPECT_EQ(U5::ColorToInt({1, 0.5f, 0, 1}), static_cast<int>(0xFFFF8000));
    EXPECT_EQ(ToColor32(U5::IntToColor(-32768)), (Color32{255, 128, 0, 255}));
    // Here blue and red change places: alpha, blue, green, red.
    EXPECT_EQ(QorUtils::ConvertColor32ToLong({255, 128, 0, 255}), 0xFF0080FF);
    EXPECT_EQ(U5::ColorToHex(ToColor32(U5::HexToColor("0a80FF10").value())), "0A80FF10");
    // Exactly eight hex digits are needed. The minus sign and the Cyrillic word, whose four
    // letters take eight bytes, have the right length and must still be refused.
    for (const char* bad : {"", "0A80FF", "0A80FFZZ", "-A80FF10", "цвет"}) EXPECT_FALSE(U5::HexToColor(bad)) << bad;
}

// The points of the road maps come from the game's data.
TEST_F(RulesTest, TablesKeepTheirOddKeys) {
    // "10" and "P10" are different keys with different ways, so the prefix must not be stripped.
    EXPECT_EQ(U5C::WayFromPoint("10"), "way5");
    EXPECT_EQ(U5C::WayFromPoint("P10"), "way1");
    EXPECT_EQ(U5C::GetPlantNumber("tree1"), 27);
    EXPECT_TRUE(U5::IsPlayStyleForMapAvialable("mrw", 3));
    // By the names that the rooms use, and by those of the table's own rows.
    for (const char* map : {"rs", "red_square"}) {
        EXPECT_TRUE(U5::IsPlayStyleForMapAvialable(map, 0)) << map;
        EXPECT_FALSE(U5::IsPlayStyleForMapAvialable(map, 1)) << map;
    }
    for (const char* map : {"polygon_online", "polygon"}) {
        EXPECT_TRUE(U5::IsPlayStyleForMapAvialable(map, 2)) << map;
        EXPECT_FALSE(U5::IsPlayStyleForMapAvialable(map, 0)) << map;
    }
    EXPECT_FALSE(U5::IsPlayStyleForMapAvialable("nowhere", 0));
    // An unknown map gives the Russian text even when "en" is asked for.
    EXPECT_EQ(U5::GetFullMapName("nowhere", "en"), "Информация не доступна");
}

TEST(ChatRules, FilterAbuseAndMarkUpButNoEverydayWord) {
    EXPECT_FALSE(U5::IsValidChatMessage("nice headlights"));
    EXPECT_FALSE(U5::IsValidChatMessage("ну ты и дебил"));
    EXPECT_TRUE(U5::IsValidChatMessage("команда барсука: хлеба на два рубля, колебания, учёба, застрахуй утварь"));
    // Runs of one character shrink to two, so "еее" becomes "ее" and "!!!!" becomes "!!"; the
    // capital Э does not count towards the run after it. A filtered word becomes one star. The
    // first two "size" are replaced and the third stays.
    EXPECT_EQ(U5::GetValidMessageFrom("Эээй, дееебил? Дебил!!!! size size size"), "Эээй, деебил? *!! * * size");
    // The word goes but the spaces on both sides of it stay, hence the double space.
    EXPECT_EQ(U5::MakeRoomnameValid("MY BODY ROOM, my body"), "MY  ROOM, my body");
    EXPECT_THAT(U5::filterWords, testing::Each(testing::Not("")));

    // Counts the letters found in just one of the words: в, е and ю.
    EXPECT_EQ(U5C::CountUniqueCharacters("привет", "приют"), 3);
    EXPECT_TRUE(U5C::isStupidMessage("ха ха ха ха ха ха ха ха"));
    EXPECT_FALSE(U5C::isStupidMessage("достопримечательность"));
    // ё and the underscore each become a zero byte. The length of 8 is given because a literal
    // would otherwise end at the first zero: 2 for Я, 1 for the space, 1, 3 for the heart, 1.
    EXPECT_EQ(QorUtils::FilterString("Я ё♥_"), std::string("Я \0♥\0", 8));
}

TEST(ChatRules, LimitNamesAndTheirTags) {
    // Fifteen visible characters pass whole with their tags, even at a limit of 10. Sixteen lose
    // the tags and gain two dots, even at a limit of 16.
    EXPECT_EQ(U5C::LimitWidth("<b>пятнадцать букв</b>", 10), "<b>пятнадцать букв</b>");
    EXPECT_EQ(U5C::LimitWidth("<b>шестнадцать букв</b>", 16), "шестнадцать букв..");
    // Taking out the inner "size" joins its sides into "Sized", so the removal must repeat until
    // nothing is left, in either case.
    EXPECT_EQ(U5C::RemoveSizeTag("OverSisizezed"), "Overd");

    // The first tag is held to 16 and the second is left alone. A unit is dropped, and a missing
    // or overflowing number becomes 16. Without a closing bracket after it the tag is untouched;
    // the bracket before it does not count.
    const std::pair<const char*, const char*> tags[] = {
        {"Я<size=40>б<size=40>", "Я<size=16>б<size=40>"},
        {"<SIZE=8px>", "<size=8>"},
        {"<size=>", "<size=16>"},
        {"<size=99999999999>", "<size=16>"},
        {"><size=40", "><size=40"},
    };
    for (const auto& [text, limited] : tags) EXPECT_EQ(U5C::HtmlTagFontSizeLimit(text), limited);
}

TEST(ChatRules, AnyBytesGiveValidText) {
    // Holds a lead byte without its follower, a byte that UTF-8 never uses, a zero, and a long s,
    // whose capital is a plain S.
    const std::string pieces[] = {"<", ">", "size=", "SIZE", "\xD0", "\xFF", "я", "ſ", "9", std::string(1, '\0')};
    Random random(5);
    for (int i = 0; i < 200; ++i) {
        std::string text;
        for (int count = random.Int(0, 20); count > 0; --count) text += random.Pick(pieces);
        const std::string shown = U5::GetValidMessageFrom(U5C::LimitWidth(U5C::HtmlTagFontSizeLimit(text), 16));
        // Decoding and encoding again gives back the same bytes only when the text was valid
        // UTF-8.
        EXPECT_EQ(EncodeUtf8(DecodeUtf8(shown)), shown);
        EXPECT_FALSE(Contains(ToUpper(U5C::RemoveSizeTag(text)), "SIZE"));
    }
}

}  // namespace
}  // namespace marvek
