/*
 * Registers an account with the service, stores its name and password locally, then asks the
 * service for the same account to learn its id.
 */
#include "service_account.h"

#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "webservice/service/qor_server.h"

namespace marvek {

int MakeStoredAccount(const std::string& name, const std::string& password, const std::function<void()>& settle) {
    Find<QorServer>("WebService")->AddUser(name, password);
    settle();
    ProtectedStore().SetString("username", name);
    ProtectedStore().SetString("password", password);
    int id = 0;
    // The callback writes to a local, so it must have run by the time settle returns.
    Find<QorServer>("WebService")->GetMUser(name, password, [&](int read, int, int, int, int, int) { id = read; });
    settle();
    return id;
}

}  // namespace marvek
