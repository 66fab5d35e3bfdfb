#include "engine/core/numbers.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "shell/language/lang_label.h"
#include "shell/utilities/u5.h"

namespace marvek {

/// Writes the best time from 0 to 100 km/h into the label on its object.
struct lbResult100kmh : Component {
    void OnStart() override {
        if (const std::string lang = StoredLanguage(); lang != "EN" && lang != "RU") return;
        const Store& store = ProtectedStore();
        Get<Label>()->SetText(store.GetBool("b_result_100mkh")
                                  ? U5::LangStr("My time: ", "Мое время: ") +
                                        FormatNumber(store.GetFloat("result_100kmh"), "00.00")
                                  : U5::LangStr("My time: no result yet", "Мое время: пока нет результата"));
    }
};

COMPONENT(lbResult100kmh) {}

}  // namespace marvek
