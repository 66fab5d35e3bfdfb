#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// "EN" or "RU", unless something else has been stored.
std::string StoredLanguage();

/// A text in both languages, for the label or 3D text on its object. "/n" breaks the line.
class LangLabel : public Component {
public:
    std::string EN;
    std::string RU;

    std::string lang;

    /// In an unknown language the text stays as it is.
    void UpdateText();
    void SetText(std::string_view text);

    void OnStart() override { UpdateText(); }
};

}  // namespace marvek
