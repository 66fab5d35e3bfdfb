#pragma once

#include "appearance/paint/paint.h"

namespace marvek {

class Label;

struct LEDColor {
    Color color;
    float interval = 1;  ///< of the blend into the next colour, s

    static void Describe(Description<LEDColor>& type);
};

struct LEDMode {
    std::string cap_eng, cap_ru;
    std::vector<LEDColor> led_colors;

    static void Describe(Description<LEDMode>& type);
};

/// Runs the car's neon through the colours of a mode. On the tuning part "neon2".
class LEDController : public Component {
public:
    std::vector<LEDMode> modes;

    int mode = 0;
    bool active = false;
    int max_colors = 0;
    float last_color_time = 0;      ///< when the present colour began, s
    float time_from_lastcolor = 0;  ///< s
    int last_color_index = 0;
    Color lastColor, frontColor, curColor;
    int front_index = 0;
    std::vector<Ref<Paint>> paints;
    bool online = false;
    bool netshadow = false;

    void OnFrame() override;

    void Activate();

    /// The neon keeps its last colour.
    void Deactivate() { active = false; }

    /// Stores the next mode and returns its caption.
    std::string SetNextMode();
    void UpdateModeRemotely(int newmode);
    void SetLEDModeToGarage() const;

private:
    std::span<const LEDColor> Colors() const;
    std::string ModeKey() const;
    void Restart();
    void SetColors();
};

/// Shows the name of a mode for a moment.
class LEDControllerModeLabel : public Component {
public:
    Ref<Label> text;
    float show_time = 0;  ///< s

    void OnFrame() override;
    void ShowText(std::string txt);
};

}  // namespace marvek
