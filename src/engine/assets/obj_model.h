#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/mesh.h"
#include "engine/core/color.h"

/// Models in the OBJ text format and their MTL material libraries, as a player may put them in the player's folder.
/// Everything is bounded, and what cannot be read is a `DataError` that names the file and line, never a crash.
namespace marvek {

struct ObjLimits {
    std::size_t bytes = 64 << 20;      ///< of one file
    std::size_t vertices = 1 << 20;    ///< of each of positions, texture coordinates and normals
    std::size_t corners = 3 << 20;     ///< of all triangles together
    std::size_t polygonCorners = 256;  ///< of one face
    std::size_t nameLength = 256;      ///< of a material, group or file name, bytes
    std::size_t materials = 1024;
};

/// One material of a library: its diffuse colour, and the file name of its diffuse picture, if it has one.
struct ObjMaterial {
    std::string name;
    Color diffuse = kWhite;
    std::string diffuseMap;  ///< as the file gives it; the importer looks for it in the model's own folder alone
};

struct ObjModel {
    /// In our space: OBJ is right-handed, so x is mirrored and the winding turned. A part for each material that
    /// `usemtl` names, in order of first use; faces before any `usemtl` go to a part named "". Normals are the file's
    /// when every corner has one, and worked out otherwise.
    Mesh mesh;
    std::vector<std::string> libraries;  ///< the files that `mtllib` names, in order
    std::vector<std::string> groups;     ///< the names of `g` and `o`, in order of first appearance
};

ObjModel ReadObj(std::string_view text, std::string_view fileName, const ObjLimits& limits = {});
std::vector<ObjMaterial> ReadMtl(std::string_view text, std::string_view fileName, const ObjLimits& limits = {});

}  // namespace marvek
