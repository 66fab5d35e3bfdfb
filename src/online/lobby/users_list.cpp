/*
 * Runs the room's player panel and the cards in it. The panel hides by moving sideways and stays
 * active. The list makes a card from a template for each added player and keeps the card's record
 * and the player's car under the same id, so adding, deleting and clearing must change both maps
 * together.
 */
#include "online/lobby/users_list.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "shell/utilities/u5.h"
#include "webservice/cards/user_record.h"

namespace marvek {

void RoomPlayersList::Activate() {
    const Ref<Object> panel = Owner().FindChild("Background");
    background = panel ? panel->Get<UiImage>() : nullptr;
    if (U5::GetOption("hideList", 1)) HideMe();
    PlayersGrid = Owner().FindChild("Background/Scroll View/Viewport/RoomPlayersGrid");
}

void RoomPlayersList::HideMe() {
    LogInfo("HidePList");
    hidden = true;
    // Only x changes, so the panel keeps its height on the canvas and ShowMe can bring it back
    // with x 0.
    if (const auto rect = Get<UiRect>()) rect->SetAnchoredPosition({kHiddenX, rect->AnchoredPosition().y});
}

void RoomPlayersList::ShowMe() {
    hidden = false;
    if (const auto rect = Get<UiRect>()) rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
}

void UsersList::CheckRoomPlayersGrid() {
    if (!PlayersList) PlayersList = Find("RoomPlayersGrid");
}

void UsersList::AddUser(int id, Ref<Object> userObj) {
    CheckRoomPlayersGrid();
    // Without a template or a grid nothing is stored either, so GetUserObject finds no car for
    // this id.
    if (!recordTemplate || !PlayersList) return;
    const Ref<Object> card = Instantiate(*recordTemplate, PlayersList);
    card->SetName(fmt::format("roomplayer_{}", id));
    // The copy is switched on explicitly, so the template itself can stay inactive.
    card->SetActive(true);
    const auto record = card->Get<UserRecord>();
    if (record) {
        record->limitWidth = true;
        record->InvokeLoadRecord(id);
        record->RoomProgress = 0;
    }
    // The record may be empty here, when the template carries no UserRecord; users of the map have
    // to check it.
    users[id] = record;
    userObjs[id] = std::move(userObj);
    Ui::UpdateLayouts();
    CheckRoomPlayersGrid();
}

Ref<Object> UsersList::GetUserObject(int id) const {
    const auto found = userObjs.find(id);
    return found == userObjs.end() ? nullptr : found->second;
}

void UsersList::DeleteUser(int id) {
    if (PlayersList) {
        // Searches the cards themselves rather than the map, so every card with this id goes, even
        // if the map holds just the latest.
        for (const Ref<Object>& card : PlayersList->Children()) {
            const auto record = card->Get<UserRecord>();
            if (record && record->userid == id) DestroyNow(card);
        }
    }
    users.erase(id);
    userObjs.erase(id);
}

void UsersList::Clear() {
    if (PlayersList) {
        // Empties the grid completely, including children that AddUser did not make.
        for (const Ref<Object>& card : PlayersList->Children()) DestroyNow(card);
    }
    users.clear();
    userObjs.clear();
}

COMPONENT(RoomPlayersList) {
    FIELDS(PlayersGrid, hidden, background);
    METHODS(Activate, HideMe, ShowMe);
}

COMPONENT(UsersList) {
    FIELDS(recordTemplate, PlayersList);
}

}  // namespace marvek
