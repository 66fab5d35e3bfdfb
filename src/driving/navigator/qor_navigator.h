#pragma once

#include "engine/assets/template.h"
#include "engine/render/mesh_renderer.h"

namespace marvek {

class GameControl;
class Rigidbody;
class Sky;
class TextMesh;

/// The map screen on a dashboard. It shows a window of the material "Materials/" + scene + "navi", north up, and
/// switches itself off in a scene without a map.
///
/// Two objects tie the map to the world: "ZeroRef" at the origin and "NavRef" anywhere off both axes. The x of each
/// one's scale is its u on the map, and the z is minus its v.
class QorNavigator : public Component {
public:
    static constexpr Vec2 kScreenSize{0.159f, 0.1138f};  ///< m

    float km = 0.5f;         ///< the window spans its square, as a share of the map
    bool show_txt = true;    ///< speed and time
    bool debug = false;      ///< follows the reference objects while they are being placed
    std::string debugLevel;  ///< for a scene without a name

    std::string levelname = "way1";
    bool online = false;
    bool netshadow = false;  ///< in another player's car, where it rests
    float pky = 180;         ///< added to the arrow's heading, degrees
    Vec3 AServicePos;        ///< zero when there is no service
    float mx = 0, mz = 0;    ///< the car on the map
    float six = 0, siy = 0;  ///< the service on the screen, m

    void OnStart() override;
    void OnFrame() override;

private:
    /// The screen's mesh has four corners: lower left, upper right, and the other two.
    using Corners = std::array<Vec2, 4>;

    void ChooseLevel();
    void Calibrate();
    void SetUpWindow();
    void SetUpSigns(const GameControl& control);
    void MoveWindow();
    void PlaceServiceIcon();
    void UpdateTexts();
    Vec2 ToWorld(const Vec2& uv) const;
    Ref<Object> Part(std::string_view path) const { return Owner().FindChild(path); }

    Ref<Object> ZeroRef, NavRef;
    float x0 = 0, z0 = 0;  ///< of "ZeroRef"
    float kx = 0, kz = 0;  ///< the change of its scale with each metre

    Asset<Mesh> mesh;
    Corners uvd;  ///< from the window's middle
    Corners uvp;  ///< in the world
    Ref<Object> car, compass, service_icon;
    Ref<Rigidbody> body;
    Ref<Sky> sky;
    Ref<TextMesh> tms, tmt;
    float l_update_time = -kInfinity;
};

/// These two mark objects in scenes, and do nothing.
class NavPoint : public Component {
public:
    std::string rootName = "AllNavs";
    std::string newTag;

    bool hi() const { return true; }
};

class MeshPath : public Component {
public:
    Asset<Template> sample;
};

}  // namespace marvek
