/*
 * Moves one account's credentials between memory and the protected store, and fills the account's
 * numbers from the service. GetInfo sends the user name and password held at that moment, so they
 * must be loaded or set first. Within these methods the numbers change through SetAccount alone,
 * for a reply as for Unlogin.
 */
#include "webservice/account/muser.h"

#include "engine/core/log.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "webservice/cards/user_record.h"
#include "webservice/service/qor_server.h"

namespace marvek {
namespace {

constexpr std::string_view kUsernameKey = "username";
constexpr std::string_view kPasswordKey = "password";

}  // namespace

Muser::Muser(Ref<QorServer> server) : server(std::move(server)) {}

void Muser::LoadLoginDataFromDevice() {
    username = ProtectedStore().GetString(kUsernameKey);
    password = ProtectedStore().GetString(kPasswordKey);
}

void Muser::SaveLoginDataToDevice() const {
    ProtectedStore().SetString(kUsernameKey, username);
    ProtectedStore().SetString(kPasswordKey, password);
}

void Muser::GetInfo(std::function<void()> finish) {
    LogInfo("getinfo");
    if (username.empty() || !server) return;
    // Both callbacks hold this reference and test it, because the request can outlast the record;
    // `finish` is then dropped too.
    const Ref<Muser> self(this);
    server->GetMUser(
        username, password,
        [self](int newId, int newHasImage, int newStatus, int newBanned, int newRespect, int newOss) {
            if (self) self->SetAccount(newId, newHasImage, newStatus, newBanned, newRespect, newOss);
        },
        [self, finish = std::move(finish)] {
            if (self && finish) finish();
        });
}

void Muser::SetAccount(int newId, int newHasImage, int newStatus, int newBanned, int newRespect, int newOss) {
    id = newId;
    has_image = newHasImage;
    status = newStatus;
    banned = newBanned;
    respect = newRespect;
    oss = newOss;
    loadStatus = MuserStatus::muLoaded;
}

void Muser::ShowToUserRecord(UserRecord& record) const {
    record.SetFromMUser(id, has_image, status, banned, respect, username);
}

// SetAccount marks the record as loaded, so muDefault has to be set after it. Saving the emptied
// strings overwrites the stored credentials, so the next load finds none.
void Muser::Unlogin() {
    SetAccount(0, 0, 0, 0, 0, 0);
    loadStatus = MuserStatus::muDefault;
    username.clear();
    password.clear();
    SaveLoginDataToDevice();
}

COMPONENT(QorLogin) {
    METHODS(CheckLogin, ExitScene);
}

COMPONENT(SetResultOrView) {}

}  // namespace marvek
