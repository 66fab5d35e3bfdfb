/*
 * Turns an OBJ file and its MTL libraries into a scene object. `LoadModel` reads and parses the
 * model, gathers the materials of its libraries, matches them to the mesh parts by name and then
 * creates the object. Unreadable files and bad data become log lines and empty results, so a
 * failed library costs the model its materials but not its mesh.
 */
#include "engine/render/obj_import.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace marvek {

std::optional<std::string> ObjImporter::ReadText(const std::filesystem::path& file) const {
    try {
        // The size limit applies to models and libraries alike, as both are read through here.
        return ReadBoundedFile(file, limits.bytes);
    } catch (const UnreadableFile& error) {
        LogWarning("{}", error.what());
        return std::nullopt;
    }
}

Asset<Material> ObjImporter::MakeMaterial(const ObjMaterial& source, const std::filesystem::path& folder) const {
    Asset<Material> material = Material::Create(kShader);
    material->name = source.name;
    material->SetMainColor(source.diffuse);
    // Without a picture `folder` isn't used, which lets `LoadModel` pass an empty one for a plain
    // material.
    if (source.diffuseMap.empty()) return material;

    const std::optional<std::filesystem::path> file = FileInsideFolder(folder, source.diffuseMap);
    // A path outside the folder and a picture that fails to load both end as null, and the
    // material keeps its colour.
    Asset<Texture> picture = file ? LoadPictureFile(*file) : nullptr;
    if (picture) {
        material->SetMainTexture(std::move(picture));
    } else {
        LogWarning("{}: the picture \"{}\" is not in the model's folder or does not decode", source.name,
                   EscapeControls(source.diffuseMap));
    }
    return material;
}

std::vector<Asset<Material>> ObjImporter::LoadMaterials(const std::filesystem::path& file) const {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return {};
    std::vector<Asset<Material>> materials;
    try {
        for (const ObjMaterial& material : ReadMtl(*text, file.filename().string(), limits)) {
            materials.push_back(MakeMaterial(material, file.parent_path()));
        }
    } catch (const DataError& error) {
        LogWarning("{}", error.what());
        // Drops the materials made so far as well: a library with bad data gives nothing, not a
        // part of its list.
        return {};
    }
    return materials;
}

Ref<Object> ObjImporter::LoadModel(const std::filesystem::path& file) const {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return {};
    ObjModel model;
    try {
        model = ReadObj(*text, file.filename().string(), limits);
    } catch (const DataError& error) {
        LogWarning("{}", error.what());
        return {};
    }

    std::vector<Asset<Material>> library;
    // Libraries are joined in the order in which the model names them, which decides below between
    // materials of the same name.
    for (const std::string& name : model.libraries) {
        const std::optional<std::filesystem::path> found = FileInsideFolder(file.parent_path(), name);
        if (!found) {
            LogWarning("{}: the library \"{}\" is not in the model's folder", file.filename().string(),
                       EscapeControls(name));
            continue;
        }
        std::ranges::move(LoadMaterials(*found), std::back_inserter(library));
    }

    // A slot whose material no library gives is drawn plain white.
    std::vector<Asset<Material>> materials;
    // One material for each part, in the same order, because slots match parts by index.
    for (const Mesh::Part& part : model.mesh.parts) {
        // The first match wins: if two libraries define "paint", the one named earlier is used.
        // Parts that ask for the same name share one material.
        const auto given = std::ranges::find(library, part.material, [](const auto& m) { return m->name; });
        materials.push_back(given != library.end() ? *given : MakeMaterial({part.material}, {}));
    }

    // Created after the parsing has succeeded, so a model with bad data leaves no empty object in
    // the scene.
    Object& object = CreateObject(file.stem().string());
    auto& renderer = object.Add<MeshRenderer>();
    renderer.SetSharedMesh(std::make_shared<Mesh>(std::move(model.mesh)));
    renderer.SetSharedMaterials(std::move(materials));
    return &object;
}

}  // namespace marvek
