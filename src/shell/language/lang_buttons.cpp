/*
 * Stores the chosen language before loading the garage; BtnFromLang compares the stored code only
 * in OnStart, so its object follows a change when the scene loads again.
 */
#include "shell/language/lang_buttons.h"

#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "shell/language/lang_label.h"

namespace marvek {

void LangButton::OnClick() {
    PlainStore().SetString("Lang", lang);
    LoadScene("garage");
}

void BtnFromLang::OnStart() {
    lang = StoredLanguage();
    Owner().SetActive(lang == usedLang);
}

COMPONENT(LangButton) {
    FIELDS(lang);
    METHODS(OnClick);
}

COMPONENT(BtnFromLang) {
    FIELDS(usedLang, lang);
}

}  // namespace marvek
