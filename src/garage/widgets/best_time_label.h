#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Writes the best time from 0 to 100 km/h into the label on its object.
class lbResult100kmh : public Component {
public:
    /// In an unknown language the text stays as it is.
    void UpdateText();

    void OnStart() override { UpdateText(); }
};

}  // namespace marvek
