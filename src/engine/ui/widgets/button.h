#pragma once

#include "engine/ui/widgets/widget.h"

namespace marvek {

class Button final : public Widget {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

/// A switch or a check box.
class Toggle final : public Widget {
public:
    Ref<Object> onMark;   ///< active while it is on
    Ref<Object> offMark;  ///< active while it is off
    Event<bool> onChange;

    bool IsOn() const { return on_; }
    void SetOn(bool on);
    void SetOnSilently(bool on);

    void OnEnable() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ShowMarks();

    bool on_ = false;
};

}  // namespace marvek
