/*
 * Turns boxes measured from the top of the screen into shapes on the list of `OverlayPass`, which
 * accepts them only during `OnOverlay`. Nothing is kept between frames, so a label shows only as
 * long as it is asked for.
 */
#include "engine/render/flat/overlay.h"

#include "engine/device/display.h"
#include "engine/render/flat/overlay_pass.h"

namespace marvek::Overlay {
namespace {

constexpr Color kEdge{0, 0, 0, 0.6f};
constexpr Color kPanel{0.05f, 0.06f, 0.08f, 0.75f};
constexpr float kTitleMargin = 4;  // pixels

Rect FromBottom(const Rect& box) {
    // On a screen 1080 high, a box at y 10 with height 30 has its lower edge at 1040, measured
    // from the bottom.
    return {{box.position.x, ScreenSize().y - box.Max().y}, box.size};
}

void Write(const Rect& box, std::string_view text, const TextStyle& style, const Color& color) {
    DrawList& list = OverlayPass::Get().List();
    const TextLayout layout = LayOutText(text, style, box.size);
    // Added first so that the letters cover it; its alpha follows the text's, so that both fade
    // together.
    list.AddTextOutline(layout, FromBottom(box).position, kEdge.WithAlpha(kEdge.a * color.a), 1);
    list.AddText(layout, FromBottom(box).position, color);
}

}  // namespace

void Label(const Rect& box, std::string_view text, const Color& color, float size) {
    Write(box, text, {.size = size, .truncate = true}, color);
}

void Box(const Rect& box, std::string_view title) {
    OverlayPass::Get().List().AddRect(FromBottom(box), kPanel);
    Write({box.position + kTitleMargin, box.size - 2 * kTitleMargin}, title,
          {.size = kTextSize, .alignment = TextAnchor::UpperCenter, .truncate = true}, kWhite);
}

void Picture(const Rect& box, const Asset<Texture>& texture, const Color& color) {
    if (texture) OverlayPass::Get().List().AddTexture(texture, FromBottom(box), color);
}

}  // namespace marvek::Overlay
