/*
 * Builds rows of the garage's room list from its own template and checks their order, their
 * greying, what a tap does and how readable the chosen one is. Row fills an entry through
 * Initialize, which also has to put it in its place, as no test asks for sorting. Tests then
 * compare the order of the children, the labels and the hub's cant_connect flag, or measure
 * colours in a screenshot.
 */
#include "garage/rooms/room_entry.h"

#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_rect.h"
#include "garage/garage_test.h"
#include "garage/rooms/online_rooms.h"
#include "shell/utilities/game_tables.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

/// Rows of the real list of rooms, made from its template as the garage makes them.
class RoomEntryTest : public GarageTest {
protected:
    RoomEntryTest() {
        OpenGarage();
        rooms = Find<OnlineRooms>("garage");
    }

    // Makes one row under the list's content. Its name is built from its numbers, such as "8 of
    // 10", so that Order can identify rows by name alone.
    Ref<RoomEntry> Row(int players, int maxPlayers, int version = U5C::Version(), std::string password = "") {
        const Ref<Object> row = Instantiate(*rooms->roomTemplate, rooms->RoomListContent);
        row->SetActive(true);
        const auto entry = row->Get<RoomEntry>();
        entry->Initialize({.id = 1,
                           .address = "10.0.0.1",
                           .port = 7000 + players,
                           .players = players,
                           .maxPlayers = maxPlayers,
                           .map = 6,
                           .roomName = fmt::format("{} of {}", players, maxPlayers),
                           .password = std::move(password),
                           .version = version},
                          0);
        return entry;
    }

    // The order of the children is the order of the list, so it is read directly from the content
    // object.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const Ref<Object>& row : rooms->RoomListContent->Children())
            names.push_back(row->Get<RoomEntry>()->roomName);
        return names;
    }

    Ref<OnlineRooms> rooms;
};

TEST_F(RoomEntryTest, RowsSortByPlayersThenByRoomWhateverTheirOrder) {
    // The same three rooms are made in two orders and must end up alike: more players first, and
    // among equal players the larger room first, so "5 of 20" comes before "5 of 10".
    for (const auto& made : {std::vector<std::pair<int, int>>{{5, 10}, {5, 20}, {8, 10}},
                             std::vector<std::pair<int, int>>{{8, 10}, {5, 10}, {5, 20}}}) {
        for (const Ref<Object>& row : rooms->RoomListContent->Children()) DestroyNow(row);
        for (const auto& [players, size] : made) Row(players, size);
        EXPECT_EQ(Order(), (std::vector<std::string>{"8 of 10", "5 of 20", "5 of 10"}));
    }
    // With sorting off, 5 stays ahead of 8, the reverse of the sorted result.
    ProtectedStore().SetInt("sortRooms", 0);
    for (const Ref<Object>& row : rooms->RoomListContent->Children()) DestroyNow(row);
    for (const auto& [players, size] : {std::pair{5, 10}, std::pair{8, 10}}) Row(players, size);
    EXPECT_EQ(Order(), (std::vector<std::string>{"5 of 10", "8 of 10"})) << "unsorted, they stay as they were made";
}

TEST_F(RoomEntryTest, AFullRoomOrOneOfAnotherVersionIsGreyAndCannotBeChosen) {
    const Ref<RoomEntry> open = Row(3, 10, U5C::Version(), "pw");
    EXPECT_EQ(open->lblRoomPlayers->Text(), "3 / 10");
    EXPECT_EQ(open->lblRoomName->color.a, 1);
    // The lock shows because this row was given a password. The full room below has none, and its
    // lock is hidden.
    EXPECT_TRUE(open->locked->ActiveSelf());
    EXPECT_EQ(open->lbMap->Text(), U5::GetFullMapName("rs", "EN"));
    open->OnClick();
    EXPECT_FALSE(Hub().cant_connect);

    const Ref<RoomEntry> full = Row(10, 10);
    EXPECT_EQ(full->lblRoomName->color.a, RoomEntry::kGreyAlpha);
    EXPECT_FALSE(full->locked->ActiveSelf());
    full->OnClick();
    // Tapping the full room does not just fail to choose it: the open room, tapped before, is no
    // longer chosen either.
    EXPECT_FALSE(open->selected || full->selected);
    EXPECT_TRUE(Hub().cant_connect);

    // Only 1 of 10 places is taken, so the grey here comes from the version and not from the
    // number of players.
    const Ref<RoomEntry> old = Row(1, 10, U5C::Version() + 1);
    EXPECT_EQ(old->lblRoomName->color.a, RoomEntry::kGreyAlpha);
    EXPECT_THAT(old->lbVersion->Text(), testing::HasSubstr("Need update"));

    // A row of information: nothing greys, and a tap does nothing.
    const Ref<RoomEntry> info = Row(0, 0);
    // Players equal the maximum here too, but 0 of 0 does not count as a full room.
    EXPECT_EQ(info->lblRoomName->color.a, 1);
    // The open room is chosen again first, so that the tap on the information row has a choice it
    // could have disturbed.
    open->OnClick();
    info->OnClick();
    EXPECT_TRUE(open->selected);
}

/// White text on the chosen row reads as well as on the others, and the choice still shows.
TEST_F(RoomEntryTest, TheChosenRowKeepsItsTextReadable) {
    constexpr float kLeastContrast = 3;  ///< for large text
    Command("showservers");
    const Ref<RoomEntry> chosen = Row(3, 10), other = Row(1, 4);
    chosen->OnClick();
    // One frame is run so that the screenshot shows the row as chosen.
    game.Frame();
    const Bitmap shot = game.Shot();
    // Between the names and the players, where no text lies over the row.
    const auto backdrop = [&](const RoomEntry& row) {
        // Takes a single pixel at 60 percent of the width and half the height: a row 500 wide that
        // starts at 100 is sampled at 400.
        const Rect box = row.Get<UiRect>()->ScreenRect();
        const Color32 pixel =
            shot.Get(static_cast<int>(box.position.x + box.size.x * 0.6f), static_cast<int>(box.Center().y));
        // Relative luminance: the colour is made linear before the weights for red, green and blue
        // are applied, since they do not hold for sRGB values.
        return Dot(Vec3(ToLinear(ToColor(pixel))), Vec3(0.2126f, 0.7152f, 0.0722f));
    };
    const float white = Dot(Vec3(ToLinear(chosen->lblRoomName->color)), Vec3(0.2126f, 0.7152f, 0.0722f));
    ASSERT_TRUE(chosen->selected);
    for (const Ref<RoomEntry>& row : {chosen, other}) {
        // The contrast ratio of WCAG. For pure white text, with luminance 1, it is 1.05 /
        // (backdrop + 0.05), so a ratio above 3 needs a backdrop darker than 0.30.
        EXPECT_GT((white + 0.05f) / (backdrop(*row) + 0.05f), kLeastContrast) << row->roomName;
    }
    // Sets the opposite limit: the chosen row must be over a fifth brighter than the other, for
    // instance above 0.24 when the other is at 0.20.
    EXPECT_GT(backdrop(*chosen), backdrop(*other) * 1.2f) << "the chosen row stands out";
}

}  // namespace
}  // namespace marvek
