#include "bake/recipe.h"

namespace marvek {

/// The font files that content/assets/Fonts/ names, from the system's packages.
RECIPE(Fonts) {
    for (const auto& [name, file] : plan.Table("fonts").Members()) {
        plan.AddConversion(
            name, [name, file = file.AsString()](Job& job) { job.Write("Fonts/" + name + ".ttf", job.Read(file)); });
    }
}

}  // namespace marvek
