#pragma once

#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace marvek {

/// A balloon that opens, types its text, stays, and fades when it is told to.
class HelpMessage : public Component {
public:
    enum class HelpMessageMode { ammHidden, ammOpen, ammTypeText, ammStay, ammDeactivate };

    float h = 30;  ///< when open

    float w = 260;  ///< grows with the text, and is kept for the next message
    HelpMessageMode mode = HelpMessageMode::ammHidden;
    std::string message;
    std::string messageEN, messageRU;  ///< both empty when the text came in one language only
    int allchars = 0;
    int visiblechars = 0;
    float StartMessageTime = 0;
    float MessageShowingTime = -1;  ///< -1 while hidden
    float lastCharPlusTime = 0;
    float startDeactivationTime = 0;
    Color startImageColor = kBlack;
    Color startLabelColor = kWhite;

    Ref<Label> label;
    Ref<UiImage> image;

    void ShowMessage(std::string text);
    /// Shows the text in the chosen language, and follows the language when it changes while the balloon is shown.
    void ShowLangMessage(std::string english, std::string russian);
    /// The language has changed: the balloon goes on in the new one, as far as it had typed.
    void UpdateLanguage();
    void Deactivate();

    /// The theme hands its colours in here, since the balloon drives the alpha.
    void OnUpdatedImageColor(const Color& color);
    void OnUpdatedLabelColor(const Color& color);

    static float CalculateTextWidth(const Label& text, std::string_view line);
    static float CalculateLineHeight(const Label& text);

    void OnCreate() override;
    void OnFrame() override;

private:
    void Unfold();
    void TypeText();
    void FadeAway();
    void ApplyColors();
    void WidenFor(std::string_view text, bool gradually);
    float Opacity() const;
};

}  // namespace marvek
