#pragma once

#include <filesystem>

#include "engine/assets/obj_model.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"

namespace marvek {

/// Brings an OBJ model with its MTL libraries into the scene from a folder outside the game's data, such as the
/// player's. A library or a picture is read only from the model's own folder: a name that leads elsewhere, or is
/// missing, leaves its material plain, with a line in the log. Bad files are logged and give nothing.
class ObjImporter {
public:
    static constexpr std::string_view kShader = "Lit";

    ObjLimits limits;

    /// A new object named after the file, with a renderer that draws the model in the materials that its libraries
    /// give; empty when there is no such file or it cannot be read.
    Ref<Object> LoadModel(const std::filesystem::path& file) const;

    /// The materials of one library, in its order; empty when there is none or it cannot be read.
    std::vector<Asset<Material>> LoadMaterials(const std::filesystem::path& file) const;

private:
    std::optional<std::string> ReadText(const std::filesystem::path& file) const;
    Asset<Material> MakeMaterial(const ObjMaterial& material, const std::filesystem::path& folder) const;
};

}  // namespace marvek
