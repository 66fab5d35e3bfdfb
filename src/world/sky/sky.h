#pragma once

#include <array>

#include "common/driving_roles.h"
#include "common/shell_roles.h"
#include "engine/core/curve.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "world/sky/sky_sample.h"

namespace marvek {

/// The time of day, and the sun, air and sky that go with it. On the object "Sky" of every outdoor scene.
///
/// Two samples are blended: slot 0 holds a night or a day, slot 1 a morning or an evening. Each is swapped at an hour
/// at which `crvA1` hides it.
class Sky : public Component, public FogSwitch, public SkyDome {
public:
    enum Kind { kNight, kMorning, kDay, kEvening };

    using Samples = std::vector<SkySample>;
    using Materials = std::vector<Asset<Material>>;

    Samples samples_morning, samples_day, samples_evening, samples_night;
    SkySample overcast;    ///< rain cloud over the whole sky: its picture, and colours that filter those of the hour
    Curve crvA1;           ///< the weight of slot 0 over the day, which runs from 0 to 1
    float DayLength = 60;  ///< real seconds for 24 hours
    float DayBegin = 9;    ///< h; it is night before this and after `DayEnd`
    float DayEnd = 20;
    float Fogginess = 0;       ///< a fixed amount for the scene, for what glows with the ambient light
    bool hide_update = false;  ///< stops all work from frame to frame

    Ref<MeshRenderer> sphere;
    Ref<Object> light;
    Ref<Light> l;
    Asset<Material> up, down;  ///< above and below the horizon
    std::array<std::string, 2> texNames{"_MainTex", "_Tex"};
    Materials m_reflections, m_matte_reflections;
    Materials night_illum;     ///< switched when night falls or ends
    Materials m_LM_materials;  ///< switched every frame

    float DayTime = 0;      ///< h, 0..24
    float DayTimeLast = 0;  ///< of the frame before
    bool isNight = false;
    bool SetNight = true;  ///< `night_illum` is lit

    SkySample sample1, sample2;  ///< of slots 0 and 1
    int s1 = 0, s2 = 0;          ///< their places in their sets
    float a1 = 0, a2 = 0;        ///< their weights
    std::string tn;              ///< the picture that was chosen last

    Ref<Object> cam_tr;
    float sphereScale = 1;
    float sky_size = 0;  ///< m
    float fogDensity = 0;
    float cloudCover = 0;     ///< 0..1, how much of the clear sky `overcast` hides; the weather sets it
    bool underwater = false;  ///< fog and ambient light are left to the water
    bool hideFog = false;
    bool hide_ambient = false;  ///< `ConstantAmbient` stands in for the samples' ambient light
    Color ConstantAmbient = kWhite;

    /// Chooses both slots for the present hour.
    void FirstInit();

    /// Picks a sample of the `Kind` `type` and loads its pictures.
    void SelectMaterialToSlot(int slot, int type);

    /// Also tells `isNight` at once.
    void SetDayTime(float hours);

    /// The next scene starts at the hour that was saved last.
    void SaveDayTime() const;

    /// Takes the hour from an online room's clock, s, where the background asks for that.
    void FollowRoomClock(double seconds);

    void BackgroundLoaded();
    void SetSphereScale(float scale) override;
    void SetHideFog(bool hide) override { hideFog = hide; }
    void SetNorth(float x, float y, float z);
    void SetHorizonColor(const Color& color);

    /// The last sample with that picture, or -1.
    static int SamplesArrayHasTexture(const Samples& samples, std::string_view name);

    /// Black when no sample has that picture.
    Color GetHorizonColor(std::string_view name) const;

    /// Where a point of the sky's picture lies on the sphere.
    Vec3 UvToWorld(const Vec2& uv) const;
    Vec3 UvNearestVertexToWorld(const Vec2& uv) const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void AdvanceClock();
    void FollowCamera();
    void SwapHiddenSamples();
    void ApplyFog(const SkySample& blend);
    void ApplyAmbient(const SkySample& blend) const;
    void ApplyWeights() const;
    void ApplyCloud(const SkySample& blend) const;
    void SwitchNightLights();
    void ShareWithAllShaders() const;

    std::array<Asset<Cubemap>, 2> mirrored_;  ///< by slot
};

}  // namespace marvek
