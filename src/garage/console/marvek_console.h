#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace marvek {

class garage;
class InputField;
class Label;
class ScrollView;

/// Runs the lines typed into the field on its object: options to read and write, and a few commands for testers.
class MarvekConsole : public Component {
public:
    Ref<Label> textList;
    Ref<ScrollView> scroll;  ///< follows the last line, if there is one
    Ref<InputField> input;
    std::string lang;
    std::vector<std::string> vars;  ///< the protected ints that it may touch, in any letter case
    std::string error_len;
    std::string command_ok;
    Ref<garage> g;  ///< empty in other scenes

    void OnStart() override;
    /// After the player has chosen another language: the output begins again, in that one.
    void UpdateLanguage();
    void OnSubmit();
    void AddLine(std::string_view line);

    /// These give the answer: to a line with a space in it, and to one without.
    std::string setValue(std::string_view text);
    std::string getValue(std::string_view text);

    /// From "RRGGBB"; what follows is ignored.
    static std::optional<Color> HexToColor(std::string_view hex);
    static std::string ColorToHex(const Color32& color);

private:
    void SetLanguage();
    void PrintBanner();
    std::string Help() const;
    std::string SetOption(std::string_view word, std::string_view number) const;
    bool IsOption(std::string_view word) const;
    std::string InLanguage(std::string_view english, std::string_view russian) const {
        return std::string(lang == "RU" ? russian : english);
    }
};

}  // namespace marvek
