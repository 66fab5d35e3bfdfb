#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Switches to its language and loads the garage anew, so that every text is rebuilt.
class LangButton : public Component {
public:
    std::string lang;

    void OnClick();
};

/// Hides its object in every language but one.
class BtnFromLang : public Component {
public:
    std::string usedLang;

    std::string lang;

    void OnStart() override;
};

}  // namespace marvek
