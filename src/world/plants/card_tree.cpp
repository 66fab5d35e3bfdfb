/*
 * Turns a tree's leaf cards toward the main camera, less often at higher LOD levels and not at all
 * while out of view. OnCreate() gathers the cards and links them back to the tree; OnFrame() then
 * runs two timers, one for turning the cards and a 3-second one that looks up the visible level
 * and sets the turning period. A card that comes into view wakes its tree between those checks.
 */
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "world/plants/tree.h"

namespace marvek {

void TreeBranch::OnBecameVisible() {
    if (isStatic && staticTree) staticTree->CardCameIntoView();
    if (!isStatic && tree) tree->CardCameIntoView();
}

void CardTree::CardCameIntoView() {
    // When many cards appear at once, the first one wakes and turns the tree and the rest return
    // here.
    if (isVisible || refreshTimer > 0) return;
    refreshTimer = 1;
    Wake();
    UpdateLeaves();
}

void CardTree::DropMissingCards() {
    if (std::erase_if(branches, [](const Ref<TreeBranch>& card) { return !card; }) > 0)
        LogWarning("{} lists a card that is not there", Owner().Path());
}

void CardTree::TintCards() const {
    if (!hasCustomColor) return;
    if (customColors.empty()) return LogWarning("{} has no colours to choose from", Owner().Path());
    const Color color = Random::Shared().Pick(customColors);
    for (const Ref<TreeBranch>& card : branches) card->Get<Renderer>()->OwnMaterial()->SetMainColor(color);
}

void CardTree::TurnAllCardsTo(const Vec3& eye) const {
    if (branches.empty()) return;
    // One card is aimed and the others copy its rotation, so all stay parallel and the aim is
    // worked out once.
    branches.front()->Owner().LookAt(eye);
    const Quat turn = branches.front()->Owner().Rotation();
    for (const Ref<TreeBranch>& card : branches) card->Owner().SetRotation(turn);
}

void CardTree::CountDownRefresh() {
    if (refreshTimer > 0) refreshTimer -= Time::Delta();
}

void CardTree::CountDownToLodCheck() {
    constexpr float kPeriod = 3;  // s
    if ((checkLODTimer -= Time::Delta()) > 0) return;
    checkLODTimer = kPeriod;
    UpdateLOD();
}

std::optional<int> CardTree::LastVisibleLevel() const {
    const auto inView = [](const Ref<Renderer>& renderer) { return renderer && renderer->IsVisible(); };
    for (int level = Count(lodGroup->Levels()) - 1; level >= 0; --level) {
        if (std::ranges::any_of(lodGroup->Levels()[level].renderers, inView)) return level;
    }
    return {};
}

void Script_StaticTree::OnCreate() {
    branches = Owner().GetAllInChildren<TreeBranch>();
    lodGroup = Get<LodGroup>();
    // branches and lodGroup must be filled by now: the first call walks the cards, the second
    // reads the levels.
    SetupLeaves();
    UpdateLOD();
}

void Script_StaticTree::SetupLeaves() {
    TintCards();
    for (const Ref<TreeBranch>& card : branches) {
        card->isStatic = true;
        card->staticTree = this;
    }
}

void Script_StaticTree::UpdateLOD() {
    static constexpr std::array kPeriods{0.05f, 0.1f, 0.5f};  // by level, s
    const std::optional<int> level = LastVisibleLevel();
    isVisible = level.has_value();
    // Out of view, the last level is kept. Level 0 turns the cards every 0.05 s, level 2 every 0.5
    // s; a level past the table leaves the period as it was.
    currentLod = level.value_or(currentLod);
    if (HasIndex(kPeriods, currentLod)) updateLeavesFrequency = kPeriods[currentLod];
}

void Script_StaticTree::UpdateLeaves() {
    if (const Ref<Camera> camera = Camera::Main()) TurnAllCardsTo(camera->Owner().Position());
}

void Script_StaticTree::Wake() {
    isVisible = true;
}

void Script_StaticTree::OnFrame() {
    if (isVisible) {
        if ((updateLeavesTimer -= Time::Delta()) <= 0) {
            UpdateLeaves();
            updateLeavesTimer = updateLeavesFrequency;
        }
        CountDownRefresh();
    }
    CountDownToLodCheck();
}

COMPONENT(TreeBranch) {
    FIELDS(tree, staticTree, rotation, rotationSpeed, rotationFrequency, rotationRandomizer, isStatic, pos_from_light,
           angle);
}

COMPONENT(Script_StaticTree) {
    FIELDS(hasCustomColor, customColors, currentLod, updateLeavesFrequency, isVisible);
}

}  // namespace marvek
