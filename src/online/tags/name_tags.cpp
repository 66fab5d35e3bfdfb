/*
 * Keeps a tag over each player's car, either flat on the canvas or standing in the world. Both
 * kinds take the same path: `InitAvatar` finds the car and links the tag to the player's card,
 * `UpdateAvatar` copies picture, name and status from there, and `OnLateFrame` then follows the
 * car. Until the first complete `UpdateAvatar` sets `init`, a tag does not follow. Cards and cars
 * are found by names made from the player's id, so these must match the names given to those
 * objects.
 */
#include "online/tags/name_tags.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_rect.h"
#include "online/network/roles.h"
#include "shell/ui/small_widgets.h"
#include "shell/ui/ui_geometry.h"
#include "shell/utilities/color_codes.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr std::string_view kSizeSetting = "avatarSize";
constexpr std::string_view kPicture3D = "GUI/Textures/no_avatar3D";
constexpr std::string_view kHalo3D = "GUI/Textures/imgHalo";

/// A copy of a material of the interface, for one tag alone.
Asset<Material> CopyOf(std::string_view path) {
    const Asset<Material> shared = TryLoad<Material>(path);
    // Null when the material cannot be loaded; `UpdateAvatar` then leaves the material in place.
    return shared ? shared->Copy() : nullptr;
}

}  // namespace

// Place "2" and name "Ann" give "2. " in red followed by "Ann". An empty place gives the bare
// name, which also takes an earlier place off the tag.
std::string PlayerTag::TextWithPlace(std::string_view place, std::string_view name) {
    if (place.empty()) return std::string(name);
    return fmt::format("<color=red>{}. </color>{}", place, name);
}

Ref<UserRecord> PlayerTag::FindCard(int id) {
    const std::string name = fmt::format("roomplayer_{}", id);
    const Ref<UserRecord> card = Find<UserRecord>(name);
    if (!card) LogInfo("{} not found!", name);
    return card;
}

Ref<Object> PlayerTag::FindCar(int id) {
    return Find(fmt::format("car_{}", id));
}

std::string PlayerTag::CarNick(int id) {
    const Ref<RoomCar> car = FindRole<RoomCar>(fmt::format("car_{}", id));
    return car ? car->PlayerNick() : std::string();
}

// The flat tag

void UserAvatar::InitAvatar(int playerId) {
    size = ProtectedStore().GetFloat(kSizeSetting, 1);
    cam = Find("Cam");
    canvas = Find<Canvas>("Canvas");
    Owner().SetName(fmt::format("avatar_{}", playerId));
    id = playerId;
    rt = Get<UiRect>();
    if (canvas) Owner().SetParent(canvas->Owner(), Keep::LocalPose);
    carpos = FindCar(id);
    one = {1, 1, 1};
    one_3 = {0.3f, 0.3f, 0.3f};
    // Before it follows, the tag stands at the size that the player chose; a card that is loaded refreshes it now.
    Owner().SetLocalScale(Vec3(size));
    if (const Ref<UserRecord> card = FindCard(id)) card->SetAutoUpdateAvatar(this);
}

void UserAvatar::UpdateAvatar() {
    const Ref<UserRecord> card = FindCard(id);
    // A card or a car that has gone since the link leaves the tag as it is.
    if (!card || !FindCar(id)) return;
    if (imgUser) {
        // A card without a picture leaves the tag the one it has.
        if (card->imgUser && card->imgUser->texture) imgUser->texture = card->imgUser->texture;
        if (const Ref<AutoAspectRatio> aspect = imgUser->Owner().Get<AutoAspectRatio>()) aspect->UpdateAspectRatio(0);
    }
    // The bare name replaces any place shown, until `SetTextWithPlace` is called again.
    user_name = CarNick(id);
    if (lbUsername) lbUsername->SetText(user_name);
    user_status = card->user_status;
    if (imgHalo) U5::SetImageFromStatus(*imgHalo, user_status);
    if (outline) {
        outline->SetEnabled(user_status > 0);
        if (user_status > 0) outline->color = U5::GetStatusColor(user_status);
    }
    init = true;
    // `OnLateFrame` switches these two objects, not the tag itself, when the car goes out of view.
    img = imgUser ? Ref<Object>(imgUser->Owner()) : nullptr;
    username = lbUsername ? Ref<Object>(lbUsername->Owner()) : nullptr;
}

void UserAvatar::SetTextWithPlace(const std::string& place) {
    // Builds on the stored name and not on the label's text, so repeated calls do not pile up
    // places.
    if (lbUsername) lbUsername->SetText(TextWithPlace(place, user_name));
}

void UserAvatar::OnLateFrame() {
    if (!init) return;
    // The flat tag removes itself once its car is gone. `init` is cleared first, so that a further
    // frame does nothing.
    if (!carpos) {
        init = false;
        Destroy(&Owner());
        return;
    }
    if (!cam) return;
    const Vec3 target = carpos->Position();
    localpos = cam->PointToLocal(target);
    // Shrinks the tag with the car's depth before the camera, from full size to 0.3 at
    // `kFarthest`: halfway there the scale is 0.65. This replaces the scale set in `InitAvatar`.
    const float t = Clamp01(localpos.z / kFarthest);
    Owner().SetLocalScale(one + (one_3 - one) * t);
    // A point behind the camera has a negative depth and would still project onto the canvas, so
    // it has to be ruled out here.
    const bool shown = localpos.z > 0 && localpos.z < kFarthest;
    if (img) img->SetActive(shown);
    if (username) username->SetActive(shown);
    if (!shown || !canvas || !rt) return;
    // When the "Cam" object carries no camera itself, the main one does the projection.
    Ref<Camera> camera = cam->Get<Camera>();
    if (!camera) camera = Camera::Main();
    rt->SetAnchoredPosition(CanvasExt::WorldToCanvas(*canvas, target + kUp * kAbove, camera));
}

// The tag in the world

void Avatar3D::InitAvatar(int playerId) {
    size = ProtectedStore().GetFloat(kSizeSetting, 1);
    tr = Owner();
    cam = Find("Cam");
    Owner().SetName(fmt::format("avatar3d_{}", playerId));
    id = playerId;
    carpos = FindCar(id);
    if (const Ref<UserRecord> card = FindCard(id)) card->SetAutoUpdateAvatar3D(this);
}

void Avatar3D::UpdateAvatar() {
    const Ref<UserRecord> card = FindCard(id);
    if (!card || !FindCar(id)) return;
    const Asset<Material> picture = CopyOf(kPicture3D);
    const Asset<Texture> cardTexture = card->imgUser ? card->imgUser->texture : nullptr;
    if (picture && cardTexture && imgUserIcon) {
        picture->SetMainTexture(cardTexture);
        imgUserIcon->SetSharedMaterial(picture);
    }
    // The picture keeps its own proportions within nine tenths of its frame.
    const Asset<Texture> icon = cardTexture ? cardTexture : picture ? picture->MainTexture() : nullptr;
    const float w = icon ? static_cast<float>(icon->Width()) : 1;
    const float h = icon ? static_cast<float>(icon->Height()) : 1;
    const float c = (imgBackground ? imgBackground->Owner().LocalScale().x : 1) * 0.9f;
    // The longer side fills `c` and the other follows in proportion: in a frame of scale 1, a
    // picture of 200 by 100 gets x = 0.9 and z = 0.45, one of 100 by 200 the reverse.
    const float x = w > h ? c : c * w / h;
    const float z = w > h ? c * h / w : c;
    if (imgUserIcon) imgUserIcon->Owner().SetLocalScale({x, 1, z});

    username = CarNick(id);
    // A name with "size" anywhere in it, in capitals or not, is replaced whole, so "Oversized" is
    // too. The replacement is stored, and `SetTextWithPlace` uses it as well.
    if (Contains(ToLower(username), "size")) username = U5::LangStr("A User", "Пользователь");
    if (text) text->SetText(username);
    user_status = card->user_status;

    if (user_status > 0) {
        const Color color = U5::GetStatusColor(user_status);
        if (imgHalo) {
            imgHalo->Owner().SetActive(true);
            // Each tag colours a copy of its own; a colour set on the shared material would show
            // on every tag that uses it.
            if (const Asset<Material> halo = CopyOf(kHalo3D)) {
                if (icon) halo->SetMainTexture(icon);
                halo->SetMainColor(color);
                imgHalo->SetSharedMaterial(halo);
            }
            // A tenth larger than the picture, so that a rim shows around it.
            imgHalo->Owner().SetLocalScale({x * 1.1f, 1.1f, z * 1.1f});
        }
        if (text) {
            text->outlineWidth = 3;
            text->outlineColor = ToColor(ToColor32(color));
            text->color = kWhite;
            text->onBaseline = true;
            text->SetText(username);
            text->Rebuild();
        }
        if (textTeam) {
            textTeam->Owner().SetActive(true);
            textTeam->color = color;
            textTeam->SetText(U5::LangStr("Marvek Team", "Команда Марвека"));
        }
        for (const Ref<MeshRenderer>& plate : {background, imgBackground}) {
            if (plate) plate->OwnMaterial()->SetMainColor(color);
        }
    } else {
        if (textTeam) textTeam->Owner().SetActive(false);
        if (text) {
            text->onBaseline = false;
            text->SetText(username);
            // Called after both the text and `onBaseline` are set, so that one rebuild takes in
            // the two.
            text->Rebuild();
        }
    }
    init = true;
    Owner().SetLocalScale(Vec3(size));
    // A larger tag hangs higher: size 1 puts it 3 units above the car's position, size 0.5 puts it
    // at 2.5.
    deltaV = kUp * (size + 2);
}

void Avatar3D::SetTextWithPlace(const std::string& place) {
    if (!text) return;
    text->SetText(TextWithPlace(place, username));
    text->Rebuild();
}

void Avatar3D::OnLateFrame() {
    // With its car gone, this tag stays where it last was.
    if (!init || !carpos || !tr) return;
    // Moved before it is turned, since the direction to the camera depends on where the tag now
    // stands.
    tr->SetPosition(carpos->Position() + deltaV);
    if (cam) tr->LookAt(cam->Position(), kUp);
}

COMPONENT(UserAvatar) {
    // `cam`, `canvas`, `rt`, `img` and `username` are not in this list; `InitAvatar` and
    // `UpdateAvatar` set them.
    FIELDS(imgUser, lbUsername, user_name, id, carpos, init, localpos, one, one_3, imgHalo, outline, user_status, size);
    METHODS(InitAvatar, UpdateAvatar, SetTextWithPlace);
}

COMPONENT(Avatar3D) {
    // Here `tr` and `cam` are left out, both set by `InitAvatar`.
    FIELDS(text, background, imgBackground, imgUserIcon, imgHalo, textTeam, id, carpos, init, username, size, deltaV,
           user_status);
    METHODS(InitAvatar, UpdateAvatar, SetTextWithPlace);
}

}  // namespace marvek
