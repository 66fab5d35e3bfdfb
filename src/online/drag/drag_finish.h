#pragma once

#include <string>

#include "engine/scene/component.h"

namespace marvek {

class Dragzone;
class GameControl;

/// The finish trigger of a drag zone: a racer who crosses it in green gets his place.
class DragFinish : public Component {
public:
    Ref<Dragzone> dragzone;
    Ref<GameControl> gc;  ///< found on "GameControl" when first needed

    void OnTriggerEnter(Collider& other) override;

    /// Shows `msg` to the local player, when he is racing.
    void ShowMessage(std::string_view msg);
    static std::string RacerFinishedString(int place);
    void InitGC();
};

}  // namespace marvek
