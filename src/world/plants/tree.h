#pragma once

#include "engine/render/lod_group.h"

/// Trees whose crowns are cards that turn to the camera.
namespace marvek {

class Tree;
class Script_StaticTree;

/// One card of leaves.
class TreeBranch : public Component {
public:
    Ref<Tree> tree;
    Ref<Script_StaticTree> staticTree;
    bool isStatic = false;

    float rotation = 0;  ///< its own sway, degrees
    float rotationSpeed = 0;
    float rotationFrequency = 0;
    float rotationRandomizer = 0;

    Vec3 startPos;
    float sqr_distance_to_light = 0;
    int pos_from_light = 0;  ///< its rank among the tree's cards; the farthest from the light has 0
    float angle = 0;         ///< how far beside the camera it aims, 0..1; follows its rank

    void InitBranch() { startPos = Owner().Position(); }
    void UpdateSqrDistanceToLight(const Vec3& lightPos) { sqr_distance_to_light = LengthSquared(startPos - lightPos); }

    float GetRotation() const { return rotation; }
    void SetRotation(float value) { rotation = value; }
    float GetRotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float value) { rotationSpeed = value; }
    float GetFrequency() const { return rotationFrequency; }
    void SetFrequency(float value) { rotationFrequency = value; }
    float GetRotationRandomizer() const { return rotationRandomizer; }
    void SetRotationRandomizer(float value) { rotationRandomizer = value; }

    void OnBecameVisible() override;
};

/// What both kinds of tree share. They rest while they are out of sight, and a card that comes into view wakes them.
class CardTree : public Component {
public:
    std::vector<Ref<TreeBranch>> branches;
    bool hasCustomColor = false;  ///< the cards take one of `customColors`, which costs a draw call for each
    std::vector<Color> customColors;

    Ref<LodGroup> lodGroup;
    int currentLod = 0;
    bool isVisible = false;
    float checkLODTimer = 0;  ///< until the next `UpdateLOD`, s
    float refreshTimer = 0;   ///< until a card may wake it again, s

    virtual void UpdateLOD() = 0;
    virtual void UpdateLeaves() = 0;
    void CardCameIntoView();

protected:
    virtual void Wake() = 0;
    void DropMissingCards();
    void TintCards() const;
    void TurnAllCardsTo(const Vec3& eye) const;
    void CountDownRefresh();
    void CountDownToLodCheck();

    /// Empty when no renderer of the group is in view.
    std::optional<int> LastVisibleLevel() const;
};

/// Sways in the wind, and fans its cards out by their distance from the sun, which makes the crown look round.
/// Near the camera it costs the cube of its cards in every frame: give it about eight.
class Tree : public CardTree {
public:
    bool enableLeaves = false;  ///< each card aims by itself; else all turn alike
    float windMultiplier = 1;
    float kangle = 1;  ///< scales the fanning
    Ref<Object> trunk, leaves;

    float time = 0;                            ///< in view so far, s
    float rotationIntensity = 0;               ///< of the sway, degrees
    float rotationFrequency = 0;               ///< rad/s
    float currentTreeRotation = 0;             ///< degrees
    float updateTreeRotationFrequency = 0.1f;  ///< between two sways, s
    float updateTreeRotationTimer = 0;
    int updateLeavesFrequency = 0;  ///< sways between two turns of the cards
    int updateLeavesCounter = 0;

    Ref<Object> cam_tr, light_transform;
    float cam_sqr_distance = 0;  ///< at the last `UpdateLOD`
    Vec3 camPerPendicular;
    Vec3 virtualLightPos;
    int branches_count = 0;
    int br_to_sort = 0, br_to_compare = 0;  ///< the cards that were compared last

    void OnStart() override;
    void OnFrame() override;

    void SetupLeaves();
    void InitBranches();
    void UpdateLOD() override;
    void UpdateTree();
    void UpdateLeaves() override;
    void UpdateVirtualLightPosition();
    void CalculateCamPerpendicular();

    void StartBranchesSortValues();
    /// Compares one pair of cards.
    void SortBranchesToLightInGame();
    void SortBranchesToLightAtStart(int sorted, int compared);
    void ForcedUpdateAllBrunchesAtStartIfWeNearCamera();

    static Vec3 VectorY(const Vec3& source, float newY) { return {source.x, newY, source.z}; }

private:
    void Wake() override;
    Vec3 Eye() const { return cam_tr ? cam_tr->Position() : Vec3(); }
    float RankShare(const TreeBranch& card) const { return static_cast<float>(card.pos_from_light) / branches_count; }
};

/// Stands still, with all its cards turned alike.
class Script_StaticTree : public CardTree {
public:
    float updateLeavesFrequency = 0;  ///< between two turns of the cards, s
    float updateLeavesTimer = 0;

    void OnCreate() override;
    void OnFrame() override;

    void SetupLeaves();
    void UpdateLOD() override;
    void UpdateLeaves() override;

private:
    void Wake() override;
};

}  // namespace marvek
