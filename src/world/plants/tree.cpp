/*
 * Sways a tree's trunk and leaves and turns its leaf cards to the camera. UpdateLOD picks a band
 * from the squared camera distance, and the band sets how often UpdateTree runs and how many of
 * its calls pass before UpdateLeaves. Separately, cards are ranked by their distance to a virtual
 * light, and the rank sets each card's angle, which shifts where it looks.
 */
#include "world/plants/tree.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "world/plants/plant_detail.h"

namespace marvek {
namespace {

struct Band {
    float withinSquared;  ///< m²
    int swaysForEachTurn;
    float swayPeriod;  ///< s
};

// Limits are squares: 400 is 20 m and 3600 is 60 m. In the fourth band a sway comes every 0.3 s
// and the cards turn on every second one, so each 0.6 s. A 0 acts like 1, as the counter is
// already spent.
constexpr Band kBands[] = {
    {400, 1, 0.025f}, {3'600, 0, 0.05f}, {16'000, 1, 0.1f}, {200'000, 2, 0.3f}, {kInfinity, 3, 0.6f}};
constexpr int kLastNearBand = 1;

// Swapping keeps the places a permutation of those that StartBranchesSortValues dealt out. Squared
// distances 9 and 4 at places 3 and 1 end at places 1 and 3.
void Rank(TreeBranch& card, TreeBranch& other) {
    if (card.sqr_distance_to_light > other.sqr_distance_to_light && other.pos_from_light < card.pos_from_light)
        std::swap(card.pos_from_light, other.pos_from_light);
}

}  // namespace

void Tree::OnStart() {
    FindCamera(cam_tr);
    DropMissingCards();
    branches_count = Count(branches);
    light_transform = Find("Sunlight");
    rotationIntensity = Random::Shared().Float(1, 3) * windMultiplier;
    rotationFrequency = Random::Shared().Float(0.5f, 1) * windMultiplier;
    lodGroup = Get<LodGroup>();

    // The order matters from here: UpdateTree needs the perpendicular, the cards' speeds and the
    // band, and InitBranches measures to the virtual light, so these come first.
    StartBranchesSortValues();
    CalculateCamPerpendicular();
    SetupLeaves();
    UpdateLOD();
    UpdateVirtualLightPosition();
    InitBranches();
    UpdateTree();
    ForcedUpdateAllBrunchesAtStartIfWeNearCamera();
}

void Tree::OnFrame() {
    FindCamera(cam_tr);
    CountDownRefresh();
    if (isVisible) {
        // Time stands still while the tree is hidden, so the sway goes on where it stopped.
        time += Time::Delta();
        if ((updateTreeRotationTimer -= Time::Delta()) <= 0) {
            updateTreeRotationTimer = updateTreeRotationFrequency;
            UpdateTree();
        }
    }
    CountDownToLodCheck();
    CalculateCamPerpendicular();
    SortBranchesToLightInGame();
    ForcedUpdateAllBrunchesAtStartIfWeNearCamera();
}

void Tree::Wake() {
    UpdateLOD();
}

void Tree::SetupLeaves() {
    Random& random = Random::Shared();
    for (const Ref<TreeBranch>& card : branches) {
        card->SetRotationSpeed(random.Float(0.2f, 3) * windMultiplier);
        card->SetRotationRandomizer(random.Int(-30, 30));
        card->SetFrequency(random.Float(1, 3) * windMultiplier);
        card->tree = this;
    }
    TintCards();
}

void Tree::InitBranches() {
    for (const Ref<TreeBranch>& card : branches) {
        card->InitBranch();
        card->UpdateSqrDistanceToLight(virtualLightPos);
    }
}

void Tree::UpdateLOD() {
    isVisible = LastVisibleLevel().has_value();
    cam_sqr_distance = LengthSquared(Owner().Position() - Eye());
    currentLod = 0;
    while (currentLod + 1 < Count(kBands) && cam_sqr_distance >= kBands[currentLod].withinSquared) ++currentLod;
    updateLeavesFrequency = kBands[currentLod].swaysForEachTurn;
    updateTreeRotationFrequency = kBands[currentLod].swayPeriod;
}

void Tree::UpdateTree() {
    constexpr int kSwaysForEachFarTurn = 10;
    currentTreeRotation = rotationIntensity * std::sin(time * rotationFrequency);
    for (const Ref<Object>& part : {trunk, leaves}) {
        part->SetLocalEulerAngles({currentTreeRotation, part->LocalEulerAngles().y, currentTreeRotation});
    }
    if (--updateLeavesCounter > 0) return;
    updateLeavesCounter = enableLeaves || currentLod <= kLastNearBand ? updateLeavesFrequency : kSwaysForEachFarTurn;
    UpdateLeaves();
}

void Tree::UpdateLeaves() {
    if (!enableLeaves) return TurnAllCardsTo(Eye());
    for (const Ref<TreeBranch>& card : branches) {
        // The perpendicular is as long as the camera is far, so the shift grows with distance: 50
        // m off, a kangle of 0.5 and an angle of 0.4 move the target by 10 m.
        card->Owner().LookAt(Eye() - kangle * card->angle * camPerPendicular);
        if (currentLod <= kLastNearBand) card->SetRotation(card->rotationSpeed * std::sin(time * card->GetFrequency()));
    }
}

void Tree::UpdateVirtualLightPosition() {
    constexpr float kLightDistance = 100;  // m
    // Without a light the point lies 100 m straight above the tree.
    virtualLightPos = Owner().Position() - kLightDistance * (light_transform ? light_transform->Forward() : -kUp);
}

void Tree::CalculateCamPerpendicular() {
    static const Quat kQuarterLeft = Euler(0, -90, 0);
    camPerPendicular = kQuarterLeft * (Owner().Position() - Eye());
}

void Tree::StartBranchesSortValues() {
    for (int i = 0; i < Count(branches); ++i) branches[i]->pos_from_light = i;
}

// It handles one pair a frame: 20 cards take 400 frames for a full round, after which the light's
// position is taken anew. The angle eases towards its rank's share, where
// SortBranchesToLightAtStart sets it outright.
void Tree::SortBranchesToLightInGame() {
    if (branches_count == 0) return;
    if (++br_to_compare >= branches_count) {
        br_to_compare = 0;
        if (++br_to_sort >= branches_count) {
            br_to_sort = 0;
            UpdateVirtualLightPosition();
        }
    }
    TreeBranch& card = *At(branches, br_to_sort);
    Rank(card, *At(branches, br_to_compare));
    card.UpdateSqrDistanceToLight(virtualLightPos);
    card.angle = Lerp(card.angle, RankShare(card), Time::Delta());
}

void Tree::SortBranchesToLightAtStart(int sorted, int compared) {
    TreeBranch& card = *At(branches, sorted);
    Rank(card, *At(branches, compared));
    card.angle = RankShare(card);
}

void Tree::ForcedUpdateAllBrunchesAtStartIfWeNearCamera() {
    constexpr float kNearSquared = 5'000;  // m²
    if (cam_sqr_distance >= kNearSquared) return;
    // Each pass compares every card with every other, and repeating it lets the places settle; the
    // cost is the cube of the count, 8,000 comparisons for 20 cards.
    for (int pass = 0; pass < branches_count; ++pass) {
        for (int sorted = 0; sorted < branches_count; ++sorted) {
            for (int compared = 0; compared < branches_count; ++compared) SortBranchesToLightAtStart(sorted, compared);
        }
    }
}

COMPONENT(Tree) {
    FIELDS(enableLeaves, windMultiplier, hasCustomColor, customColors, branches, trunk, leaves, kangle);
    FIELDS(currentTreeRotation, currentLod, time, isVisible);
}

}  // namespace marvek
