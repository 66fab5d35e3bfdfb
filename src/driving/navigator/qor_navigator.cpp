/*
 * Slides a window of the scene's map across a dashboard screen so that the car stays in its
 * middle, with an arrow, a service icon, speed and time on top. OnStart picks the map, ties its
 * uvs to world metres and looks up the parts. Each frame MoveWindow then shifts the uvs and works
 * out where the window's corners lie in the world. PlaceServiceIcon reads those corners, so it has
 * to run after it.
 */
#include "driving/navigator/qor_navigator.h"

#include "common/online_map.h"
#include "driving/scene/game_control.h"
#include "engine/core/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text/text_mesh.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/utilities/u5.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/units.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

// Rounds to whole minutes before splitting them, so the minutes can't read 60: 13.75 h gives 825
// and "13:45", while 23.995 h gives 1440 and wraps to "00:00".
std::string ClockText(float hours) {
    const int minutes = RoundToInt(hours * 60);
    return fmt::format("{:02}:{:02}", minutes / 60 % 24, minutes % 60);
}

}  // namespace

void QorNavigator::OnStart() {
    car = Owner().Root();
    online = U5::IsOnline();
    const auto controller = car->Get<AxisCarController>();
    netshadow = online && controller && controller->netshadow;
    if (netshadow) return;

    ZeroRef = Find("ZeroRef");
    NavRef = Find("NavRef");
    const auto control = Find<GameControl>("GameControl");
    if (!ZeroRef || !NavRef || !control) return Owner().SetActive(false);

    body = car->Get<Rigidbody>();
    sky = Find<Sky>("Sky");
    ChooseLevel();
    Calibrate();
    SetUpWindow();
    SetUpSigns(*control);
}

// Offline the scene's name picks the map. Online the room does, and when no room object is found
// levelname keeps the value it had.
void QorNavigator::ChooseLevel() {
    if (!online) {
        levelname = SceneName().empty() ? debugLevel : SceneName();
    } else if (const auto room = FindRole<OnlineMap>("garage")) {
        levelname = room->online_map_name;
    }
    if (levelname == "way12") levelname = "way11";
}

// NavRef must differ from ZeroRef in both x and z, as each difference is a divisor. With ZeroRef
// at the origin, a scale x that grows from 0.5 to 0.7 over 1000 m makes kx 0.0002, and a car at x
// = 500 gets mx = 0.6.
void QorNavigator::Calibrate() {
    x0 = ZeroRef->Position().x;
    z0 = ZeroRef->Position().z;
    const Vec3 span = NavRef->LocalScale() - ZeroRef->LocalScale();
    kx = span.x / (NavRef->Position().x - x0);
    kz = span.z / (NavRef->Position().z - z0);
}

void QorNavigator::SetUpWindow() {
    MeshRenderer& screen = *Part("navi_screen")->Get<MeshRenderer>();
    screen.SetSharedMaterial(TryLoad<Material>("Materials/" + levelname + "navi"));
    mesh = screen.OwnMesh();
    // MoveWindow multiplies by km a second time. With km = 0.5 a corner at uv 1 is kept as 0.25
    // and ends up 0.125 from the middle, so the window spans a quarter of the map each way.
    for (int i = 0; i < Count(uvd); ++i) uvd[i] = (At(mesh->uvs, i) - 0.5f) * km;
}

void QorNavigator::SetUpSigns(const GameControl& control) {
    Part("navi_here")->SetActive(true);
    compass = Part("navi_here/compass");
    compass->Get<Renderer>()->SetEnabled(true);
    if (control.reverse_player_arrow) pky = 0;
    if (online) pky = 1;
    const Ref<Object> compass_n = Part("navi_screen/navi_screen_front_down/navi_north/compass");
    compass_n->SetLocalEulerAngles({0, control.north_angle, 0});

    service_icon = Part("navi_screen/service_icon");
    const Ref<Object> service = Find("AservicePos");
    AServicePos = service ? service->Position() : Vec3();
    service_icon->SetActive(false);

    const auto caption = Part("navi_screen/navi_screen_front_up/txt_caption")->Get<TextMesh>();
    caption->SetText(PlainStore().GetString(kLanguageKey, "RU") == "RU" ? control.caption_ru : control.caption_en);
    if (!show_txt) return;
    tms = Part("navi_screen/navi_screen_front_down/txt_speed")->Get<TextMesh>();
    tmt = Part("navi_screen/navi_screen_front_down/txt_time")->Get<TextMesh>();
}

void QorNavigator::OnFrame() {
    if (netshadow || !ZeroRef || !NavRef) return;
    if (debug) Calibrate();
    MoveWindow();
    if (AServicePos.x != 0) PlaceServiceIcon();
    compass->SetLocalEulerAngles({0, pky + car->EulerAngles().y, 0});
    // l_update_time starts at minus infinity, so the first frame fills in the texts at once.
    if (show_txt && tms && sky && Time::SinceSceneLoad() - l_update_time > 1) UpdateTexts();
}

void QorNavigator::MoveWindow() {
    mx = ZeroRef->LocalScale().x + Owner().Position().x * kx;
    mz = -ZeroRef->LocalScale().z - Owner().Position().z * kz;
    for (int i = 0; i < Count(uvd); ++i) {
        mesh->uvs[i] = uvd[i] * km + Vec2(mx, mz);
        uvp[i] = ToWorld(mesh->uvs[i]);
    }
    mesh->Changed();
}

// Undoes the mapping of MoveWindow. On the map v runs against z, hence the minus signs.
Vec2 QorNavigator::ToWorld(const Vec2& uv) const {
    return {(uv.x - ZeroRef->LocalScale().x) / kx + x0, (-ZeroRef->LocalScale().z - uv.y) / kz + z0};
}

void QorNavigator::PlaceServiceIcon() {
    constexpr Vec2 kFarthest{0.07f, 0.05f};  // from the screen's middle, m
    // The two corners are opposite ones, so the share runs from 0 to 1 across the window. A share
    // of 0.75 in x puts the icon 0.25 * 0.159, about 0.04 m, from the middle.
    const Vec2 share = (Vec2(AServicePos.x, AServicePos.z) - uvp[0]) / (uvp[1] - uvp[0]);
    six = (share.x - 0.5f) * kScreenSize.x;
    siy = (share.y - 0.5f) * kScreenSize.y;
    const bool inside = std::abs(six) <= kFarthest.x && std::abs(siy) <= kFarthest.y;
    service_icon->SetActive(inside);
    if (inside) service_icon->SetLocalPosition({six, siy, service_icon->LocalPosition().z});
}

void QorNavigator::UpdateTexts() {
    l_update_time = Time::SinceSceneLoad();
    tms->SetText(std::to_string(RoundToInt(body ? Length(body->Velocity()) * kMpsToKmh : 0)));
    tmt->SetText(ClockText(sky->DayTime));
}

COMPONENT(QorNavigator) {
    FIELDS(km, show_txt, debug, debugLevel, levelname, online, netshadow, pky, AServicePos, mx, mz, six, siy);
}

COMPONENT(NavPoint) {
    FIELDS(rootName, newTag);
    METHODS(hi);
}

COMPONENT(MeshPath) {
    FIELDS(sample);
}

}  // namespace marvek
