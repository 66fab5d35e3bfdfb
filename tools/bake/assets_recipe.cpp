/*
 * Plans two bakes: one turns each file under the assets folder into a job, the other writes the
 * basic meshes that scenes name by path.
 */
#include "bake/recipe.h"
#include "engine/assets/mesh.h"

namespace marvek {

/// content/assets/ as it stands, but with SVG pictures drawn and JSON checked.
RECIPE(Assets) {
    const std::string folder = "assets";
    for (const std::string& file : plan.List(folder)) {
        // Drops the folder and its slash: "assets/a/b.svg" becomes "a/b.svg".
        const std::string name = file.substr(folder.size() + 1);
        plan.AddConversion(name, [file, name](Job& job) {
            const std::string bytes = job.Read(file);
            if (name.ends_with(".svg")) return job.WriteSvgPicture(name.substr(0, name.rfind('.')), bytes);
            // The parsed result is dropped; the file's bytes are written unchanged below.
            if (name.ends_with(".json")) Json::Parse(bytes, "content/" + file);
            job.Write(name, bytes);
        });
    }
}

RECIPE(Shapes) {
    plan.Add("all", [](Job& job) {
        job.WriteMesh("Meshes/Quad", QuadMesh());
        job.WriteMesh("Meshes/Plane", PlaneMesh());
        job.WriteMesh("Meshes/Cube", CubeMesh());
        job.WriteMesh("Meshes/Sphere", SphereMesh());
    });
}

}  // namespace marvek
