#include "driving/missions/factory_database.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "garage/catalogue/cars.h"
#include "shell/utilities/u5.h"
#include "vehicle/stored_car.h"

namespace marvek {

/// Stands the next mission's car on its own object, and tells the task. After the last mission it shows that one's car,
/// which is the reward.
struct MissionPreview : Component {
    Ref<FactoryDatabase> database;
    Ref<Label> carTitle, task;

    void OnStart() override {
        // A car reads this as it is made, and then leaves off the parts that the player has bought for it.
        ProtectedStore().SetBool("FactoryMode", true);
        const int next = ProtectedStore().GetInt(kNextMissionKey);
        const int shown = Clamp(next, 0, Count(database->missions) - 1);
        const FactoryMissionDescription& row = database->Row(shown);
        if (const Ref<Object> car = PlaceCar(row.car, Owner())) database->ApplyCarSettings(shown, *car);

        carTitle->SetText(U5::CarTitle(row.car));
        task->SetText(next == shown ? U5::LangStr(row.description_en, row.description_ru)
                                    : U5::LangStr("The factory has no more missions for you.", "Заданий больше нет."));
    }
};

COMPONENT(MissionPreview) {
    FIELDS(database, carTitle, task);
}

}  // namespace marvek
