#pragma once

#include "bake/recipe.h"

namespace marvek {

struct BakeOptions {
    std::filesystem::path content;
    std::filesystem::path data;
    std::string only;  ///< when set, jobs without this in "Recipe/job" keep what they last made
};

struct BakeResult {
    int jobs = 0;
    int jobsRun = 0;
    std::vector<std::string> errors;
};

/// Brings the data folder up to date: runs the jobs that need it, removes what no job makes any more, writes the index.
BakeResult Bake(const std::vector<Recipe>& recipes, const BakeOptions& options);

}  // namespace marvek
