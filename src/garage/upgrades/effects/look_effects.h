#pragma once

#include "appearance/paint/paint.h"
#include "engine/render/renderer.h"
#include "vehicle/lights/roles.h"

/// What a part may do to the way that the car looks.
namespace marvek {

class UpgradeVisibleParts : public Component, public PartVisibility {
public:
    bool IsInstalled() const override;
    void InstallVisibleParts(bool show);
};

class UpgradeMaterial : public Component {
public:
    std::vector<Ref<Renderer>> parts;
    Asset<Material> mtlInstalled;
    Asset<Material> mtlDefault;
};

/// Bare carbon, which the paint leaves alone.
class UpgradeCarbon : public Component {
public:
    std::vector<Ref<Renderer>> parts;
    Asset<Material> myCarbon;

    void Install();
    void Uninstall();

private:
    struct Covered {
        Ref<Renderer> renderer;
        Asset<Material> material;
        std::string tag;
    };

    std::vector<Covered> covered_;
};

class UpgradeAntichrome : public Component {
public:
    std::vector<Ref<Renderer>> parts;
    Asset<Material> myChrome;
};

/// Gives one or two unpainted meshes the body's colour.
class UpgradePartColor : public Component {
public:
    Ref<Paint> partPaint;
    Ref<Paint> partPaint2;
    Asset<Material> old_mat;

    void Install();
    void Uninstall();
};

/// A vinyl over the whole body.
class UpgradeDecal : public Component {
public:
    std::string TextureName;

    void Install(bool setup);
    void SetTextureToBody(std::string_view path);
};

class UpgradeXenon : public Component {
public:
    Color XenonColor = kWhite;
    float XenonBrightness = 1;
};

}  // namespace marvek
