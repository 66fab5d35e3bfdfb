#pragma once

#include "engine/render/renderer.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/event.h"

namespace marvek {

class Mesh;

/// Text in the world, in its object's x-y plane, to be read by one who looks along +z. It is sharp at any distance.
/// Changes show by the next frame; `Rebuild` makes them at once.
class TextMesh final : public Renderer {
public:
    Asset<Font> font;         ///< the default font when null
    float characterSize = 1;  ///< of an em, m
    float fontSize = 14;      ///< the number in a size tag that stands for `characterSize`
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::MiddleCenter;  ///< the point of the text that lies at the object; aligns lines too
    bool onBaseline = false;  ///< the first line stands on the object, whatever the anchor's height
    float lineSpacing = 1;
    float maxWidth = 0;  ///< m; a wider text is made smaller; 0 for no limit
    bool richText = true;

    Color color = kWhite;
    float outlineWidth = 0;  ///< in fiftieths of an em, up to 6
    Color outlineColor = kBlack;
    bool lit = false;  ///< as paint on a sign is, and a display is not

    Event<> onRebuilt;

    TextMesh() { castShadows = ShadowCasting::Off; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    void Rebuild();

    /// A quad for each letter; null until it is first built.
    const Asset<Mesh>& GetMesh() const { return mesh_; }

    Bounds WorldBounds() const override;
    void Submit(const View& view, DrawQueue& queue) override;

    void OnEnable() override;
    void OnLateFrame() override;

private:
    /// All but the text that the mesh depends on.
    struct Setting {
        TextStyle style;
        float characterSize, maxWidth;
        bool onBaseline;
        Color color;

        bool operator==(const Setting&) const = default;
    };

    Setting CurrentSetting() const;
    void AddLetters(const TextLayout& layout);

    std::string text_;
    std::string builtText_;
    std::optional<Setting> builtSetting_;
    Asset<Mesh> mesh_;
    Asset<Texture> letters_;
    Asset<Material> look_;
};

}  // namespace marvek
