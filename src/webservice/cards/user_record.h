#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace marvek {

class Graphic;
class Label;
class Outline;
class Texture;
class UiPicture;

/// A tag over a player in a room that shows the account of a card linked to it.
class AvatarTag {
public:
    virtual void UpdateAvatar() = 0;

protected:
    ~AvatarTag() = default;
};

/// The garage's respect labels, on the object "garage".
class RespectBoard {
public:
    virtual void ShowRespectAtGarage() = 0;

protected:
    ~RespectBoard() = default;
};

/// One account of the web service, as a card: name, picture, a halo and a mark in the colour of the user's status,
/// and a staff label. It asks the service itself, by name or by id, and then downloads the picture.
class UserRecord : public Component {
public:
    enum class UserRecordMode : int {
        Loaded = 0,
        Stopped = 1,
        LoadingInfo = 2,
        GettingPicture = 3,  ///< the picture step runs in the next frame
        LoadingPictureById = 4,
        LoadingError = 5,  ///< the name shows the error word
        ShowForBan = 6,    ///< the flicker image blinks while selected
    };
    using Action = std::function<void()>;

    std::string userImageURL;
    std::string userInfoURL;
    std::string updateUserStatus;
    std::string username;
    UserRecordMode mode = UserRecordMode::Loaded;
    int user_image_id = 0;  ///< 0: no picture
    std::vector<Ref<Label>> txtUsername;
    Ref<UiPicture> imgUser;
    Ref<UiPicture> imgHalo;
    Ref<Graphic> imgStatus;
    int banned = 0;
    int userid = 0;
    bool custom_load = false;  ///< when false the card loads by name when it first becomes active
    int respect = 0;
    bool RefreshGarageRespect = false;
    std::string error_name;
    Asset<Texture> tex;
    Ref<Label> userInfoTeam;
    float RoomProgress = 0;  ///< the sort key of a room's rows
    int user_status = 0;     ///< above 0: staff
    Ref<Outline> outline;
    Ref<AvatarTag> autoUpdateAvatar;
    Ref<AvatarTag> autoUpdateAvatar3D;
    bool selected = false;
    float last_flicker_time = 0;  ///< s
    bool flickering = false;
    Ref<Graphic> flickerImage;
    bool offlinemode = false;  ///< set by the offline loads: no delayed load by id follows
    bool limitWidth = false;   ///< a name loaded by id is cut to 16 visible characters

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void LoadRecord(int id);
    void LoadRecord(const std::string& name, Action doOk, Action doFail);
    void InvokeLoadRecord(int id);
    void StartGetUserInfoById();
    void LoadRecordOffline(const std::string& name, Action doOk = {}, Action doFail = {});
    void LoadRecordSimple(int id, const std::string& name, Action doOk = {}, Action doFail = {});
    void SetFromMUser(int id, int has_image, int status, int bannedFlag, int respectPoints, const std::string& name);
    void SetAutoUpdateAvatar(Ref<AvatarTag> tag);
    void SetAutoUpdateAvatar3D(Ref<AvatarTag> tag);
    void SetLoadedStatus();
    void SetDefaultTexture();
    void SetTxtUserNameTo(std::string_view name);
    void SetErrorString();
    void SortSibling();
    Task ieUpdateStatus(int new_status);

private:
    Task LoadByName(Action doOk, Action doFail);
    Task LoadById();
    Task LoadPicture();
    void ShowStaffLook(const Color& color);
    void ShowHalo();
    void Flicker();
};

/// A row of the garage's leaders table, filled from the leaders reply; it downloads only the picture.
class UserRecordSimple : public Component {
public:
    Ref<Label> lbPlace;
    Ref<Label> lbUsername;
    Ref<Label> lbUserPts;
    Ref<UiPicture> imgUser;
    Asset<Texture> tex;

    static constexpr float kRowHeight = 48;  ///< in canvas units

    void FastLoad(const std::string& place, const std::string& name, const std::string& pts, int image_id,
                  int is_admin);
    void SortSibling();
    void SetDefaultTexture();
    void LoadUserImageTexture(int image_id);

private:
    Task LoadPicture(int image_id);
};

/// The picture that a card shows for an account without one.
Asset<Texture> NoAvatarPicture();

/// The glow that a card shows round a picture of its default, tinted by the status.
Asset<Texture> HaloPicture();

struct HttpOutcome;

/// The downloaded picture, or null, with one line of log, when the download failed or does not decode.
Asset<Texture> DecodePicture(const HttpOutcome& outcome, std::string_view address);

}  // namespace marvek
