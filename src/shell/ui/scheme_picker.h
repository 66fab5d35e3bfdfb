#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace marvek {

inline constexpr int kControlSchemeCount = 6;
inline constexpr int kDefaultControlScheme = 3;

/// The scheme of touch controls that the player has chosen; the default when the store holds none that exists.
int StoredControlScheme();
void StoreControlScheme(int index);

/// The picture of one control scheme, which a tap chooses. On the objects "imControl0" to "imControl5", each with
/// its caption as first child.
class ImageActiveSchemeIndex : public Component, public PressListener {
public:
    int image_scheme_index = 0;
    bool blocked = false;  ///< takes no tap and keeps its colours
    bool ExitToGarageMenu = false;

    /// Green when it is the chosen one, else white.
    void ShowIndex();

    void OnEnable() override { ShowIndex(); }
    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace marvek
