/*
 * Picks the text for the stored language and puts it on the object's label, or on its 3D text if
 * it has no label, then refits the object.
 */
#include "shell/language/lang_label.h"

#include "engine/core/text.h"
#include "engine/render/text/text_mesh.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/ui.h"

namespace marvek {

std::string StoredLanguage() {
    return PlainStore().GetString("Lang", "EN");
}

void LangLabel::UpdateText() {
    lang = StoredLanguage();
    if (lang == "EN") SetText(EN);
    if (lang == "RU") SetText(RU);
    Ui::UpdateLayouts();
    if (const auto fitter = Get<SizeFitter>()) {
        // It fits the new text the moment it is switched on.
        fitter->SetEnabled(true);
        // Off again, so that it fits once per update rather than staying on.
        fitter->SetEnabled(false);
    }
}

void LangLabel::SetText(std::string_view text) {
    // The texts hold a slash and an n, so "A/nB" becomes two lines.
    std::string lines = ReplaceAll(text, "/n", "\n");
    if (const auto label = Get<Label>()) {
        label->SetText(std::move(lines));
    } else if (const auto mesh = Get<TextMesh>()) {
        mesh->SetText(std::move(lines));
    }
}

COMPONENT(LangLabel) {
    FIELDS(EN, RU, lang);
    METHODS(UpdateText, SetText);
}

}  // namespace marvek
