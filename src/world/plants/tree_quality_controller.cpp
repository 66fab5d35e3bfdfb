/*
 * Switches a group of trees between detailed and flat. The start gathers the trees before it acts
 * on the stored mode, since `SwitchMode` works through that list. One mode goes flat there and
 * then, while another lets the measured frame rate decide on each frame.
 */
#include "world/plants/tree_quality_controller.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "shell/graphics/marvek_settings.h"

namespace marvek {

void TreeQualityController::OnStart() {
    allTrees = GetAllL2PWithTag("Tree");
    TreeQualityMode = ProtectedStore().GetInt("TreeQuality");
    settings = Find<MarvekSettings>("MarvekSettings");
    if (TreeQualityMode == kFlat) SwitchMode(false);
    LogInfo("<Color=green>TreeQualityMode:</color>{}", TreeQualityMode);
}

std::vector<Ref<Lod2Parts>> TreeQualityController::GetAllL2PWithTag(std::string_view tag) const {
    std::vector<Ref<Lod2Parts>> trees;
    Owner().ForEachInTree([&](const Object& object) {
        if (object.Tag() != tag) return;
        if (!trees.emplace_back(object.Get<Lod2Parts>())) LogWarning("{} has no Lod2Parts", object.Path());
    });
    return trees;
}

void TreeQualityController::OnFrame() {
    constexpr float kTooSlow = 30, kFastEnough = 50;  // frames a second
    // The rate reads 0 until it has first been measured.
    if (TreeQualityMode != kByFrameRate || !settings || settings->fps == 0) return;
    // Between 30 and 50 neither test holds, so a rate of 40 keeps the present form and a modest
    // gain from going flat does not undo it.
    if (is3dNow ? settings->fps < kTooSlow : settings->fps > kFastEnough) SwitchMode(!is3dNow);
}

void TreeQualityController::SwitchMode(bool use3d) {
    constexpr int kMostSwitches = 6;  // or a machine on the edge would flip for ever
    // Only the way to flat is refused. Flat takes the counts 1, 3 and 5 and detail 2, 4 and 6, so
    // after the sixth switch the trees stay detailed.
    if (use3d == is3dNow || (!use3d && switchCount >= kMostSwitches)) return;
    ++switchCount;
    for (const Ref<Lod2Parts>& tree : allTrees) {
        if (tree) tree->SwitchMode(!use3d);
    }
    is3dNow = use3d;
}

COMPONENT(TreeQualityController) {
    FIELDS(allTrees, TreeQualityMode, is3dNow, switchCount);
    METHODS(SwitchMode);
}

}  // namespace marvek
