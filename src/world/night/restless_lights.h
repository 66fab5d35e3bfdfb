#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace marvek {

/// Brightens the "_TintColor" of its materials at random in every frame, as a flame or a failing tube does.
class QorFlickering : public Component {
public:
    std::vector<Asset<Material>> flickeringMaterials;
    std::vector<Color> defColors;  ///< theirs at the start

    void OnStart() override;
    void OnFrame() override;
};

/// A rotating beacon.
class Migalka : public Component {
public:
    void OnFrame() override;
};

}  // namespace marvek
