/*
 * Shows the player's stored best time, or that there is none yet, in the stored language.
 */
#include "garage/widgets/best_time_label.h"

#include "engine/core/numbers.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "shell/language/lang_label.h"
#include "shell/utilities/u5.h"

namespace marvek {

void lbResult100kmh::UpdateText() {
    if (const std::string lang = StoredLanguage(); lang != "EN" && lang != "RU") return;
    std::string text = U5::LangStr("My time: no result yet", "Мое время: пока нет результата");
    // The flag decides, not the time, so a missing result is not shown as a time of zero.
    if (ProtectedStore().GetBool("b_result_100mkh")) {
        text =
            U5::LangStr("My time: ", "Мое время: ") + FormatNumber(ProtectedStore().GetFloat("result_100kmh"), "00.00");
    }
    Get<Label>()->SetText(std::move(text));
}

COMPONENT(lbResult100kmh) {}

}  // namespace marvek
