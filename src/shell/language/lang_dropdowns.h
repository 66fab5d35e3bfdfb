#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Fills the dropdown on its object in the player's language, keeping the choice.
class LangPopup : public Component {
public:
    std::vector<std::string> itemsEN;
    std::vector<std::string> itemsRU;

    std::string lang;
    int v = 0;  ///< the choice, while the list is rebuilt

    /// In an unknown language the items stay as they are.
    void UpdateText();
    void SetItems(std::vector<std::string> items);

    void OnStart() override;
};

/// The same, showing a stored choice whenever it is switched on. It does not store the choice.
class DropDownRaceKind : public LangPopup {
public:
    std::string KeyName;
    int DefaultValue = 0;

    void OnEnable() override;
};

/// Translates the items that the dropdown on its object has. One without a translation stays as it is.
class DropDownLang : public Component {
public:
    std::vector<std::string> enCaptions;
    std::vector<std::string> ruCaptions;

    std::string lang;

    void UpdateLang();

    void OnStart() override { UpdateLang(); }
};

}  // namespace marvek
