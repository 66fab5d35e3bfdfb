#pragma once

#include "engine/ui/graphics/image.h"

namespace marvek {

/// The black image through which every scene comes and goes, on the object "Fader".
class FaderUI : public Component {
public:
    enum class UIFaderMode { fmFadeIn, fmFadeOut, fmOff };

    /// In place of a scene's name: ends the application.
    static constexpr std::string_view kQuit = "Quit";

    UIFaderMode mode = UIFaderMode::fmFadeIn;
    float fade_start_time = 0;  ///< scene time
    float fade_time = 0.2f;     ///< s
    std::string sceneName;
    bool start_faded = false;
    Ref<UiImage> fade_image;

    /// A second request during the fade changes the scene, but not the timing.
    void FadeOut(std::string scene);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Leave() const;
};

/// Through the scene's fader; nothing when it has none.
void FadeToScene(std::string scene);

}  // namespace marvek
