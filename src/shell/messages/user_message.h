#pragma once

#include "engine/ui/graphics/label.h"

namespace marvek {

/// One row of chat, which removes itself after a while.
class UserMessage : public Component {
public:
    Ref<Label> text;
    Ref<UiRect> background;
    Vec2 padding;

    float start_time = 0;

    void Init(std::string line);

    void OnFrame() override;
};

}  // namespace marvek
