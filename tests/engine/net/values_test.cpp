/*
 * Checks how a set of synced values is written as bytes, read back, and when its change hooks run.
 * LampFields writes a plain Lamp, whole or as a mask with the marked fields, and LampValues reads
 * those bytes into its own copy. Hooked listens to that copy and records a line per hook call, so
 * the lines show the order of storing and calling. The setters, which mark dirty bits without any
 * bytes, are checked on the same pair.
 */
#include "engine/net/values.h"

#include <limits>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The defaults match what a fresh LampValues holds, so a field left out of the braces arrives as
// no change.
struct Lamp {
    int id = 0;
    std::string name;
    float level = 0;
    bool on = false;
};

using LampFields = NetSyncFields<&Lamp::id, &Lamp::name, &Lamp::level, &Lamp::on>;
using LampValues = NetSyncValues<LampFields>;

/// Hooks on every value that say what they saw, the other values included as they were at that moment.
struct Hooked {
    // The hooks capture this, so a Hooked must stay where it is and outlive the last call that can
    // run one. The on field has no hook, and its changes leave no line.
    explicit Hooked(LampValues& values) : values(values) {
        values.OnChange<&Lamp::id>([this](int old, int now) { Say(fmt::format("id {}>{}", old, now)); });
        values.OnChange<&Lamp::name>(
            [this](const std::string& old, const std::string& now) { Say(fmt::format("name {}>{}", old, now)); });
        values.OnChange<&Lamp::level>([this](float old, float now) { Say(fmt::format("level {}>{}", old, now)); });
    }

    void Say(std::string what) {
        lines.push_back(
            fmt::format("{} (name {}, level {})", what, values.Get<&Lamp::name>(), values.Get<&Lamp::level>()));
    }

    LampValues& values;
    std::vector<std::string> lines;
};

std::string Change(const Lamp& lamp, std::uint64_t mask) {
    std::string bytes;
    NetWriter writer(bytes);
    LampFields::WriteChanges(writer, lamp, mask);
    return bytes;
}

TEST(NetSyncValues, DirtyBitsFollowTheFieldOrderAndTheInitialStateHasNoMask) {
    static_assert(LampFields::Bit<&Lamp::id>() == 1 && LampFields::Bit<&Lamp::on>() == 8);
    const Lamp lamp{.id = -1, .name = "a", .level = 1, .on = true};
    std::string bytes;
    NetWriter writer(bytes);
    LampFields::WriteInitial(writer, lamp);
    // The explicit length keeps the zero bytes, and the literal is split so that the letter is not
    // taken for another hex digit of the escape before it. Id, length, letter, float and bool make
    // 1 + 2 + 1 + 4 + 1 = 9 bytes.
    EXPECT_EQ(bytes, std::string("\x01\x02\x00"
                                 "a\x00\x00\x80\x3f\x01",
                                 9));
    // Mask 0b1010 marks name (2) and on (8), so just those two follow the mask byte.
    EXPECT_EQ(Change(lamp, 0b1010), std::string("\x0a\x02\x00"
                                                "a\x01",
                                                5));
    EXPECT_EQ(Change(lamp, 0), std::string(1, '\0'));
}

TEST(NetSyncValues, HooksRunInBitOrderWhileReadingSoALaterValueOfTheMessageIsStillOld) {
    LampValues lamp;
    Hooked hooked(lamp);
    const std::string bytes = Change({.id = 0, .name = "b", .level = 2}, 0b111);
    NetReader reader(bytes);
    EXPECT_EQ(lamp.ReadChanges(reader, {}), 0b111u);
    // The id did not change: no hook.
    EXPECT_THAT(hooked.lines, ElementsAre("name >b (name b, level 0)", "level 0>2 (name b, level 2)"));
}

TEST(NetSyncValues, DeferredHooksWaitUntilEveryValueIsStoredAndThenRunInBitOrder) {
    LampValues lamp;
    Hooked hooked(lamp);
    std::string bytes;
    NetWriter writer(bytes);
    LampFields::WriteInitial(writer, {.id = 4, .name = "b", .level = 2});
    NetReader reader(bytes);
    lamp.ReadInitial(reader, {.deferHooks = true});
    EXPECT_THAT(hooked.lines, IsEmpty());
    lamp.RunQueuedHooks();
    EXPECT_THAT(hooked.lines,
                ElementsAre("id 0>4 (name b, level 2)", "name >b (name b, level 2)", "level 0>2 (name b, level 2)"));
    hooked.lines.clear();
    // The first run emptied the queue, so the second has nothing to call.
    lamp.RunQueuedHooks();
    EXPECT_THAT(hooked.lines, IsEmpty());
}

TEST(NetSyncValues, EveryValueRunsTheHooksOfValuesThatDidNotChange) {
    LampValues lamp;
    Hooked hooked(lamp);
    std::string bytes;
    NetWriter writer(bytes);
    LampFields::WriteInitial(writer, {});
    NetReader reader(bytes);
    lamp.ReadInitial(reader, {.everyValue = true});
    EXPECT_THAT(hooked.lines,
                ElementsAre("id 0>0 (name , level 0)", "name > (name , level 0)", "level 0>0 (name , level 0)"));
}

TEST(NetSyncValues, SettersCompareBeforeTheyMarkAndRunHooksOnlyWhereTheyAreToldTo) {
    LampValues lamp;
    Hooked hooked(lamp);
    // This equals the stored 0, so no bit is set.
    lamp.Set<&Lamp::level>(0);
    EXPECT_EQ(lamp.Dirty(), 0u);
    lamp.Set<&Lamp::level>(3);
    lamp.Set<&Lamp::on>(true);
    EXPECT_EQ(lamp.Dirty(), 0b1100u);
    EXPECT_THAT(hooked.lines, IsEmpty());

    // A host's: the setter runs the hook, and a hook that sets its own value does not run itself again, while one it
    // sets of another value runs that one's hook.
    lamp.SetHooksOnSet(true);
    // This takes the place of Hooked's own id hook, so no line with id 0>7 follows. Setting 7
    // stores it and notes it, stores 8 without a second call, then stores the name 7 and runs the
    // name hook.
    lamp.OnChange<&Lamp::id>([&](int, int now) {
        hooked.Say(fmt::format("id {}", now));
        lamp.Set<&Lamp::id>(now + 1);
        lamp.Set<&Lamp::name>(std::to_string(now));
    });
    lamp.Set<&Lamp::id>(7);
    EXPECT_THAT(hooked.lines, ElementsAre("id 7 (name , level 3)", "name >7 (name 7, level 3)"));
    EXPECT_EQ(lamp.Get<&Lamp::id>(), 8);
    EXPECT_EQ(lamp.Dirty(), 0b1111u);
}

TEST(NetSyncValues, ANonFiniteValueIsSkippedAndTheRestOfTheChangeStillReads) {
    LampValues lamp;
    Hooked hooked(lamp);
    const std::string bytes =
        Change({.id = 1, .name = "c", .level = std::numeric_limits<float>::infinity(), .on = true}, 0b1111);
    NetReader reader(bytes);
    // Even with everyValue the skipped level runs no hook. Its four bytes are still consumed, or
    // the on field after it would be read from the wrong place.
    lamp.ReadChanges(reader, {.everyValue = true});
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(lamp.Get<&Lamp::level>(), 0);
    EXPECT_TRUE(lamp.Get<&Lamp::on>());
    EXPECT_THAT(hooked.lines, ElementsAre("id 0>1 (name , level 0)", "name >c (name c, level 0)"));
}

TEST(NetSyncValues, BytesThatEndEarlyOrMarkAnUnknownValueDoNotRead) {
    LampValues lamp;
    // In turn: a bit that belongs to none of the four fields, a name whose length field 5 claims
    // four bytes where two follow, and no mask at all.
    for (const std::string& bytes : {std::string("\x10", 1),
                                     std::string("\x02\x05\x00"
                                                 "ab",
                                                 5),
                                     std::string()}) {
        NetReader reader(bytes);
        EXPECT_THROW(lamp.ReadChanges(reader, {}), NetReadError);
    }
}

}  // namespace
}  // namespace marvek
