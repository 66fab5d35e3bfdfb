/*
 * Fills one row of the room list from a ListedRoom, ranks it among its siblings and turns a tap
 * into a chosen room. Initialize stores the room in the fields first, since greying, sorting and
 * the choice of panels all read player_count, max_players and cant_be_selected from there. A tap
 * deselects every row of the list before it selects its own, and Select then passes the stored
 * address, port and password to the network manager's RoomDirectory and sets the state of the
 * connect button in OnlineRooms.
 */
#include "garage/rooms/room_entry.h"

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/button.h"
#include "garage/rooms/online_rooms.h"
#include "shell/language/lang_label.h"
#include "shell/utilities/color_codes.h"
#include "shell/utilities/game_tables.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr std::string_view kInfoPanel = "pnInfo";

void SetColor(const Ref<Graphic>& graphic, const Color& color) {
    if (graphic) graphic->color = color;
}

void SetColor(const Ref<Label>& label, const Color& color) {
    if (label) label->color = color;
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// 305 reads as 3.05.
std::string VersionText(int version) {
    // The sign is written apart because integer division would lose it: -5 / 100 is 0, yet -5 has
    // to read as -0.05.
    return fmt::format("{}{}.{:02}", version < 0 ? "-" : "", std::abs(version) / 100, std::abs(version) % 100);
}

// Looked up anew at each call and empty when there is no such object, so callers test the result.
Ref<OnlineRooms> Rooms() {
    return Find<OnlineRooms>("garage");
}

}  // namespace

void RoomEntry::OnCreate() {
    btnConnectRoom = Get<Button>();
    if (btnConnectRoom) btnConnectRoom->onClick.Add(*this, [this] { OnClick(); });
}

void RoomEntry::Initialize(const ListedRoom& room, int vipLevel) {
    roomName = room.roomName;
    max_players = static_cast<std::uint8_t>(room.maxPlayers);
    player_count = static_cast<std::uint8_t>(room.players);
    vip = vipLevel;
    address = room.address;
    port = room.port;
    SetText(lblRoomName, roomName);
    SetText(lblRoomName2, roomName);
    const std::string language = StoredLanguage();
    SetText(lblRoomPlayers, fmt::format("{} / {}", player_count, max_players));

    const auto rooms = Rooms();
    // Without OnlineRooms or without maps the name is empty, and then no material is looked for
    // below.
    mapname = rooms ? rooms->MapName(room.map) : std::string();
    SetText(lbMap, U5::GetFullMapName(mapname, language));
    const std::string icon = "GUI/Maps/" + mapname;
    // The map's icon is a material, as the room's map shows it elsewhere; the row shows its picture.
    const Asset<Material> material = mapname.empty() ? nullptr : TryLoad<Material>(icon);
    const Asset<Texture> picture = material ? material->MainTexture() : nullptr;
    if (!picture) LogInfo("cant load material:{}", icon);
    if (iconMap) {
        iconMap->texture = picture;
        // Without a picture the place stays empty rather than a plain square.
        iconMap->SetEnabled(picture != nullptr);
    }

    if (locked) locked->SetActive(!room.password.empty());
    pass = room.password;
    // Any difference in version bars the room, whether it is newer or older. A room at 8 / 8 is
    // barred too, while one at 7 / 8 stays open.
    cant_be_selected = room.version != U5C::Version() || player_count == max_players;
    SetText(lbVersion, room.version == U5C::Version() ? VersionText(room.version)
                                                      : U5::LangStr("<color=#ff8000>Need update to play here </color>",
                                                                    "<color=#ff8000>Необходимо обновление чтобы играть "
                                                                    "здесь </color>") +
                                                            VersionText(room.version));
    SetGrayElements();
    if (imgVip) U5::SetImageFromStatus(*imgVip, vip);
    if (U5::GetOption("sortRooms", 1)) MoveMeBySorting();
    ShowSelState();
    CheckIsInfoMode();
}

void RoomEntry::SetGrayElements() {
    // A row of information at 0 / 0 also counts as full above, so max_players is tested here to
    // keep it from being greyed.
    const Color shade{1, 1, 1, max_players != 0 && cant_be_selected ? kGreyAlpha : 1};
    SetColor(Ref<Graphic>(iconMap.Pointer()), shade);
    SetColor(iconLock, shade);
    for (const Ref<Label>& label : {lblRoomName, lblRoomName2, lblRoomPlayers, lbMap}) SetColor(label, shade);
}

void RoomEntry::ShowSelState() {
    SetColor(background, selected ? kSelectedColor : kNotSelectedColor);
}

// Leaves a room without its information panel, and a row of information with nothing but that
// panel. Panels are only switched off here, so the ones to be seen must already be active.
void RoomEntry::CheckIsInfoMode() {
    for (const Ref<Object>& panel : allPanels) {
        if (!panel) continue;
        const bool info = panel->Name() == kInfoPanel;
        if (max_players != 0 ? info : !info) panel->SetActive(false);
    }
}

// Fuller rooms go first, and among equally full ones the larger: 5 / 8 goes before 3 / 16, but
// after 5 / 16.
int RoomEntry::CompareWith(const RoomEntry& re) const {
    if (player_count != re.player_count) return player_count > re.player_count ? -1 : 1;
    if (max_players != re.max_players) return max_players > re.max_players ? -1 : 1;
    return 0;
}

// One step of an insertion sort, which expects the other rows to be in order already. The row goes
// to the front, then to the index of the last row that outranks it; that row slides down by one,
// so this one lands right behind it. With 4 players among 9, 6 and 2 the order is 4, 9, 6, 2 at
// first, the target is 2, and the result is 9, 6, 4, 2. Among equals the newcomer goes first.
void RoomEntry::MoveMeBySorting() {
    const Ref<Object> parent = Owner().Parent();
    if (!parent || parent->ChildCount() < 2) return;
    Owner().SetSiblingIndex(0);
    int target = 0;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        const auto other = parent->Child(i).Get<RoomEntry>();
        if (other && CompareWith(*other) == 1) target = i;
    }
    Owner().SetSiblingIndex(target);
}

void RoomEntry::OnClick() {
    if (max_players == 0) return;
    if (const Ref<Object> parent = Owner().Parent()) {
        for (const Ref<Object>& row : parent->Children()) {
            if (const auto entry = row->Get<RoomEntry>()) entry->Select(false);
        }
    }
    // Has to come last: each Select(false) above greys the connect button, and only this call can
    // free it again.
    Select(true);
}

// A row that may not be joined stays unselected even when asked, and the button is greyed. The
// directory hears only of a new choice, not of a deselection.
void RoomEntry::Select(bool sel) {
    selected = sel && !cant_be_selected;
    if (selected) {
        if (const auto directory = FindRole<RoomDirectory>("MarvekNetworkManager")) {
            directory->SelectRoom({address, static_cast<std::uint16_t>(port),
                                   lblRoomName ? lblRoomName->Text() : roomName, pass, mapname});
        }
    }
    ShowSelState();
    if (const auto rooms = Rooms()) rooms->GrayButton(!selected);
}

// btnConnectRoom is not listed, as OnCreate takes it from the row's own object.
COMPONENT(RoomEntry) {
    FIELDS(selected, address, port, lblRoomName, lblRoomName2, lblRoomPlayers, lbMap, lbVersion, locked, iconMap,
           background, pass, mapname, imgVip, iconLock, vip, player_count, max_players, roomName, cant_be_selected,
           allPanels);
    METHODS(OnClick);
}

}  // namespace marvek
