// Feeds any bytes to the readers of OBJ models and MTL libraries, as a player's folder would, and checks that a
// model that is read indexes only its own vertices.
#include <cstddef>
#include <cstdint>

#include "engine/assets/obj_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Mesh& mesh = ReadObj(text, "model.obj").mesh;
        const std::size_t vertices = mesh.positions.size();
        if (mesh.normals.size() != vertices) __builtin_trap();
        if (!mesh.uvs.empty() && mesh.uvs.size() != vertices) __builtin_trap();
        for (const Mesh::Part& part : mesh.parts) {
            if (part.indices.size() % 3 != 0) __builtin_trap();
            for (const std::uint32_t index : part.indices) {
                if (index >= vertices) __builtin_trap();
            }
        }
    } catch (const DataError&) {
    }
    try {
        (void)ReadMtl(text, "model.mtl");
    } catch (const DataError&) {
    }
    return 0;
}
