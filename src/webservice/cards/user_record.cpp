/*
 * Shows one account on a card, loaded by name, by id or from values that the caller already has. A
 * good reply, like SetFromMUser, leaves the card in GettingPicture; OnFrame then shows the default
 * picture, starts a download if user_image_id is above 0, and SetLoadedStatus brings the avatar
 * tags up to date. The offline loads skip the service and go straight to Loaded. UserRecordSimple
 * is a lighter row for the leaders, without modes, which is handed its texts ready-made. The
 * picture decoding here serves the clan record too.
 */
#include "webservice/cards/user_record.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/http/http.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shell/language/lang_label.h"
#include "shell/utilities/chat_rules.h"
#include "shell/utilities/color_codes.h"
#include "shell/utilities/u5.h"
#include "webservice/service/qor_server.h"
#include "webservice/service/replies.h"
#include "webservice/service/signing.h"
#include "webservice/service_settings.h"

namespace marvek {
namespace {

// Despite its path, this request is answered with the account's numbers, the picture's among them;
// LoadByName reads them.
constexpr std::string_view kUserImagePath = "/marvek/userimage.php?";
constexpr std::string_view kUserInfoPath = "/marvek/userinfo.php?";
constexpr std::string_view kUpdateStatusPath = "/marvek/updatestatus.php?";
constexpr std::string_view kNoAvatar = "GUI/Textures/no_avatar";
constexpr std::string_view kHalo = "GUI/Textures/imgHalo";
constexpr float kStaffLift = 5;         ///< how far a staff member's name rises, in canvas units
constexpr float kFlickerPeriod = 0.5f;  ///< s
constexpr int kShortNameLength = 16;    ///< visible characters
constexpr Color kStaffNameColor{0.4f, 0.4f, 0.4f, 1};
constexpr Color kNoStatusColor{0, 0, 0, 0};
constexpr Color kFlickerOn{1, 1, 1, 1};
constexpr Color kFlickerOff{1, 0, 0, 1};

using Mode = UserRecord::UserRecordMode;

std::string PicturePath(int image_id) {
    return "/marvek/images/userimage" + std::to_string(image_id) + ".png";
}

void ShowPicture(const Ref<UiPicture>& picture, const Asset<Texture>& texture) {
    if (picture) picture->texture = texture;
}

}  // namespace

Asset<Texture> NoAvatarPicture() {
    return TryLoad<Texture>(kNoAvatar);
}

Asset<Texture> HaloPicture() {
    return TryLoad<Texture>(kHalo);
}

// Null when the request failed or the body is no readable picture, with a line in the log either
// way; the user cards then keep the picture they show. Clamping keeps filtering at one edge from
// mixing in the opposite edge.
Asset<Texture> DecodePicture(const HttpOutcome& outcome, std::string_view address) {
    if (outcome.failed) {
        LogInfo("picture {} not loaded: {}", address, outcome.error);
        return nullptr;
    }
    std::optional<Bitmap> pixels = Bitmap::Decode(outcome.body, kLargestServicePicture);
    if (!pixels) {
        LogInfo("picture {} does not decode", address);
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*pixels), TextureSettings{.wrap = TextureWrap::Clamp});
}

// The card

void UserRecord::OnCreate() {
    userImageURL = QorServer::Address(kUserImagePath);
    userInfoURL = QorServer::Address(kUserInfoPath);
    updateUserStatus = QorServer::Address(kUpdateStatusPath);
}

void UserRecord::OnStart() {
    SetErrorString();
    if (!custom_load) StartRoutine(LoadByName({}, {}));
}

void UserRecord::OnFrame() {
    switch (mode) {
        case Mode::GettingPicture:
            // SetDefaultTexture below runs in both cases: as the final picture, or as the one seen
            // while the download runs. It leaves the mode at Loaded, so this case is not entered
            // again in the next frame and one download starts.
            if (user_image_id > 0) {
                mode = Mode::LoadingPictureById;
                StartRoutine(LoadPicture());
            }
            SetDefaultTexture();
            if (imgHalo) U5::SetImageFromStatus(*imgHalo, user_status);
            break;
        case Mode::LoadingError:
            SetTxtUserNameTo(error_name);
            break;
        case Mode::ShowForBan:
            if (selected) Flicker();
            break;
        default:
            break;
    }
}

// `flickering` is true while the image is red. The colour changes once more than half a second has
// passed, so a full cycle takes a little over 1 s.
void UserRecord::Flicker() {
    const float now = static_cast<float>(Time::Now());
    if (now - last_flicker_time <= kFlickerPeriod) return;
    last_flicker_time = now;
    const bool was = flickering;
    flickering = !flickering;
    if (flickerImage) flickerImage->color = was ? kFlickerOn : kFlickerOff;
}

void UserRecord::LoadRecord(int id) {
    userid = id;
    mode = Mode::LoadingInfo;
    user_image_id = 0;
    StartRoutine(LoadById());
}

void UserRecord::LoadRecord(const std::string& name, Action doOk, Action doFail) {
    username = name;
    mode = Mode::LoadingInfo;
    user_image_id = 0;
    StartRoutine(LoadByName(std::move(doOk), std::move(doFail)));
}

// On an offline card this only records the id and forgets the picture. Otherwise the request waits
// a second and reads userid when it starts, so a later id given within that second is the one
// asked for.
void UserRecord::InvokeLoadRecord(int id) {
    userid = id;
    user_image_id = 0;
    if (offlinemode) return;
    mode = Mode::LoadingInfo;
    constexpr float kDelay = 1;  // s
    After(kDelay, [this] { StartGetUserInfoById(); });
}

void UserRecord::StartGetUserInfoById() {
    StartRoutine(LoadById());
}

// Sets offlinemode, which no method here clears and which stops InvokeLoadRecord from asking the
// service; both forms of LoadRecord still ask. SetDefaultTexture ends in SetLoadedStatus, so the
// avatar tags are updated before doOk runs. Nothing here can fail, so the second callback is never
// called.
void UserRecord::LoadRecordOffline(const std::string& name, Action doOk, Action) {
    offlinemode = true;
    username = name;
    mode = Mode::Loaded;
    user_image_id = 0;
    SetDefaultTexture();
    SetTxtUserNameTo(username);
    if (doOk) doOk();
}

void UserRecord::LoadRecordSimple(int id, const std::string& name, Action doOk, Action) {
    offlinemode = true;
    userid = id;
    username = name;
    mode = Mode::Loaded;
    user_image_id = 0;
    SetTxtUserNameTo(username);
    SetDefaultTexture();
    if (doOk) doOk();
}

void UserRecord::SetFromMUser(int id, int has_image, int status, int bannedFlag, int respectPoints,
                              const std::string& name) {
    LogInfo("SetFromMUser.id={}, admin={}", id, status);
    banned = bannedFlag;
    respect = respectPoints;
    userid = id;
    user_status = status;
    // The picture is numbered by the account's id: has_image 1 and id 42 give 42, while has_image
    // 0 gives 0, which means no picture.
    user_image_id = has_image * id;
    username = name;
    ShowHalo();
    SetTxtUserNameTo(username);
    if (status > 0) {
        const Color color = U5::GetStatusColor(status);
        if (outline) {
            outline->SetEnabled(true);
            outline->color = color;
        }
        if (imgHalo) imgHalo->color = color;
    } else if (outline) {
        outline->SetEnabled(false);
    }
    mode = Mode::GettingPicture;
}

// A tag attached while the card is still loading is left alone, since SetLoadedStatus updates it
// when the loading ends; on a settled card it is updated at once.
void UserRecord::SetAutoUpdateAvatar(Ref<AvatarTag> tag) {
    autoUpdateAvatar = tag;
    if (tag && (mode == Mode::Loaded || mode == Mode::Stopped)) tag->UpdateAvatar();
}

void UserRecord::SetAutoUpdateAvatar3D(Ref<AvatarTag> tag) {
    autoUpdateAvatar3D = tag;
    if (tag && (mode == Mode::Loaded || mode == Mode::Stopped)) tag->UpdateAvatar();
}

void UserRecord::SetLoadedStatus() {
    mode = Mode::Loaded;
    if (autoUpdateAvatar) autoUpdateAvatar->UpdateAvatar();
    if (autoUpdateAvatar3D) autoUpdateAvatar3D->UpdateAvatar();
}

void UserRecord::SetDefaultTexture() {
    LogInfo("<color=#5555ff>>SetDefaultTexture</color>");
    mode = Mode::LoadingPictureById;
    ShowPicture(imgUser, NoAvatarPicture());
    ShowPicture(imgHalo, HaloPicture());
    SetLoadedStatus();
}

// Writes the name on every label of the card and leaves `username` as it is. The test is for the
// letters "size" in any case, so a name that holds them without a tag becomes "User" as well.
void UserRecord::SetTxtUserNameTo(std::string_view name) {
    // A size tag of any form, even one that the limit cannot read, is not shown: the card says "User" instead.
    const std::string shown =
        Contains(ToLower(name), "size") ? U5::LangStr("User", "Пользователь") : U5C::HtmlTagFontSizeLimit(name);
    for (const Ref<Label>& text : txtUsername) {
        if (text) text->SetText(shown);
    }
}

void UserRecord::SetErrorString() {
    const std::string language = PlainStore().GetString("Lang", "EN");
    if (language == "EN") error_name = "<color=#ff0000>Error</color>";
    if (language == "RU") error_name = "<color=#ff0000>Ошибка</color>";
}

// Moves the card up by one place at most, so a full sort takes repeated calls: with progress 10,
// 20, 30 from the top, a call on the last card gives 10, 30, 20 and another gives 30, 10, 20.
// Equal progress does not swap, which keeps tied cards from trading places for ever.
void UserRecord::SortSibling() {
    const int index = Owner().SiblingIndex();
    if (index == 0 || !Owner().Parent()) return;
    const Ref<UserRecord> card = Owner().Parent()->Child(index - 1).Get<UserRecord>();
    if (card && RoomProgress > card->RoomProgress) Owner().SetSiblingIndex(index - 1);
}

void UserRecord::ShowHalo() {
    if (imgHalo) imgHalo->Owner().SetActive(user_status > 0);
}

/// Outline, halo, mark and name in the status colour; the names rise.
void UserRecord::ShowStaffLook(const Color& color) {
    if (outline) {
        outline->SetEnabled(true);
        outline->color = color;
    }
    if (imgHalo) imgHalo->color = color;
    if (imgStatus) imgStatus->color = color;
    for (const Ref<Label>& text : txtUsername) {
        if (text) text->Owner().SetPosition(text->Owner().Position() + kStaffLift * text->Owner().Up());
    }
    if (!txtUsername.empty() && txtUsername.front()) txtUsername.front()->color = kStaffNameColor;
}

Task UserRecord::LoadByName(Action doOk, Action doFail) {
    const HttpCall call =
        QorServer::Post(kUserImagePath, {{"username", username}, {"hash", ServiceSigning::Sign(username)}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    const std::vector<std::string> fields = ServiceReplies::CommaList(outcome.body);
    // In the order of the reply, which differs from the one that LoadById reads.
    int* const targets[] = {&user_image_id, &user_status, &userid, &banned, &respect};
    for (std::size_t field = 0; field < std::size(targets); ++field) {
        const auto value = field < fields.size() ? ServiceReplies::Integer(fields[field]) : std::nullopt;
        if (!value) {
            LogInfo("user card {}: the reply does not read at field {}", username, field + 1);
            co_return;
        }
        *targets[field] = *value;
    }
    ShowHalo();
    if (user_status > 0) {
        ShowStaffLook(U5::GetStatusColor(user_status));
    } else if (imgStatus) {
        imgStatus->color = kNoStatusColor;
    }
    // An id of 0 is a failure even when the request itself went through.
    if (!outcome.failed && userid != 0) {
        LogInfo("acc ok");
        SetTxtUserNameTo(username);
        mode = Mode::GettingPicture;
        if (doOk) doOk();
    } else {
        LogInfo("acc error");
        mode = Mode::LoadingError;
        if (doFail) doFail();
    }
    if (RefreshGarageRespect) {
        if (const auto board = FindRole<RespectBoard>("garage")) board->ShowRespectAtGarage();
    }
}

Task UserRecord::LoadById() {
    const std::string key = std::to_string(userid);
    const HttpCall call = QorServer::Post(kUserInfoPath, {{"id", key}, {"hash", ServiceSigning::Sign(key)}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    const std::vector<std::string> fields = ServiceReplies::CommaList(outcome.body);
    if (fields.size() < 5) {
        LogInfo("user card {}: the reply has {} fields", userid, fields.size());
        co_return;
    }
    // The shortened name is what the card keeps, not only what it shows.
    username = limitWidth ? U5C::LimitWidth(fields[0], kShortNameLength) : fields[0];
    // Each value is read only if the one before it did, so `points` is set only when all four are.
    // With "Player,0,x,0,50" the picture flag fails, `status` and `points` stay empty, and the
    // routine ends before any of these numbers reaches the card.
    const auto bannedFlag = ServiceReplies::Integer(fields[1]);
    const auto hasImage = bannedFlag ? ServiceReplies::Integer(fields[2]) : std::nullopt;
    const auto status = hasImage ? ServiceReplies::Integer(fields[3]) : std::nullopt;
    const auto points = status ? ServiceReplies::Integer(fields[4]) : std::nullopt;
    if (!points) {
        LogInfo("user card {}: the reply does not read", userid);
        co_return;
    }
    user_status = *status;
    if (username.empty()) {
        mode = Mode::LoadingError;
        co_return;
    }
    banned = *bannedFlag;
    // This reply has a flag where LoadByName's has the picture's number: for account 42, a 1
    // becomes 42 and any other value 0.
    user_image_id = *hasImage == 1 ? userid : 0;
    ShowHalo();
    if (user_status > 0) {
        const Color color = U5::GetStatusColor(user_status);
        ShowStaffLook(color);
        if (userInfoTeam) {
            userInfoTeam->SetText(U5::LangStr("Marvek Team", "Команда Марвека"));
            userInfoTeam->color = color;
            userInfoTeam->Owner().SetActive(true);
        }
    } else if (userInfoTeam) {
        userInfoTeam->SetText("");
        userInfoTeam->Owner().SetActive(false);
    }
    respect = *points;
    if (!outcome.failed) {
        SetTxtUserNameTo(username);
        mode = Mode::GettingPicture;
    } else {
        mode = Mode::LoadingError;
    }
}

Task UserRecord::LoadPicture() {
    const std::string path = PicturePath(user_image_id);
    const HttpCall call = QorServer::Download(path);
    co_await call.Finished();
    // A picture that fails leaves the default one, which shows since the download began; the card stays loaded.
    if (const Asset<Texture> picture = DecodePicture(call.Outcome(), path)) {
        tex = picture;
        ShowPicture(imgUser, tex);
        ShowPicture(imgHalo, tex);
    }
    LogInfo("<color=green>LoadAvatarTexture:user_status=</color>{}", user_status);
    ShowHalo();
    const Color color = U5::GetStatusColor(user_status);
    if (outline) {
        outline->SetEnabled(true);
        outline->color = color;
    }
    if (imgHalo) imgHalo->color = color;
    // The tags were updated once already, with the default picture, when the download began. This
    // second update comes after `tex` has been set.
    SetLoadedStatus();
    // In an online game the same player's avatars elsewhere in the scene are found by id, as
    // "avatar_42" and "avatar3d_42" for account 42, and brought up to date.
    if (U5::IsOnline() && tex) {
        const std::string id = std::to_string(userid);
        if (const auto avatar = Find("avatar_" + id)) {
            if (const auto picture = avatar->Get<UiPicture>()) picture->texture = tex;
        }
        if (const auto tag = FindRole<AvatarTag>("avatar3d_" + id)) tag->UpdateAvatar();
    }
}

// Acts for the account in the protected store, which need not be the one on this card, and leaves
// the card's user_status as it was.
Task UserRecord::ieUpdateStatus(int new_status) {
    const std::string name = ProtectedStore().GetString("username");
    const HttpCall call = QorServer::Post(
        kUpdateStatusPath, {{"hash", ServiceSigning::Sign(name)},
                            {"username", name},
                            {"passhash", ServiceSigning::PassHash(ProtectedStore().GetString("password"))},
                            {"new_status", std::to_string(new_status)}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    if (outcome.failed) {
        LogInfo("ieUpdateStatus failed: {}", outcome.error);
        co_return;
    }
    LogInfo("ieUpdateStatus: {}", outcome.body);
    static_cast<void>(ServiceReplies::Integer(outcome.body));
}

// The leaders row

void UserRecordSimple::FastLoad(const std::string& place, const std::string& name, const std::string& pts, int image_id,
                                int) {
    if (lbPlace) lbPlace->SetText(place);
    if (lbUsername) lbUsername->SetText(name);
    if (lbUserPts) lbUserPts->SetText(pts);
    if (image_id != 0) {
        LoadUserImageTexture(image_id);
    } else {
        SetDefaultTexture();
    }
    // Rows hang down from place 1 at y 0: place 3 lies two row heights below it. A place that does
    // not read counts as 0 and puts the row one height above the first.
    const int at = ServiceReplies::Integer(place).value_or(0);
    Owner().SetLocalPosition({0, kRowHeight - static_cast<float>(at) * kRowHeight, 0});
}

void UserRecordSimple::SortSibling() {
    const auto place = lbPlace ? ServiceReplies::Integer(lbPlace->Text()) : std::nullopt;
    if (!place || !Owner().Parent()) return;
    // At least 0, since this row is itself a child, so the clamp's bounds are in order. Among 8
    // rows, place 3 goes to index 2 and place 50 to index 7.
    const int last = Owner().Parent()->ChildCount() - 1;
    Owner().SetSiblingIndex(std::clamp(*place - 1, 0, last));
}

void UserRecordSimple::SetDefaultTexture() {
    tex = nullptr;
    ShowPicture(imgUser, NoAvatarPicture());
}

void UserRecordSimple::LoadUserImageTexture(int image_id) {
    StartRoutine(LoadPicture(image_id));
}

Task UserRecordSimple::LoadPicture(int image_id) {
    const std::string path = PicturePath(image_id);
    LogInfo("imageURL: {}", QorServer::Address(path));
    // Put up before the request, so that a reused row does not show the last account's picture
    // while the new one loads, nor after it has failed.
    SetDefaultTexture();
    const HttpCall call = QorServer::Download(path);
    co_await call.Finished();
    if (const Asset<Texture> picture = DecodePicture(call.Outcome(), path)) {
        tex = picture;
        ShowPicture(imgUser, tex);
    }
}

COMPONENT(UserRecord) {
    FIELDS(username, mode, user_image_id, txtUsername, imgUser, imgHalo, imgStatus, banned, userid, custom_load,
           respect, RefreshGarageRespect, userInfoTeam, RoomProgress, user_status, outline, selected, flickerImage,
           limitWidth);
    METHODS(StartGetUserInfoById, SetLoadedStatus, SetDefaultTexture, SetErrorString, SortSibling);
}

COMPONENT(UserRecordSimple) {
    FIELDS(lbPlace, lbUsername, lbUserPts, imgUser);
    METHODS(SetDefaultTexture);
}

}  // namespace marvek
