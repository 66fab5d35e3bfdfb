#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace marvek {

class QorServer;
class UserRecord;

enum class MuserStatus : int {
    muDefault = 0,
    muLoaded = 1,
    muLoading = 2,
    muFailedToLoad = 3,
};

/// The web account that the player is logged into: its credentials, kept in the protected store between runs, and
/// what the service says of it. A reply that arrives after the record is gone is dropped.
class Muser : public Tracked {
public:
    int id = 0;  ///< 0 while not logged in, or when the service refused the credentials
    int has_image = 0;
    int status = 0;  ///< staff level; 0 for a player
    int banned = 0;
    int respect = 0;
    int oss = 0;
    std::string username;
    /// In the clear only here and in the protected store, which encrypts it on disk: it is never logged.
    std::string password;
    MuserStatus loadStatus = MuserStatus::muDefault;
    Ref<QorServer> server;

    explicit Muser(Ref<QorServer> server);

    void LoadLoginDataFromDevice();
    void SaveLoginDataToDevice() const;

    /// With no user name nothing is asked and `finish` never runs. A failed request loads an account of zeros; the
    /// server's `muser_failed` then tells it from refused credentials.
    void GetInfo(std::function<void()> finish = {});
    void ShowToUserRecord(UserRecord& record) const;
    void Unlogin();

    /// Logged in: loaded, with an id the service gave.
    bool LoggedIn() const { return loadStatus == MuserStatus::muLoaded && id > 0; }

private:
    void SetAccount(int newId, int newHasImage, int newStatus, int newBanned, int newRespect, int newOss);
};

/// A scene's login hook, which does nothing.
class QorLogin : public Component {
public:
    void OnStart() override {}
    void OnFrame() override {}
    void CheckLogin() {}
    void ExitScene(const std::string& scene) { static_cast<void>(scene); }
};

/// A scene's result hook, which does nothing.
class SetResultOrView : public Component {
public:
    void OnStart() override {}
    void OnFrame() override {}
};

}  // namespace marvek
