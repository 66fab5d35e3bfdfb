/*
 * Checks how the service's plain-text replies are read: integers, separated lists, records of
 * fields and the reply to a new account. The readers are called directly on literal strings, so no
 * scene or server is involved. Bad input shows as an empty optional or list.
 */
#include "webservice/service/replies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(ServiceRepliesTest, AnIntegerTakesOuterSpaceAndASignAndFits32Bits) {
    for (const auto& [reply, number] : {std::pair{"7", 7}, {" -12\n", -12}, {"+3", 3}, {"2147483647", 2147483647}}) {
        EXPECT_EQ(ServiceReplies::Integer(reply), number) << reply;
    }
    // Each of these is refused whole instead of being read up to its first bad character. The two
    // long numbers lie one past either end of the 32-bit range.
    for (const char* reply : {"", " ", "1 2", "0x10", "1e3", "3.0", "2147483648", "-2147483649", "+-1", "1,"}) {
        EXPECT_EQ(ServiceReplies::Integer(reply), std::nullopt) << reply;
    }
}

TEST(ServiceRepliesTest, ListsKeepTheirEmptyItemsButAnIdListIsTrimmed) {
    EXPECT_THAT(ServiceReplies::CommaList(",a,"), ElementsAre("", "a", ""));
    // The separator is |,| as a unit, so the lone bar after x belongs to the item.
    EXPECT_THAT(ServiceReplies::TripleList("1|,||,|x|"), ElementsAre("1", "", "x|"));
    // Trimming comes before splitting: "3,5," remains, and its last comma still yields an empty
    // item.
    EXPECT_THAT(ServiceReplies::IdList(" 3,5,\n"), ElementsAre("3", "5", ""));
    EXPECT_THAT(ServiceReplies::IdList(" \n"), IsEmpty());
}

TEST(ServiceRepliesTest, RecordsDropEmptyOnesAndSplitTheirFields) {
    // Six ampersands are two record separators with an empty record between them, which is
    // dropped.
    EXPECT_THAT(ServiceReplies::Records("1|||Вася|||120|||0|||15&&&&&&2|||b&&&"),
                ElementsAre(ElementsAre("1", "Вася", "120", "0", "15"), ElementsAre("2", "b")));
    EXPECT_THAT(ServiceReplies::Records(""), IsEmpty());
    EXPECT_THAT(ServiceReplies::Records("&&"), ElementsAre(ElementsAre("&&")));
}

TEST(ServiceRepliesTest, ANewAccountReadsAsFarAsItGoes) {
    const ServiceReplies::NewAccount whole = ServiceReplies::ReadNewAccount("M_User9,pw,9,extra");
    EXPECT_EQ(whole.name, "M_User9");
    EXPECT_EQ(whole.password, "pw");
    EXPECT_EQ(whole.id, 9);
    const ServiceReplies::NewAccount badId = ServiceReplies::ReadNewAccount("a,b,9x");
    EXPECT_EQ(badId.password, "b");
    EXPECT_EQ(badId.id, std::nullopt);
    const ServiceReplies::NewAccount nameOnly = ServiceReplies::ReadNewAccount("a");
    EXPECT_EQ(nameOnly.name, "a");
    EXPECT_EQ(nameOnly.password, std::nullopt);
}

}  // namespace
}  // namespace marvek
