/*
 * Plans the clips of each engine in the table: a loop for each of the common runs and one for the
 * starter. PlanEngine settles the numbers while planning and binds copies of them into the jobs,
 * so the synthesis itself waits until a job runs.
 */
#include "bake/sound/engine_model.h"
#include "bake/sound/sound_recipe.h"

namespace marvek::sound {
namespace {

void PlanEngine(Plan& plan, const std::string& folder, Json row, const Json& commonRuns) {
    const Json every = row.Take("every").value_or(Json::Object());
    Json ownRuns = row.Take("runs").value_or(Json::Object());
    EngineBuild build;
    ReadValue(build, row);
    if (build.firingOrder.empty()) row.Fail("an engine needs a \"firingOrder\"");

    for (const auto& [name, common] : commonRuns.Members()) {
        EngineRun run;
        // A later layer replaces what an earlier one set, so the engine's own run has the last
        // word.
        for (const Json& layer : {every, common, ownRuns.Take(name).value_or(Json::Object())}) ReadValue(run, layer);
        if (!(run.rpm > 0 && run.pitch > 0)) common.Fail("\"rpm\" and \"pitch\" must be above 0");
        AddSound(plan, folder + name, std::bind_front(RunningEngine, build, run), run.pitch);
    }
    // Each own run that matches a common one has been taken out by now, so a name left over fits
    // none and is refused.
    ownRuns.AllowOnly({});
    AddSound(plan, folder + "starter", std::bind_front(CrankingEngine, build));
}

}  // namespace

RECIPE(EngineSounds) {
    const Json& table = plan.Table("engine_sounds");
    for (const auto& [name, row] : table.At("engines").Members()) {
        PlanEngine(plan, "Cars/Sounds/" + name + "/", row, table.At("runs"));
    }
}

}  // namespace marvek::sound
