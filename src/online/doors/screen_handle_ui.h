#pragma once

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace marvek {

class CarCamera;
class Lock;

enum class ScreenHandleStatus { shHidden, shVisible, shActive };

/// The on-screen handle of a lock. It follows the lock across the screen, shows faintly once the camera's aim comes
/// within 10 m and fully within about 3 m, and starts the lock's next run when it is touched.
class ScreenHandleUI : public Component {
public:
    std::vector<Ref<UiImage>> images;
    std::vector<Ref<Label>> labels;
    Ref<UiImage> textBack;  ///< behind the text, drawn dark

    ScreenHandleStatus status = ScreenHandleStatus::shHidden;
    Ref<Object> tr;  ///< the lock's place
    Ref<Object> cam;
    Ref<Camera> camera;
    Ref<CarCamera> carCamera;
    Ref<Canvas> canvas;
    Ref<UiRect> rt;
    Ref<Lock> _lock;
    float SquareCamDistance = 0;  ///< from the camera's aim to the lock, m²
    Rect worldRect;               ///< pixels, where it last showed
    float alpha = 0;
    float goAlpha = 1;

    /// Squared distances, m², beyond which it is hidden, and within which it is fully shown.
    static constexpr float kHiddenBeyond = 100;
    static constexpr float kActiveWithin = 10;

    void OnStart() override;
    void OnLateFrame() override;

    void Init(Object& obj, Lock& lock);
    void OnClick();
    void SetLabel(std::string_view txt);
    void SetRaycastTarget(bool value);
    void ComputeStatusAndAlpha();
    /// One frame's step of the fade toward `goAlpha`.
    void UpdateColors();

private:
    void Follow();
};

}  // namespace marvek
