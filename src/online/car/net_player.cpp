/*
 * Keeps one car's state in step between the games of a room. On the own car OnFrame writes engine,
 * lights and figure into synchronised values and sends the wheels' poses as commands; on another
 * player's car, a shadow with netshadow set, it reads them back and eases the scene toward them.
 * Paint, parts, stance and plate change seldom and come in through hooks bound in the constructor.
 * Commands go out only after Link has given the client, and OnFrame does nothing while online_game
 * is false.
 */
#include "online/car/net_player.h"

#include <algorithm>
#include <cmath>

#include "appearance/neon/led_controller.h"
#include "appearance/outfit/outfit_setup.h"
#include "appearance/paint/paint.h"
#include "appearance/paint/paint_setup.h"
#include "appearance/plate/licence_plate.h"
#include "driving/race/race_bonus.h"
#include "driving/scene/game_control.h"
#include "engine/assets/configuration.h"
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "garage/hub/garage.h"
#include "garage/hub/roles.h"
#include "garage/upgrades/installed_parts.h"
#include "garage/upgrades/upgradable.h"
#include "online/lobby/users_list.h"
#include "online/messages/byte_utils.h"
#include "online/network/marvek_network_manager.h"
#include "online/network/net_physic.h"
#include "online/tags/name_tags.h"
#include "shell/utilities/game_tables.h"
#include "shell/utilities/u5.h"
#include "vehicle/car_description.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/controls/control.h"
#include "vehicle/driver/racer_controller.h"
#include "vehicle/lights/lights_controller.h"
#include "vehicle/simulation/axles.h"
#include "vehicle/simulation/drivetrain.h"
#include "vehicle/simulation/wheel.h"
#include "vehicle/sound/sound_controller.h"

namespace marvek {
namespace {

using V = NetPlayerValues;
using PartType = Paint::PartType;

/// Each paint value with its part type, in the values' order.
struct PaintValue {
    std::string_view setter;
    PartType part;
};

// Null when the car has no child "Upgradable" or that child lacks the component. Callers take
// either case as nothing to do.
Ref<Upgradable> UpgradableOf(Object& car) {
    const Ref<Object> holder = car.FindChild("Upgradable");
    return holder ? holder->Get<Upgradable>() : nullptr;
}

// The controller sits two levels down, on "neon2" below "Upgradable". A car that lacks either
// object gives null, and a change of mode then passes it by.
Ref<LEDController> LedsOf(Object& car) {
    const Ref<Object> holder = car.FindChild("Upgradable");
    const Ref<Object> neon = holder ? holder->FindChild("neon2") : nullptr;
    return neon ? neon->Get<LEDController>() : nullptr;
}

// An absent text becomes an empty one, so that the figure is handed plain strings.
std::string Text(const NetText& text) {
    return text.value_or(std::string());
}

/// The active paints of a part type on or below `object`.
void ApplyPaintSetup(Object& object, PartType part, const PaintSetup& setup, bool checkShadow,
                     std::string_view carName) {
    for (const Ref<Paint>& paint : PaintsOf(object, part, Search::Active)) {
        if (checkShadow) {
            LogInfo("{}<color=red>.SetBodyPaints, from setup</color>", carName);
            paint->CheckNetShadow();
        }
        paint->FromSetup(setup);
    }
}

}  // namespace

// Bound at construction, so that no value can change before its hook is in place.
NetPlayer::NetPlayer() {
    SetUpHooks();
}

void NetPlayer::OnCreate() {
    // Has to be read here, while Instantiate is still at work: the spawner's RoomSpawn object is
    // gone as soon as the car is made.
    roomSpawned_ = RoomSpawn::Active();
    // A car in the garage or an offline scene has no player: it drives as any car, without a word to the network.
    if (!roomSpawned_) return RemoveSelf();
    ac = Get<AxisCarController>();
    // The mask keeps the low eight bits, so the index lies in 0 to 255: a stored 300 becomes 44,
    // and a stored -1 becomes 255.
    const int manIndex = ProtectedStore().GetInt("manIndex", 0) & 0xFF;
    SetValue<&V::manIndex>(manIndex);
}

void NetPlayer::OnDestroy() {
    // Destroyed by the game, as when a player leaves: the room's client forgets it.
    if (objects_) std::exchange(objects_, nullptr)->Forget(object_);
}

// Takes away this component and leaves the car. Callers must return straight after it, since the
// object they run in is gone.
void NetPlayer::RemoveSelf() {
    DestroyNow(Ref<Tracked>(this));
}

// The spawner calls this after Instantiate, so OnCreate has already run by then and cannot rely on
// the client or on isLocalPlayer.
void NetPlayer::Link(NetObjectClient& objects, NetObjectId object, bool owned) {
    objects_ = &objects;
    object_ = object;
    isLocalPlayer = owned;
}

// Encodes the call's fields and sends them for this car's object under the call's own id. Without
// a client the call is dropped silently, so the Cmd methods need no test of their own.
template <class Call>
void NetPlayer::Send(const Call& call) {
    if (objects_) objects_->Command(object_, 0, Call::kCallId, EncodeFields(call));
}

// Gives 0 when the garage or its AccountHolder is not found, so callers get a number in either
// case.
int NetPlayer::OwnUserId() {
    InitGarage();
    const auto account = _g ? _g->Get<AccountHolder>() : nullptr;
    return account ? account->UserId() : 0;
}

bool NetPlayer::IsOwnCar() {
    // The room spawned it for this game's player, whose account it names.
    return isLocalPlayer || PlayerId() == OwnUserId();
}

void NetPlayer::InitGarage() {
    // The search by name runs only while _g is empty. A garage that is not there yet is looked for
    // again at the next call; InitRoomClient works the same way.
    if (!_g) _g = Find<garage>("garage");
}

void NetPlayer::InitRoomClient() {
    if (!roomClient) roomClient = Find<MarvekNetworkManager>("MarvekNetworkManager");
}

// Hooks

void NetPlayer::SetUpHooks() {
    // A hook gets the old value and then the new one. Values without a hook, such as byte_state
    // and the man_ ones, are read every frame by ShadowStep instead.
    BindHook<&V::id>(&NetPlayer::SetId);
    BindHook<&V::nick>(&NetPlayer::SetNick);
    BindHook<&V::useSpacers>(&NetPlayer::SetUseSpacers);
    BindHook<&V::wheels_name>(&NetPlayer::SetWheelsName);
    BindHook<&V::ustring>(&NetPlayer::SetUpgrades);
    BindHook<&V::led_controller_mode>(&NetPlayer::SetLedControllerMode);
    BindHook<&V::paint_rims_setup>(&NetPlayer::SetRimsPaints);
    BindHook<&V::paint_body_setup>(&NetPlayer::SetBodyPaints);
    BindHook<&V::paint_chrome_setup>(&NetPlayer::SetChromePaints);
    BindHook<&V::paint_windows_setup>(&NetPlayer::SetWindowsPaints);
    BindHook<&V::paint_shade1_setup>(&NetPlayer::SetShade1Paints);
    BindHook<&V::paint_shade2_setup>(&NetPlayer::SetShade2Paints);
    BindHook<&V::paint_neon_setup>(&NetPlayer::SetNeonPaints);
    BindHook<&V::paint_racer_setup>(&NetPlayer::SetRacerPaints);
    BindHook<&V::et>(&NetPlayer::SetEt);
    BindHook<&V::front_sh>(&NetPlayer::SetFrontSh);
    BindHook<&V::rear_sh>(&NetPlayer::SetRearSh);
    BindHook<&V::brakeLights>(&NetPlayer::SetBrakelights);
    BindHook<&V::sideLights>(&NetPlayer::SetSideLights);
    BindHook<&V::animAction>(&NetPlayer::OnAnimAction);
    BindHook<&V::OutfitJson>(&NetPlayer::OnOutfitLoad);
    BindHook<&V::licencePlateSetup>(&NetPlayer::OnLicencePlateSetup);
}

// The id ties the car to its user. For id 7 the object becomes "car_7", the name by which
// ClientGetPaintSettings finds it, and the car enters the user list. InitAvatar then settles
// whether it is a shadow and makes its tag.
void NetPlayer::SetId(int, int now) {
    Owner().SetName(fmt::format("car_{}", now));
    InitRoomClient();
    if (roomClient) roomClient->AddUserToList(now, &Owner());
    InitAvatar();
    // Only the own car asks for the bonus positions; otherwise this game would send a request for
    // every car in the room.
    if (isLocalPlayer && roomClient) {
        roomClient->Client().Send(LobbyUtils::PlayerNeedAllBonusPos::kNetId,
                                  EncodeFields(LobbyUtils::PlayerNeedAllBonusPos{.idTarget = now}));
    }
}

void NetPlayer::SetNick(const std::string&, const std::string&) {
    // A name that comes after the id, and so after a card that was loaded refreshed the tag, refreshes it again.
    const Ref<PlayerTag> tag = avatar ? avatar->Get<PlayerTag>() : nullptr;
    if (tag && tag->Following()) tag->UpdateAvatar();
}

void NetPlayer::SetUseSpacers(bool, bool now) {
    const Ref<Upgradable> u = UpgradableOf(Owner());
    if (!u) return;
    // The flag shows on the car only through a new installation, so the wheels already named are
    // installed once more with it.
    u->useSpacers = now;
    u->InstallWheels(Value<&V::wheels_name>(), now, true);
}

void NetPlayer::SetWheelsName(const std::string&, const std::string& now) {
    LogInfo("{}<color=#008800>SetWheelsName for {}</color>", Owner().Name(), PlayerId());
    const Ref<Upgradable> u = UpgradableOf(Owner());
    if (!u) return;
    if (u->installed_wheel_name.size() <= 1) u->installed_wheel_name.clear();
    const auto description = Get<QorCarDescription>();
    // A name of no or one character counts as no choice, and the car's default_wheels take its
    // place. Without a description there is no default, and the short name goes through as it is.
    const std::string set = now.size() > 1 || !description ? now : description->default_wheels;
    LogInfo("{}.IWR (installing wheels).string:{}", Owner().Name(), now);
    // A name that is no wheel set of the game fits the car's own.
    u->InstallWheels(set, Value<&V::useSpacers>(), !isLocalPlayer);
}

void NetPlayer::SetUpgrades(const std::string&, const std::string& now) {
    LogInfo("*** *** SetUpgrades.1! for: {} *** ***", Owner().Name());
    InitGarage();
    if (!_g) LogInfo("_garage was null!");
    if (IsOwnCar()) return;  // the own car's parts come from the garage
    LogInfo("*** *** SetUpgrades.2! for: {}:{} *** ***", Owner().Name(), now);
    if (const Ref<Upgradable> u = UpgradableOf(Owner())) U5::DecodeUpgrades(now, *u);
}

void NetPlayer::SetLedControllerMode(int, int now) {
    const Ref<LEDController> leds = LedsOf(Owner());
    // A mode beyond the controller's table is no mode of this game.
    if (leds && now >= 0 && now < std::ssize(leds->modes)) leds->mode = now;
}

// The eight paint hooks differ in their part type and in the last argument. SetBodyPaints alone
// passes true, which adds log lines and has each paint run CheckNetShadow before it takes the
// setup.
void NetPlayer::SetRimsPaints(const std::string&, const std::string& now) {
    ApplyPaints(static_cast<int>(PartType::Rims), now, false);
}

void NetPlayer::SetBodyPaints(const std::string&, const std::string& now) {
    ApplyPaints(static_cast<int>(PartType::Body), now, true);
}

void NetPlayer::SetChromePaints(const std::string&, const std::string& now) {
    ApplyPaints(static_cast<int>(PartType::Chrome), now, false);
}

void NetPlayer::SetWindowsPaints(const std::string&, const std::string& now) {
    ApplyPaints(static_cast<int>(PartType::Windows), now, false);
}

void NetPlayer::SetShade1Paints(const std::string&, const std::string& now) {
    ApplyPaints(static_cast<int>(PartType::Shade), now, false);
}

void NetPlayer::SetShade2Paints(const std::string&, const std::string& now) {
    ApplyPaints(static_cast<int>(PartType::Shade2), now, false);
}

void NetPlayer::SetNeonPaints(const std::string&, const std::string& now) {
    ApplyPaints(static_cast<int>(PartType::Neon), now, false);
}

void NetPlayer::SetRacerPaints(const std::string&, const std::string& now) {
    ApplyPaints(static_cast<int>(PartType::Racer), now, false);
}

// The three stance hooks ignore their arguments. ApplyStance reads all three values, so a change
// of one is applied together with the other two as they stand.
void NetPlayer::SetEt(float, float) {
    ApplyStance();
}

void NetPlayer::SetFrontSh(float, float) {
    ApplyStance();
}

void NetPlayer::SetRearSh(float, float) {
    ApplyStance();
}

void NetPlayer::SetBrakelights(bool, bool now) {
    const auto lights = Get<LightsController>();
    // Only a shadow follows the value. On the own car the value comes from its lights through
    // PublishLights, and applying it here would feed them their own state.
    if (netshadow && lights) lights->BrakeLights(now);
}

void NetPlayer::SetSideLights(bool, bool now) {
    const auto lights = Get<LightsController>();
    if (netshadow && lights) lights->SideLights(now);
}

void NetPlayer::OnAnimAction(const AnimAction&, const AnimAction& now) {
    // The action is played on the figure, so one that arrives before the figure exists is dropped
    // and not kept for later.
    if (!netshadow || !ac || !ac->racer || !ac->tr_racer) return;
    if (const auto racer = ac->tr_racer->Get<RacerController>())
        racer->SetAnimAction(Text(now.action), Text(now.param));
}

void NetPlayer::OnOutfitLoad(const std::string& old, const std::string& now) {
    LogInfo("{}.<color=green>OnOutfitLoad</color>", Owner().Name());
    const Ref<Object> figure = ac ? ac->tr_racer : nullptr;
    const auto outfit = figure ? figure->Get<Outfit>() : nullptr;
    // A text that is no outfit leaves the figure dressed as it was.
    if (outfit && OutfitSetup::FromJson(now)) outfit->UpdateOutfitJson(old, now);
}

void NetPlayer::OnLicencePlateSetup(const LobbyUtils::LicencePlateSetup&, const LobbyUtils::LicencePlateSetup& now) {
    LogInfo("{}.<color=green>OnLicencePlateSetup.1</color>", Owner().Name());
    if (!UpgradableOf(Owner())) return;
    LogInfo("{}.<color=green>OnLicencePlateSetup.2</color>", Owner().Name());
    const Ref<AxisCarController> controller = ac ? ac : Get<AxisCarController>();
    // The controller holds its plate under a more general type. The cast gives null when the
    // object there is not a LicencePlate, and the setup is then left unused.
    const auto plate =
        controller ? Ref<LicencePlate>(dynamic_cast<LicencePlate*>(controller->licencePlate.Pointer())) : nullptr;
    if (!plate) return;
    LogInfo("{}.<color=green>OnLicencePlateSetup.3</color>", Owner().Name());
    plate->ApplySetup(now);
}

void NetPlayer::ApplyPaints(int partType, const std::string& json, bool body) {
    if (body) LogInfo("{}<color=orange>.SetBodyPaints, setup:</color>{}", Owner().Name(), json);
    if (json.empty()) return;
    // A text that is no paint leaves the parts as they are.
    const std::optional<PaintSetup> setup = PaintSetup::FromJson(json);
    if (!setup) return;
    const auto part = static_cast<PartType>(partType);
    ApplyPaintSetup(Owner(), part, *setup, body, Owner().Name());
    // Racer paint also goes to the figure in tr_racer, which is searched separately from the car.
    if (part == PartType::Racer && ac && ac->tr_racer) ApplyPaintSetup(*ac->tr_racer, part, *setup, false, "");
}

void NetPlayer::ApplyStance() {
    const Ref<Upgradable> u = UpgradableOf(Owner());
    if (!u) return;
    // Each application replaces the offsets of the one before, which the wheels' places keep.
    u->ApplySettings(Value<&V::et>(), Value<&V::front_sh>(), Value<&V::rear_sh>());
}

void NetPlayer::InitAvatar() {
    InitGarage();
    const int id = PlayerId();
    // Own car or shadow is decided by comparing ids, so this gives the right answer only once the
    // id is known. That is why SetId calls it after the id has changed. The own car leaves on the
    // next line and gets no tag.
    netshadow = !IsOwnCar();
    if (!netshadow) return;
    Owner().SetName(fmt::format("car_{}", id));
    const bool flat = U5::GetOption("ava2D", 0);
    // The tags come with the room's pieces of the interface; a game without them shows none.
    const Asset<Template> tag = TryLoad<Template>(flat ? "GUI/UserAvatar" : "GUI/Avatar3D");
    if (!tag) return;
    // A second call, as when the id changes again, replaces the tag; without this the old one
    // would stay beside the new.
    if (avatar) Destroy(avatar);
    avatar = Instantiate(tag->Root());
    // For id 7 the name is "avatar_7" or "avatar3d_7". SetAvatarTextWithPlace finds the tag by it,
    // so the prefixes must agree in both places.
    avatar->SetName(fmt::format("{}{}", flat ? "avatar_" : "avatar3d_", id));
    if (const Ref<PlayerTag> made = avatar->Get<PlayerTag>()) made->InitAvatar(id);
}

void NetPlayer::SetAvatarTextWithPlace(const std::string& place) {
    // The tag that was made, whichever kind the option named then.
    const int id = PlayerId();
    for (const char* prefix : {"avatar_", "avatar3d_"}) {
        if (const Ref<PlayerTag> tag = Find<PlayerTag>(fmt::format("{}{}", prefix, id))) tag->SetTextWithPlace(place);
    }
}

// Start-up

void NetPlayer::OnStartClient() {
    InitGarage();
    if (!dt) dt = Get<Drivetrain>();
    if (IsOwnCar()) {
        const auto control = FindFirst<GameControl>(Search::All);
        if (control) control->car = &Owner();
        // The controller, wheels, drivetrain and sound each keep a flag of their own, so clearing
        // the one here is not enough: a part left out would go on taking itself for a shadow's.
        netshadow = false;
        if (const auto controller = Get<AxisCarController>()) controller->netshadow = false;
        for (const Ref<Wheel>& wheel : Owner().GetAllInChildren<Wheel>(Search::All)) wheel->netshadow = false;
        if (dt) dt->netshadow = false;
        if (const auto sound = Get<SoundController>()) sound->netshadow = false;
        // Only the rotation is taken from the start object. The position is the one the car was
        // made at, which the spawner's ownStart may have given.
        if (const Ref<Object> start = Find("StartPos0")) Owner().SetRotation(start->Rotation());
        if (const auto controls = FindFirst<Control>(Search::All)) controls->Activate(true);
        // Comes last, when control->car points at this car and the flags are cleared, so that the
        // parameters are prepared for a car already set up as the own one.
        if (control) control->PrepareParams();
    } else if (const auto body = Get<Rigidbody>()) {
        // Another player's body goes where its owner puts it, and pushes this game's cars without being pushed.
        body->SetKinematic(true);
    }
    U5::TurnGravity(true);
}

void NetPlayer::OnStartLocalPlayer() {
    // Lists the wheels and sizes wheelsPos, which OwnCarStep needs before it can send any poses.
    InitWheels();
    netshadow = false;
    InitRoomClient();
    if (roomClient) roomClient->carNetPhysic = Get<NetPhysic>();
    online_game = true;
    // Must follow the clearing of netshadow above, because SetOutfitJson drops the text on a
    // shadow.
    PublishStoredOutfit();
}

void NetPlayer::PublishStoredOutfit() {
    // The driver's figure is made only when he first steps out, and would tell his clothes only then: the others
    // would see the seated driver in the figure's default clothes meanwhile.
    const int manIndex = Value<&V::manIndex>();
    // The clothes are stored per figure, so the index picks the key. It can be as high as 255, and
    // LimitModelIndex brings it into the range of mans before the lookup.
    const std::string json = ProtectedStore().GetString(Outfit::StoreKey(U5C::mans[U5C::LimitModelIndex(manIndex)]));
    // A text that does not parse, such as an empty one for a figure never dressed, is not sent.
    if (OutfitSetup::FromJson(json)) SetOutfitJson(json);
}

void NetPlayer::OnStart() {
    if (!ac) ac = Get<AxisCarController>();
    // A second check after the one in OnCreate: even a car that the spawner made loses this
    // component if the game is not online by now.
    if (!U5::IsOnline()) return RemoveSelf();
    dt = Get<Drivetrain>();
    InitGarage();
    InitRoomClient();
    ax = Get<Axles>();
    online_game = U5::IsOnline();
}

void NetPlayer::InitWheels() {
    LogInfo("<color=green>initWheels for{}</color>", Owner().Name());
    if (!ax) ax = Get<Axles>();
    // Emptied first, so that a second call does not list the wheels twice.
    wheels.clear();
    if (ax) {
        for (const Ref<Wheel>& wheel : ax->allWheels) wheels.push_back(wheel);
    }
    // One pose more than there are wheels: four wheels give five, the last left at its default. It
    // is sent along but moves nothing, as the loops end with the wheels. The list must never be
    // shorter than wheels, because RpcSetWheelsPos writes to it by wheel index.
    wheelsPos.assign(wheels.size() + 1, NetPos{});
    wheelsInited = true;
}

// Per frame

void NetPlayer::OnFrame() {
    if (!online_game) return;
    if (!netshadow) return OwnCarStep();
    ShadowStep();
}

void NetPlayer::OwnCarStep() {
    if (!ac) ac = Get<AxisCarController>();
    if (!dt) dt = Get<Drivetrain>();
    if (dt && ac) {
        // Engine speed and three flags travel in one value: throttle past kThrottleOn, lightMode 2
        // or 3, and the driver out of the car. ShadowStep decodes it with the maxRPM of its own
        // copy, so the speed comes out right only if both games have the same figure for this car.
        SetValue<&V::byte_state>(ByteUtils::Codebyte(dt->rpm, dt->maxRPM, ac->throttleInput > kThrottleOn,
                                                     ac->lightMode == 2 || ac->lightMode == 3, ac->racerOut));
    }
    const float now = Time::Now();
    // Poses go out on a timer and not every frame. With an interval of 0.1 s at 60 frames a
    // second, that is every sixth or seventh frame.
    if (wheelsInited && now - wheels_update_last_time > WHEEL_UPDATE_INTERVAL) {
        for (std::size_t i = 0; i < wheels.size() && i < wheelsPos.size(); ++i) {
            // A missing wheel keeps its slot with the old pose, so that the indices after it still
            // mean the same wheels to the receiver.
            if (wheels[i]) wheelsPos[i] = {wheels[i]->wheelOnlinePos, wheels[i]->wheelOnlineRot};
        }
        wheels_update_last_time = now;
        CmdSetWheelsPos(wheelsPos);
    }
    // While the driver sits in the car these values are left as they were; a shadow reads them
    // only when its own figure is out.
    if (ac && ac->racerOut && ac->tr_racer) {
        SetValue<&V::man_position>(ac->tr_racer->Position());
        SetValue<&V::man_rotation>(ac->tr_racer->Rotation());
        if (const auto figure = ac->tr_racer->Get<RacerController>()) {
            SetValue<&V::man_actual_velocity>(figure->actualVelocity);
            SetValue<&V::man_depth>(figure->depth);
        }
    }
    TestKeys();
}

void NetPlayer::TestKeys() {
    // Only on a developer's game; and a text field that has the keyboard keeps every key from the game.
    if (Configuration::Get().Text(kTestKeysSetting) != "1") return;
    const Input& input = Input::Get();
    if (input.KeyboardCaptured()) return;
    // Acting on the release makes one change for each press, however long the key is held.
    if (input.Key("N").released) SetValue<&V::nick>(fmt::format("user{}", Random::Shared().Int(0, 1000)));
    if (input.Key("I").released) SetValue<&V::id>(Random::Shared().Int(0, 1000));
}

void NetPlayer::ShadowStep() {
    if (!ac) ac = Get<AxisCarController>();
    if (!dt) dt = Get<Drivetrain>();
    float target = 0;
    // Fills target and the three state fields from the one value. The flags hold from this frame
    // on; only the engine speed is eased, in the next step.
    ByteUtils::UncodeByte(Value<&V::byte_state>(), dt ? dt->maxRPM : 0, target, state_throttle, state_light, playerOut);
    // Each frame closes the same share of the gap that is left. Were kEngineFollow 0.1, a gap of
    // 1000 would shrink to 900 and then to 810.
    state_rpm += (target - state_rpm) * kEngineFollow;
    bool steppedOut = false;
    // Compares the owner's flag with what this copy shows, so ShowRacer is called for a change and
    // not on every frame.
    if (ac && playerOut != ac->racerOut) {
        ac->ShowRacer(playerOut, Value<&V::manIndex>());
        steppedOut = static_cast<bool>(ac->tr_racer);
        if (ac->tr_racer) ac->tr_racer->SetPose(ac->getPos0(), ac->getRot0());
    }
    // The interval is a divisor below, so at 0 the wheels are left alone.
    if (wheelsInited && WHEEL_UPDATE_INTERVAL > 0) {
        // Runs from 0 when poses arrive to 1 an interval later: 0.05 s into an interval of 0.2 s
        // it is 0.25. NetPosToWheelLerp clamps it, so when the next message is late the wheels
        // wait at the last pose and do not run past it.
        const float v_lerp = (Time::Now() - wheels_update_last_time) / WHEEL_UPDATE_INTERVAL;
        for (std::size_t i = 0; i < wheels.size() && i < wheelsPos.size(); ++i) {
            if (wheels[i]) NetPosToWheelLerp(wheelsPos[i], *wheels[i], v_lerp);
        }
    }
    // A figure that has just stepped out stands at the door, and follows the owner's from the next frame.
    if (playerOut && !steppedOut && ac && ac->racerOut && ac->tr_racer) {
        Object& figure = *ac->tr_racer;
        const Vec3 at = figure.Position();
        // The position closes kFigureFollow of the gap each frame, while the rotation is taken
        // over at once.
        figure.SetPose(at + (Value<&V::man_position>() - at) * kFigureFollow, Value<&V::man_rotation>());
        if (const auto racer = figure.Get<RacerController>()) {
            racer->actualVelocity = Value<&V::man_actual_velocity>();
            racer->depth = Value<&V::man_depth>();
        }
    }
}

void NetPlayer::NetPosToWheelLerp(const NetPos& netPos, Wheel& wheel, float v_lerp) const {
    const float t = std::clamp(v_lerp, 0.0f, 1.0f);
    if (!wheel.modelTransform) return;
    Object& model = *wheel.modelTransform;
    // The start is the pose before the last message, not where the model is now, so the wheel
    // moves evenly: from 0 to 0.1, t = 0.5 gives 0.05. Starting from the present place would slow
    // it down toward the end.
    const Vec3 position = wheel.wheelLastOnlinePos + (netPos.position - wheel.wheelLastOnlinePos) * t;
    model.SetLocalPose(position, Slerp(wheel.wheelLastOnlineRot, netPos.rotation, t));
    if (wheel.caliperModelTransform) {
        // The wheel's place in the car tells left from right; exactly 0 counts with the positive
        // side.
        const float side = wheel.Owner().LocalPosition().x < 0 ? -1.0f : 1.0f;
        // The caliper goes where the wheel goes but must not spin with it, so it gets only the
        // turn about the vertical axis. That turn comes from the newest rotation directly, without
        // the easing that the wheel has.
        wheel.caliperModelTransform->SetLocalPose(position, yRotation(side, netPos.rotation));
    }
}

Quat NetPlayer::yRotation(float side, const Quat& q) {
    // Half the turn about y, since a quaternion holds half angles. A pure turn of 30 degrees has w
    // = cos 15 and y = sin 15, so theta is 15 degrees and r is that same turn. The x and z parts
    // are dropped, and r has length 1 whatever the length of q.
    const float theta = std::atan2(q.y, q.w);
    Quat r(std::cos(theta), 0, std::sin(theta), 0);
    // Quat(0, 0, 1, 0) is a half turn about y, so on the negative side the caliper faces the other
    // way.
    if (side < 0) r = r * Quat(0, 0, 1, 0);
    return r;
}

void NetPlayer::TargetApplyForce(int id, const Vec3& point, const Vec3& force) {
    InitRoomClient();
    if (!roomClient) return;
    if (!roomClient->usersList) roomClient->usersList = Find<UsersList>("UsersList");
    // A force that names a user who is not in the list is dropped.
    if (!roomClient->usersList || !roomClient->usersList->GetUserObject(id)) return;
    if (const auto physic = Get<NetPhysic>()) physic->AddForceAtPosition(force, point);
}

void NetPlayer::OnTriggerEnter(Collider& other) {
    // Shadows pass through the stars without taking them; in each game only its own player's car
    // collects.
    if (!isLocalPlayer || other.Owner().Tag() != RaceBonus::kTag) return;
    // Whichever of the two triggers meets it first takes the star; the other finds it taken.
    if (const auto bonus = other.Get<RaceBonus>()) bonus->Complete();
}

// Commands

void NetPlayer::CmdSetWheelsPos(const std::vector<NetPos>& wheelsArray) {
    Send(NetPlayerCalls::CmdSetWheelsPos{wheelsArray});
}

// ToClientId is the player who wants the paint and aboutClientId the one who has it. The latter's
// own car answers in RpcGetPaintSettings, and ClientGetPaintSettings applies the answer for the
// former.
void NetPlayer::CmdNeedPaintSettings(int ToClientId, int aboutClientId, int partType) {
    Send(NetPlayerCalls::CmdNeedPaintSettings{ToClientId, aboutClientId, partType});
}

// Runs on the car's own game despite its name: it sends the answer to RpcGetPaintSettings on its
// way to ToClientId.
void NetPlayer::ServerSendPaintSettings(int ToClientId, int aboutClientId, int partType, const std::string& settings) {
    Send(NetPlayerCalls::ServerSendPaintSettings{ToClientId, aboutClientId, partType, settings});
}

// The id goes along because a receiving car acts only when its PlayerId() equals it. The upgrade,
// stance and wheel commands below carry one too.
void NetPlayer::CmdInstallLEDControllerModeRemotely(int lcm, int id) {
    Send(NetPlayerCalls::CmdInstallLEDControllerModeRemotely{lcm, id});
}

void NetPlayer::CmdInstallUpgradesRemotely(const std::string& ua, int id) {
    Send(NetPlayerCalls::CmdInstallUpgradesRemotely{ua, id});
}

void NetPlayer::CmdInstallSettingsRemotely(int version, float et, float front_sh, float rear_sh, int id) {
    Send(NetPlayerCalls::CmdInstallSettingsRemotely{version, et, front_sh, rear_sh, id});
}

void NetPlayer::CmdInstallWheelsRemotely(const std::string& uws, bool useSpacers, int id) {
    Send(NetPlayerCalls::CmdInstallWheelsRemotely{uws, useSpacers, id});
}

void NetPlayer::CmdSendImpulse(NetObjectRef hitObj, int id, const Vec3& point, const Vec3& velocity, int mass) {
    Send(NetPlayerCalls::CmdSendImpulse{hitObj, id, point, velocity, mass});
}

void NetPlayer::CmdSendForce(NetObjectRef hitObj, int id, const Vec3& point, const Vec3& force) {
    Send(NetPlayerCalls::CmdSendForce{hitObj, id, point, force});
}

// Client calls

void NetPlayer::OnClientCall(std::uint16_t call, NetReader& arguments) {
    namespace C = NetPlayerCalls;
    // Everything left is read before the call is looked at, so the reader stands at its end even
    // after an unknown call or one that does not decode.
    const std::string_view bytes = arguments.ReadBytes(arguments.BytesLeft());
    // The call's type appears in no parameter that it could be deduced from, so each case names it
    // through run.operator()<...>. The body runs only if the bytes decode as that type.
    const auto run = [&]<class Call>(auto body) {
        // A call with a number that is not finite never reaches the car.
        if (const std::optional<Call> decoded = DecodeArguments<Call>(bytes)) body(*decoded);
    };
    switch (call) {
        case C::RpcSetWheelsPos::kCallId:
            return run.operator()<C::RpcSetWheelsPos>(
                [&](const C::RpcSetWheelsPos& c) { RpcSetWheelsPos(c.wheelsArray); });
        case C::RpcGetPaintSettings::kCallId:
            return run.operator()<C::RpcGetPaintSettings>([&](const C::RpcGetPaintSettings& c) {
                RpcGetPaintSettings(c.ToClientId, c.aboutClientId, c.partType);
            });
        case C::ClientGetPaintSettings::kCallId:
            return run.operator()<C::ClientGetPaintSettings>([&](const C::ClientGetPaintSettings& c) {
                ClientGetPaintSettings(c.ToClientId, c.aboutClientId, c.partType, c.settings);
            });
        case C::RpcInstallLEDControllerModeRemotely::kCallId:
            return run.operator()<C::RpcInstallLEDControllerModeRemotely>(
                [&](const C::RpcInstallLEDControllerModeRemotely& c) {
                    RpcInstallLEDControllerModeRemotely(c.lcm, c.id);
                });
        case C::RpcInstallSettingsRemotely::kCallId:
            return run.operator()<C::RpcInstallSettingsRemotely>([&](const C::RpcInstallSettingsRemotely& c) {
                RpcInstallSettingsRemotely(c.version, c.et, c.front_sh, c.rear_sh, c.id);
            });
        case C::RpcInstallWheelsRemotely::kCallId:
            return run.operator()<C::RpcInstallWheelsRemotely>(
                [&](const C::RpcInstallWheelsRemotely& c) { RpcInstallWheelsRemotely(c.uws, c.useSpacers, c.id); });
        default:
            // Commands go from client to server, so one that arrives here is logged by name. A
            // number that is in no table is passed over silently.
            if (const NetPlayerCallInfo* info = FindNetPlayerCall(call); info && info->command) {
                LogError("Command {} called on client.", info->name);
            }
            return;
    }
}

void NetPlayer::RpcSetWheelsPos(const std::vector<NetPos>& wheelsArray) {
    // Restarts the clock from which ShadowStep works out v_lerp, so the movement toward the new
    // poses begins at 0.
    wheels_update_last_time = Time::Now();
    // OnStartLocalPlayer lists the wheels of the own car only; a shadow gets its list here, with
    // the first poses.
    if (!wheelsInited) InitWheels();
    // A shorter array moves only the wheels that it has poses for.
    for (std::size_t i = 0; i < wheels.size() && i < wheelsArray.size(); ++i) {
        wheelsPos[i] = wheelsArray[i];
        if (!wheels[i]) continue;
        Wheel& wheel = *wheels[i];
        // The old target becomes the new start and must be saved before it is overwritten below.
        // In the other order both ends would be equal, and the wheel would jump to each pose.
        wheel.wheelLastOnlinePos = wheel.wheelNewOnlinePos;
        wheel.wheelLastOnlineRot = wheel.wheelNewOnlineRot;
        wheel.wheelNewOnlinePos = wheelsArray[i].position;
        wheel.wheelNewOnlineRot = wheelsArray[i].rotation;
    }
}

void NetPlayer::RpcGetPaintSettings(int ToClientId, int aboutClientId, int partType) {
    // Only the car's own game answers; otherwise every game with a copy of the car would send its
    // settings too.
    if (!isLocalPlayer || PlayerId() != aboutClientId) return;
    // The number comes from another game, so it is held to the range of PartType before the cast,
    // with Racer as its upper end.
    if (partType < 0 || partType > static_cast<int>(PartType::Racer)) return;
    for (const Ref<Paint>& paint : PaintsOf(Owner(), static_cast<PartType>(partType), Search::Active)) {
        // One message goes out for each active paint of the type, so two such paints make two
        // answers.
        ServerSendPaintSettings(ToClientId, aboutClientId, partType, paint->ToSetup().ToJson());
    }
}

void NetPlayer::ClientGetPaintSettings(int ToClientId, int aboutClientId, int partType, const std::string& settings) {
    if (OwnUserId() != ToClientId) return;
    if (partType < 0 || partType > static_cast<int>(PartType::Racer)) return;
    const std::optional<PaintSetup> setup = PaintSetup::FromJson(settings);
    if (!setup) return;
    // The car and the figure are looked up as separate objects, for player 7 "car_7" and "man_7".
    // Either may be missing, and the other is still painted.
    for (const std::string_view kind : {"car_", "man_"}) {
        if (const Ref<Object> object = Find(fmt::format("{}{}", kind, aboutClientId))) {
            ApplyPaintSetup(*object, static_cast<PartType>(partType), *setup, false, "");
        }
    }
}

void NetPlayer::RpcInstallLEDControllerModeRemotely(int lcm, int id) {
    if (isLocalPlayer || PlayerId() != id) return;
    const Ref<LEDController> leds = LedsOf(Owner());
    // The same range check as in SetLedControllerMode, but the change goes through
    // UpdateModeRemotely and not straight into mode.
    if (leds && lcm >= 0 && lcm < std::ssize(leds->modes)) leds->UpdateModeRemotely(lcm);
}

void NetPlayer::RpcInstallSettingsRemotely(int version, float et, float front_sh, float rear_sh, int id) {
    // A stance from a newer game is ignored: at Version() 10 a message with version 11 does
    // nothing, while 10 and 9 are applied.
    if (isLocalPlayer || U5C::Version() < version || PlayerId() != id) return;
    if (const Ref<Upgradable> u = UpgradableOf(Owner())) u->ApplySettings(et, front_sh, rear_sh);
}

void NetPlayer::RpcInstallWheelsRemotely(const std::string& uws, bool useSpacers, int id) {
    if (isLocalPlayer) return;
    LogInfo("{}. *** InstallWheelsRemotely.1", Owner().Name());
    const auto description = Get<QorCarDescription>();
    // The rule of SetWheelsName again: a name of no or one character means the car's
    // default_wheels.
    const std::string set = uws.size() > 1 || !description ? uws : description->default_wheels;
    if (PlayerId() != id) return;
    LogInfo("{}.InstallWheelsRemotely (installing wheels).string:{}", Owner().Name(), uws);
    if (const Ref<Upgradable> u = UpgradableOf(Owner())) u->InstallWheels(set, useSpacers, true);
}

// The body

NetBodyPose NetPlayer::CurrentPose() const {
    NetBodyPose pose{.position = Owner().Position(), .rotation = Owner().Rotation()};
    // A car without a body still gives its place, with the velocities left at the defaults of
    // NetBodyPose.
    if (const auto body = Get<Rigidbody>()) {
        pose.velocity = body->Velocity();
        pose.angularVelocity = body->AngularVelocity();
    }
    return pose;
}

void NetPlayer::ShowPose(const NetBodyPose& pose) {
    // The velocities in the pose are not used: OnStartClient makes a shadow's body kinematic, so
    // placing it is enough.
    Owner().SetPose(pose.position, pose.rotation);
}

// What the rest of the car tells

void NetPlayer::PublishPaint(std::string_view setter, const std::string& json) {
    // A shadow must not publish, or paint that it has just received would go out again as its own.
    // The same test guards the plate, outfit, lights, action, build and stance below.
    if (netshadow) return;
    // The setter is the value's own name, compared in full; a name that matches none of the eight
    // changes nothing.
    if (setter == "paint_rims_setup") SetValue<&V::paint_rims_setup>(json);
    if (setter == "paint_body_setup") SetValue<&V::paint_body_setup>(json);
    if (setter == "paint_chrome_setup") SetValue<&V::paint_chrome_setup>(json);
    if (setter == "paint_windows_setup") SetValue<&V::paint_windows_setup>(json);
    if (setter == "paint_shade1_setup") SetValue<&V::paint_shade1_setup>(json);
    if (setter == "paint_shade2_setup") SetValue<&V::paint_shade2_setup>(json);
    if (setter == "paint_neon_setup") SetValue<&V::paint_neon_setup>(json);
    if (setter == "paint_racer_setup") SetValue<&V::paint_racer_setup>(json);
}

void NetPlayer::PublishPlate(const LobbyUtils::LicencePlateSetup& setup) {
    if (!netshadow) SetValue<&V::licencePlateSetup>(setup);
}

void NetPlayer::SetOutfitJson(const std::string& json) {
    if (!netshadow) SetValue<&V::OutfitJson>(json);
}

void NetPlayer::PublishLights(bool sideLights, bool brakeLights) {
    // Lights also wait for online_game, so a switch made before the online start is not published.
    if (!online_game || netshadow) return;
    SetValue<&V::sideLights>(sideLights);
    SetValue<&V::brakeLights>(brakeLights);
}

void NetPlayer::PublishAnimAction(std::string_view action, std::string_view param) {
    if (netshadow) return;
    // Action and parameter form one value, so that a receiver cannot get a new action with the
    // parameter of the last.
    SetValue<&V::animAction>(AnimAction{std::string(action), std::string(param)});
}

void NetPlayer::PublishSpacers(bool useSpacers) {
    SetValue<&V::useSpacers>(useSpacers);
}

void NetPlayer::PublishBuild(std::string_view parts, std::string_view wheels) {
    if (netshadow) return;
    SetValue<&V::ustring>(std::string(parts));
    SetValue<&V::wheels_name>(std::string(wheels));
}

void NetPlayer::PublishStance(float et, float front_sh, float rear_sh) {
    if (netshadow) return;
    SetValue<&V::et>(et);
    SetValue<&V::front_sh>(front_sh);
    SetValue<&V::rear_sh>(rear_sh);
}

RECORD(NetPos) {
    FIELDS(position, rotation);
}

RECORD(AnimAction) {
    FIELDS(action, param);
}

RECORD(LobbyUtils::LicencePlateSetup) {
    FIELDS(playerID, style, shape, firstLetter, digits, second2Letters, digits_region, hasImage);
}

RECORD(NetPlayerValues) {
    FIELDS(id, nick, useSpacers, wheels_name, ustring, led_controller_mode, paint_rims_setup, paint_body_setup,
           paint_chrome_setup, paint_windows_setup, paint_shade1_setup, paint_shade2_setup, paint_neon_setup,
           paint_racer_setup, et, front_sh, rear_sh, brakeLights, sideLights, byte_state, man_position, man_rotation,
           man_actual_velocity, man_depth, animAction, manIndex, OutfitJson, licencePlateSetup);
}

COMPONENT(NetPlayer) {
    // WHEEL_UPDATE_INTERVAL is written like a constant but is open to data here. Sender and
    // receiver should hold the same number: with poses sent every 0.1 s and 0.2 s set on the
    // receiver, a wheel gets halfway before the next pose arrives.
    FIELDS(WHEEL_UPDATE_INTERVAL, wheels_update_last_time, avatar, state_rpm, state_throttle, state_light, playerOut,
           netshadow, online_game, isLocalPlayer, wheelsInited);
    // The synchronised values as they stand on this game, the own car's as sent, a shadow copy's as received.
    type.Property("values", [](const NetPlayer& car) { return car.values.Values(); });
    // The wheels' poses in the car's frame, as last sent or received.
    type.Property("wheelsPos", [](const NetPlayer& car) { return car.wheelsPos; });
    METHODS(InitGarage, InitRoomClient, InitAvatar, InitWheels, SetAvatarTextWithPlace);
}

}  // namespace marvek
