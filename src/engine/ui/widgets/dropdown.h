#pragma once

#include "engine/ui/graphics/label.h"
#include "engine/ui/widgets/button.h"

namespace marvek {

/// One choice out of a list that opens on a tap.
class Dropdown final : public Widget {
public:
    Ref<Label> caption;

    /// An inactive child, placed below the dropdown, that is copied to make the open list. It holds one `Toggle` with
    /// a label in a layout, which is repeated for each option. Its height is the most that the list takes.
    Ref<Object> list;

    Event<int> onChange;

    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);

    /// The index of the chosen option, kept within the options there are.
    int Value() const;
    void SetValue(int value);
    void SetValueSilently(int value);

    bool IsOpen() const { return static_cast<bool>(popup_); }

    /// The rows are at "Popup/<the list's name>/.../Option 0" and so on. It opens at its top, or as near to it as
    /// shows the chosen row. Escape closes it.
    void Open();
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ShowCaption();
    Object& MakePopup();
    Ref<Object> MakeRows(Toggle& pattern);

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Object> popup_;
};

}  // namespace marvek
