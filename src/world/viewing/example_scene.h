#pragma once

#include <filesystem>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace marvek {

/// Shows a wheel model that the player has put in the player's folder as an OBJ file with its MTL library, spinning
/// at the origin, with a report of what it tried over the screen.
class ExampleScene : public Component {
public:
    /// It spins at one radian a second about the upright.
    static constexpr float kSpinRate = 1;  ///< rad/s

    std::string FilePath = "wheel_2101";  ///< in the player's folder, without ".obj" or ".mtl"
    std::string PathOnMobile;             ///< the player's folder and a separator
    std::string PathOnPC;                 ///< on the machine on which the scene was made, for its author
    std::vector<Asset<Material>> mtls;    ///< of the library
    std::string debugString;
    char s = std::filesystem::path::preferred_separator;
    Ref<Object> model;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlay() override;

private:
    /// The file of `FilePath` with this suffix, when it names one inside the player's folder.
    std::optional<std::filesystem::path> FileOf(std::string_view suffix) const;
};

}  // namespace marvek
