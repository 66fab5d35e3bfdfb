/*
 * Takes a picture of the screen without the interface, shrinks it to a thumbnail and encodes it as
 * PNG, hiding the panels meanwhile.
 */
#include "engine/assets/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "garage/hub/garage.h"

namespace marvek {

Task garage::CaptureScreen() {
    constexpr int kHeight = 100;  // pixels
    const Ref<Object> panels = Find("UI Root");
    if (panels) panels->SetActive(false);
    // The hidden panels leave the picture only once a frame has been drawn without them.
    co_await EndOfFrame();

    const Bitmap screen = Graphics::Get().ReadScreen();
    // Keeps the proportions: 1920x1080 gives 100 / 1080 * 1920, rounded to 178.
    const int width = RoundToInt(static_cast<float>(kHeight) / screen.Height() * screen.Width());
    const std::string png = screen.Resized(width, kHeight).EncodePng();
    LogInfo("Captured the screen: {}x{}, {} bytes", width, kHeight, png.size());
    if (panels) panels->SetActive(true);
}

}  // namespace marvek
