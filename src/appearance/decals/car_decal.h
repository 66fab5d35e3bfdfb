#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// A decal on one part of the car (its name holds "hood", "sides" or "back") that shows a picture file named after the
/// car in the player's folder. Without that file the part's decal object goes.
class CarDecal : public Component {
public:
    std::string Carname;

    void OnCreate() override;

    /// The file that a decal object of this name looks for: one name for each word that it holds.
    static std::string PictureFileName(std::string_view objectName, std::string_view carname);
};

}  // namespace marvek
