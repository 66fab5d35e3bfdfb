// The lights button shows which of the light modes is on. Only data refers to it.

#include "engine/scene/describe.h"
#include "engine/ui/graphics/image.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/controls/control.h"

namespace marvek {

/// On the lights element of the touch controls, under "Control".
class LightModeIcon : public Component {
public:
    std::vector<Asset<Sprite>> sprites;  ///< by light mode: off, side lights, dipped and main beam

    void OnStart() override { control_ = Owner().Parent()->Get<Control>(); }

    void OnFrame() override {
        const int mode = control_ && control_->ax ? control_->ax->lightMode : 0;
        if (mode < 0 || mode >= Count(sprites)) return;
        const Ref<UiImage> image = Get<UiImage>();
        if (image && image->sprite != sprites[mode]) image->sprite = sprites[mode];
    }

private:
    Ref<Control> control_;
};

COMPONENT(LightModeIcon) {
    FIELDS(sprites);
}

}  // namespace marvek
