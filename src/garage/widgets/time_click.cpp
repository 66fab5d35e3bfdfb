#include "engine/scene/describe.h"
#include "engine/ui/graphics/label.h"
#include "garage/hub/garage.h"
#include "shell/utilities/u5.h"
#include "world/sky/sky.h"

namespace marvek {

/// The garage's clock: shows the time of day, and winds it on by an hour at a tap.
struct TimeClick : Component {
    Ref<Label> txt;  ///< that of its own object, unless it is set
    Ref<Sky> sky;

    void OnStart() override {
        sky = Find<Sky>("Sky");
        if (!sky) return DestroyNow(*this);
        if (!txt) txt = Get<Label>();
    }

    void OnFrame() override {
        if (txt && sky) txt->SetText(U5::FloatToDayTime(sky->DayTime));
    }

    void OnClick() {
        constexpr float kHoursInDay = 24;
        const float later = sky->DayTime + 1;
        sky->SetDayTime(later < kHoursInDay ? later : 0);
        sky->SaveDayTime();

        garage& hub = *Find<garage>("garage");
        hub.UpdateCarLightFromTime();
        if (hub.car) U5C::UpdateReflections(*hub.car);
    }
};

COMPONENT(TimeClick) {
    FIELDS(txt, sky);
    METHODS(OnClick);
}

}  // namespace marvek
