#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/widgets/slider.h"
#include "garage/hub/garage.h"
#include "garage/upgrades/upgradable.h"
#include "vehicle/car_description.h"

namespace marvek {

/// Beside a slider: stores one setting of the garage's car, in centimetres, and has the car apply it.
class CarPropertySlider : public Component {
public:
    std::string property;  ///< "et", "front_sh" or "rear_sh"
    float value = 0;       ///< until one is stored

    Ref<Slider> s;
    Ref<garage> _garage;

    void OnCreate() override {
        if (!_garage) InitGarage();
        s = Get<Slider>();
    }

    void OnEnable() override {
        if (HasCar()) s->SetValueSilently(ProtectedStore().GetFloat(Key(), value));
    }

    void ValueChangeCheck() {
        if (!HasCar()) return;
        ProtectedStore().SetFloat(Key(), s->Value());
        if (const Ref<Upgradable> u = Upgradable::Of(_garage->car)) u->LoadCarSettings();
    }

    void InitGarage() { _garage = Find<garage>("garage"); }
    const std::string& GetCarName() const { return _garage->car->Get<QorCarDescription>()->car_name; }

private:
    bool HasCar() const { return _garage && _garage->car; }
    std::string Key() const { return GetCarName() + "_" + property; }
};

COMPONENT(CarPropertySlider) {
    FIELDS(s, property, value, _garage);
    METHODS(ValueChangeCheck, InitGarage);
}

}  // namespace marvek
