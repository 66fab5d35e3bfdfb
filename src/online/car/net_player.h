#pragma once

#include <string>
#include <vector>

#include "appearance/outfit/outfit.h"
#include "appearance/roles.h"
#include "common/car_roles.h"
#include "engine/net/object_client.h"
#include "engine/scene/component.h"
#include "garage/upgrades/roles.h"
#include "online/messages/net_player.h"
#include "online/network/roles.h"
#include "vehicle/driver/roles.h"
#include "vehicle/lights/roles.h"

namespace marvek {

class AxisCarController;
class Axles;
class Drivetrain;
class MarvekNetworkManager;
class Wheel;
class garage;

/// The networked car, on the root of every car template. A room spawns one car for each player; on the player's own
/// game it is the own car, driven by the simulation, and on every other game a shadow copy that its values, calls and
/// body poses rebuild and move. A car that no room has spawned loses it as soon as it is made.
class NetPlayer final : public Component,
                        public NetSyncBehaviour<NetPlayerFields>,
                        public NetBody,
                        public CarOwner,
                        public RemoteEngine,
                        public LookPublisher,
                        public SharedOutfit,
                        public LightsPublisher,
                        public AnimActionPublisher,
                        public TuningPublisher,
                        public RoomCar {
public:
    /// The setting that lets the keys N and I give the own car a random name and id, to try a room alone.
    static constexpr std::string_view kTestKeysSetting = "developer.roomTestKeys";
    static constexpr float kThrottleOn = 0.6f;    ///< of the throttle input
    static constexpr float kEngineFollow = 0.3f;  ///< of the gap, each frame
    static constexpr float kFigureFollow = 0.5f;  ///< of the gap, each frame

    /// Cars made while one of these lives are a room's, and keep their networked player.
    class RoomSpawn {
    public:
        RoomSpawn() { ++depth_; }
        ~RoomSpawn() { --depth_; }
        RoomSpawn(const RoomSpawn&) = delete;
        RoomSpawn& operator=(const RoomSpawn&) = delete;
        static bool Active() { return depth_ > 0; }

    private:
        static inline int depth_ = 0;
    };

    float WHEEL_UPDATE_INTERVAL = 0.25f;  ///< s
    float wheels_update_last_time = 0;    ///< game time of the last send, or of the last receipt
    Ref<Object> avatar;                   ///< the name tag of a shadow copy
    bool state_light = false;
    bool playerOut = false;
    bool netshadow = true;
    bool online_game = false;
    bool isLocalPlayer = false;  ///< the room spawned it for this game's own player
    Ref<Drivetrain> dt;
    Ref<AxisCarController> ac;
    Ref<Axles> ax;
    Ref<garage> _g;
    Ref<MarvekNetworkManager> roomClient;
    std::vector<Ref<Wheel>> wheels;
    std::vector<NetPos> wheelsPos;
    bool wheelsInited = false;

    NetPlayer();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

    /// The room's object that this is, on the client that spawned it.
    void Link(NetObjectClient& objects, NetObjectId object, bool owned);
    /// The own driver's clothes as the garage stored them, sent with the car's first values.
    void PublishStoredOutfit();
    /// The client no longer has the object.
    void Unlink() { objects_ = nullptr; }
    NetObjectId ObjectId() const { return object_; }

    template <auto kField>
    const auto& Value() const {
        return values.Get<kField>();
    }
    /// The network setter: stores and marks a value that differs.
    template <auto kField>
    void SetValue(const auto& value) {
        values.Set<kField>(value);
    }

    // Start-up
    void OnStartClient() override;
    void OnStartLocalPlayer() override;

    void InitGarage();
    void InitRoomClient();
    void InitAvatar();
    /// Shows a race place ahead of the name on this car's tag; an empty place shows the name alone.
    void SetAvatarTextWithPlace(const std::string& place);
    void InitWheels();

    // Per frame
    void NetPosToWheelLerp(const NetPos& netPos, Wheel& wheel, float v_lerp) const;
    static Quat yRotation(float side, const Quat& q);

    /// A push from another player's car, which the car's networked physics takes.
    void TargetApplyForce(int id, const Vec3& point, const Vec3& force);

    // Commands, to the server
    void CmdSetWheelsPos(const std::vector<NetPos>& wheelsArray);
    void CmdNeedPaintSettings(int ToClientId, int aboutClientId, int partType);
    void ServerSendPaintSettings(int ToClientId, int aboutClientId, int partType, const std::string& settings);
    void CmdInstallLEDControllerModeRemotely(int lcm, int id);
    void CmdInstallUpgradesRemotely(const std::string& ua, int id);
    void CmdInstallSettingsRemotely(int version, float et, float front_sh, float rear_sh, int id);
    void CmdInstallWheelsRemotely(const std::string& uws, bool useSpacers, int id);
    void CmdSendImpulse(NetObjectRef hitObj, int id, const Vec3& point, const Vec3& velocity, int mass);
    void CmdSendForce(NetObjectRef hitObj, int id, const Vec3& point, const Vec3& force);

    // Client calls, from the server
    void OnClientCall(std::uint16_t call, NetReader& arguments) override;
    std::string CallName(std::uint16_t call) const override { return NetPlayerCallName(call); }
    void RpcSetWheelsPos(const std::vector<NetPos>& wheelsArray);
    void RpcGetPaintSettings(int ToClientId, int aboutClientId, int partType);
    void ClientGetPaintSettings(int ToClientId, int aboutClientId, int partType, const std::string& settings);
    void RpcInstallLEDControllerModeRemotely(int lcm, int id);
    void RpcInstallSettingsRemotely(int version, float et, float front_sh, float rear_sh, int id);
    void RpcInstallWheelsRemotely(const std::string& uws, bool useSpacers, int id);

    // The body
    NetBodyPose CurrentPose() const override;
    void ShowPose(const NetBodyPose& pose) override;

    // What the rest of the car asks
    bool IsLocalPlayer() const override { return isLocalPlayer; }
    int PlayerId() const override { return values.Get<&NetPlayerValues::id>(); }
    bool IsNetShadow() const override { return netshadow; }
    void PublishPaint(std::string_view setter, const std::string& json) override;
    void PublishPlate(const LobbyUtils::LicencePlateSetup& setup) override;
    const std::string& OutfitJson() const override { return values.Get<&NetPlayerValues::OutfitJson>(); }
    void SetOutfitJson(const std::string& json) override;
    void PublishLights(bool sideLights, bool brakeLights) override;
    void PublishAnimAction(std::string_view action, std::string_view param) override;
    void PublishSpacers(bool useSpacers) override;
    void PublishBuild(std::string_view parts, std::string_view wheels) override;
    void PublishStance(float et, float front_sh, float rear_sh) override;
    std::string PlayerNick() const override { return values.Get<&NetPlayerValues::nick>(); }

private:
    void SetUpHooks();
    // The hooks of the values, run when one changes, with its old and new content.
    void SetId(int, int);
    void SetNick(const std::string&, const std::string&);
    void SetUseSpacers(bool, bool);
    void SetWheelsName(const std::string&, const std::string&);
    void SetUpgrades(const std::string&, const std::string&);
    void SetLedControllerMode(int, int);
    void SetRimsPaints(const std::string&, const std::string&);
    void SetBodyPaints(const std::string&, const std::string&);
    void SetChromePaints(const std::string&, const std::string&);
    void SetWindowsPaints(const std::string&, const std::string&);
    void SetShade1Paints(const std::string&, const std::string&);
    void SetShade2Paints(const std::string&, const std::string&);
    void SetNeonPaints(const std::string&, const std::string&);
    void SetRacerPaints(const std::string&, const std::string&);
    void SetEt(float, float);
    void SetFrontSh(float, float);
    void SetRearSh(float, float);
    void SetBrakelights(bool, bool);
    void SetSideLights(bool, bool);
    void OnAnimAction(const AnimAction&, const AnimAction&);
    void OnOutfitLoad(const std::string&, const std::string&);
    void OnLicencePlateSetup(const LobbyUtils::LicencePlateSetup&, const LobbyUtils::LicencePlateSetup&);

    template <auto kField, class Hook>
    void BindHook(Hook hook) {
        values.OnChange<kField>([this, hook](const auto& old, const auto& now) { (this->*hook)(old, now); });
    }
    void OwnCarStep();
    void ShadowStep();
    void TestKeys();
    /// The logged-in account's id, 0 when none.
    int OwnUserId();
    bool IsOwnCar();
    void ApplyPaints(int partType, const std::string& json, bool body);
    void ApplyStance();
    void RemoveSelf();
    template <class Call>
    void Send(const Call& call);

    NetObjectClient* objects_ = nullptr;
    NetObjectId object_ = 0;
    bool roomSpawned_ = false;
};

}  // namespace marvek
