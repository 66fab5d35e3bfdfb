#include "vehicle/stored_car.h"

#include "engine/assets/template.h"
#include "engine/store/store.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {

std::string StoredCarName() {
    return ProtectedStore().GetString("CarName", "Uaz");
}

Ref<Object> PlaceCar(const std::string& name, const Object& place) {
    // Cars lie at the top of the data folder; a name with a slash is some other template's.
    const Asset<Template> model = name.find('/') == std::string::npos ? TryLoad<Template>(name) : nullptr;
    if (!model || !model->Root().Get<AxisCarController>()) {
        LogError("there is no car \"{}\"", name);
        return {};
    }
    const Ref<Object> car = Instantiate(model->Root(), place.Position(), place.Rotation());
    car->SetName(name);
    return car;
}

}  // namespace marvek
