/*
 * Checks UTF-8 text handling, strict number parsing, number formatting, JSON and the log. Text is
 * counted in characters rather than bytes, and malformed bytes are replaced, refused or passed on
 * depending on the function. The log tests read their output back through a LogCapture that lives
 * as long as the messages being checked.
 */
#include "engine/core/text.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "support/game_test.h"

namespace marvek {
namespace {

TEST(Text, GoesByCharactersAndToleratesBadBytes) {
    EXPECT_EQ(CharCount("Привет, Ёж"), 10);
    EXPECT_EQ(ToUpper("ёжик fox"), "ЁЖИК FOX");
    EXPECT_EQ(Substring("Привет", 2, 3), "иве");
    EXPECT_EQ(Substring("Привет", 4, 100), "ет");
    // Positions are in characters: the second word starts at 4, though at byte 6, as each Cyrillic
    // letter takes two bytes.
    EXPECT_EQ(IndexOf("да, да", "да", 1), 4);
    // Each bad byte becomes one replacement character: FF never occurs in UTF-8, and D0 lacks the
    // byte that should follow it.
    EXPECT_EQ(ToLower("A\xFF\xD0"), "a\uFFFD\uFFFD");
    EXPECT_THAT(Split(",a,", ','), testing::ElementsAre("", "a", ""));
    // Separators are taken from the left, so of four ampersands the first three split and the
    // fourth stays with the b.
    EXPECT_THAT(Split("&&&a&&&&b", std::string_view("&&&")), testing::ElementsAre("", "a", "&b"));
    EXPECT_THAT(Split("a|,", std::string_view("|,|")), testing::ElementsAre("a|,"));
}

TEST(Text, TellsWellFormedUtf8FromBadBytes) {
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_TRUE(IsUtf8("Привет, 😀"));
    // In order: a cut-off character, a stray continuation byte, an overlong form, a surrogate, a
    // code point above U+10FFFF and a byte UTF-8 never uses. The literal is broken before the b
    // because a hex escape would otherwise take it in as another digit.
    for (const std::string_view bad : {"\xD0",
                                       "a\x80"
                                       "b",
                                       "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_FALSE(IsUtf8(bad)) << EscapeControls(bad);
}

TEST(Numbers, AreParsedStrictly) {
    EXPECT_EQ(ParseInt(" +42 "), 42);
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150);
    for (const char* text : {"", "4x", "1.0", "2147483648", "+-1", "0x10", "1 2"}) EXPECT_FALSE(ParseInt(text)) << text;
    for (const char* text : {"1,5", "nan", "inf", "1e99", "."}) EXPECT_FALSE(ParseFloat(text)) << text;
}

TEST(Numbers, AreFormattedByPattern) {
    // The float nearest 9.995 lies slightly below it, so rounding its exact binary value would
    // give 9.99 rather than 10.00. A half goes away from zero here, 0.5 to 1, unlike in
    // RoundToInt, and a negative number that rounds to zero loses its sign.
    const std::tuple<float, const char*, const char*> cases[] = {
        {0.5f, "F2", "0.50"},    {0.5f, ".00", ".50"},        {0.5f, "0.", "1"},       {0.5f, "00.00", "00.50"},
        {9.995f, "F2", "10.00"}, {123.4f, "00.00", "123.40"}, {-0.001f, "F2", "0.00"}, {-2.345f, ".00", "-2.35"},
        {0, "0.", "0"},          {NAN, "F2", "NaN"},
    };
    for (const auto& [value, pattern, text] : cases) EXPECT_EQ(FormatNumber(value, pattern), text);
    EXPECT_EQ(FormatFloat(452 / 100.0f), "4.52");
    EXPECT_EQ(FormatFloat(100000), "100000");
}

TEST(Json, KeepsOrderAndExactNumbers) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it comes back intact only if
    // integers are not kept as doubles.
    const std::string text = R"({"z":9007199254740993,"a":[0.1,-3,true,null,"я\n"],"m":{}})";
    EXPECT_EQ(Json::Parse(text, "file").Dump(), text);
    EXPECT_EQ(Json(0.1f).Dump(), "0.1");
    EXPECT_EQ(Json::Array({NAN, "\xFF"}).Dump(), "[null,\"\uFFFD\"]");
    EXPECT_FALSE(Json::TryParse(std::string(10000, '[')));
}

/// `{"k0":0,"k1":1,...}` with `count` keys, and then `tail`.
std::string ObjectOfKeys(int count, std::string_view tail = "") {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += fmt::format("{}\"k{}\":{}", i ? "," : "", i, i);
    return text.append(tail).append("}");
}

// A reader that compares each key with all before it takes minutes over these.
TEST(Json, AnObjectOfManyKeysIsReadAndMergedInOnePass) {
    constexpr int kKeys = 300000;
    Json read = Json::Parse(ObjectOfKeys(kKeys), "many.json");
    EXPECT_EQ(read.Members().size(), kKeys);
    try {
        Json::Parse(ObjectOfKeys(kKeys, ",\n\"k7\":0"), "many.json");
        ADD_FAILURE() << "a repeated key is taken";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "many.json:2: \"k7\" is given twice");
    }

    // Half of these are there already.
    Json::MemberList over;
    // The numbers run from 150000 to 449999: those below 300000 replace existing k keys with
    // negative values, and the rest are new x keys. That makes 450000 members, with the new ones
    // added at the end in order.
    for (int i = kKeys / 2; i < kKeys * 3 / 2; ++i) over.push_back({fmt::format("{}{}", i < kKeys ? 'k' : 'x', i), -i});
    read.Merge(Json::Object(std::move(over)));
    ASSERT_EQ(read.Members().size(), kKeys * 3 / 2);
    EXPECT_EQ(read.At("k1").AsInt(), 1);
    EXPECT_EQ(read.At(fmt::format("k{}", kKeys - 1)).AsInt(), 1 - kKeys);
    EXPECT_EQ(read.Members().back().key, fmt::format("x{}", kKeys * 3 / 2 - 1));
}

TEST(Json, TextFromOutsideIsBoundedInLengthAndDepth) {
    // The two quotes count towards the limit, so this text is exactly as long as allowed. One more
    // space is refused unless the caller passes a larger limit.
    const std::string longest = fmt::format("\"{}\"", std::string(Json::kMaxTextBytes - 2, 'x'));
    EXPECT_TRUE(Json::TryParse(longest));
    EXPECT_FALSE(Json::TryParse(longest + " "));
    EXPECT_TRUE(Json::TryParse(longest + " ", longest.size() + 1));
    EXPECT_TRUE(Json::TryParse(std::string(128, '[') + std::string(128, ']')));
    EXPECT_FALSE(Json::TryParse(std::string(129, '[') + std::string(129, ']')));
}

TEST(Log, ControlCharactersAreWrittenOutAndEachLineStaysOne) {
    const std::pair<std::string, std::string> cases[] = {
        {"Жигули\n12:00:00.000 E forged", "Жигули\\n12:00:00.000 E forged"},
        {std::string("a\0b\tc\rd", 7), "a\\x00b\\tc\\rd"},
        {"\x1b[2Jgone\x7f", "\\x1b[2Jgone\\x7f"},
        {"next\u0085line\u009b", "next\\u0085line\\u009b"},
        {"\xc2", "\xc2"},
    };
    for (const auto& [text, written] : cases) {
        const LogCapture log;
        testing::internal::CaptureStderr();
        LogError("{}", text);
        const std::string standardError = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.Text(), written + "\n");
        // Standard error puts something before the message, so only the end of the line is
        // compared.
        EXPECT_THAT(standardError, testing::EndsWith(" " + written + "\n"));
    }
}

TEST(Log, AWarningOnceIsWrittenOnceUntilCleared) {
    const LogCapture log;
    WarningOnce warnings;
    // The finished text decides what counts as a repeat, not the pattern: fir and bush share a
    // pattern and each is written once.
    for (int texel = 0; texel < 3; ++texel) warnings.Warn("no {} to plant", "fir");
    warnings.Warn("no {} to plant", "bush");
    EXPECT_EQ(log.Text(), "no fir to plant\nno bush to plant\n");
    warnings.Clear();
    warnings.Warn("no {} to plant", "fir");
    EXPECT_EQ(log.Text(), "no fir to plant\nno bush to plant\nno fir to plant\n");
}

}  // namespace
}  // namespace marvek
