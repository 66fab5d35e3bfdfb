#pragma once

#include "engine/animation/animator_graph.h"
#include "engine/animation/reach.h"
#include "engine/scene/component.h"

namespace marvek {

/// Hears from the `Animator` on the same object.
class AnimatorListener {
public:
    /// A clip has passed one of its events.
    virtual void OnAnimationEvent(std::string_view /*name*/) {}

    /// The clips have been played on, and would carry the object by `Animator::RootStep`.
    virtual void OnRootMotion() {}

    /// The bones are posed: now is the time to set `leftGoal`, `rightGoal` and `gaze`, which start without weight.
    virtual void OnReach() {}

protected:
    ~AnimatorListener() = default;
};

/// Is told when the `Animator` on the same object begins and leaves one of its states.
class StateBehaviour : public Component {
public:
    std::string state;

    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
};

/// Poses the bones under its object by a state machine, and then bends arms and neck to their goals.
class Animator final : public Component {
public:
    Asset<AnimatorGraph> graph;       ///< without one, the bones rest as they were authored
    Ref<Object> leftHand, rightHand;  ///< each under its forearm, and that under its upper arm
    Ref<Object> head;                 ///< looks along its +z
    bool applyRootMotion = false;     ///< else the root step is left to a listener

    ReachGoal leftGoal, rightGoal;
    Gaze gaze;

    /// A name that the graph lacks is ignored, and reads as zero. So is a number that is not finite.
    void SetBool(std::string_view name, bool value) { Set(name, ParameterKind::Bool, value); }
    bool GetBool(std::string_view name) const { return Value(name, ParameterKind::Bool) != 0; }
    void SetFloat(std::string_view name, float value) { Set(name, ParameterKind::Float, value); }
    float GetFloat(std::string_view name) const { return Value(name, ParameterKind::Float); }

    /// Moves towards `value` for `seconds`, at a rate that closes two thirds of the gap in `dampTime`.
    void DampFloat(std::string_view name, float value, float dampTime, float seconds);

    /// A trigger stays set until a transition uses it up.
    void SetTrigger(std::string_view name) { Set(name, ParameterKind::Trigger, 1); }
    void ResetTrigger(std::string_view name) { Set(name, ParameterKind::Trigger, 0); }

    /// Begins a state of any layer, named "Idle" or "Layer.Idle". An unknown one is ignored.
    void Play(std::string_view state) { CrossFade(state, 0); }
    void CrossFade(std::string_view state, float seconds);

    /// A state is the current one from the moment that it begins to fade in.
    bool IsState(std::string_view name, int layer = 0) const;
    std::string StateName() const;
    bool InTransition(int layer = 0) const;

    /// How many times the current state has run through.
    float NormalizedTime(int layer = 0) const;

    void SetLayerWeight(int layer, float weight) { At(layers_, layer).weight = weight; }

    /// The index of the graph's layer of that name; -1 when there is none.
    int GetLayerIndex(std::string_view name) const;

    /// How far the first layer's clips went in the last frame: a move in the world, and a turn about the own axes.
    const Pose& RootStep() const { return rootStep_; }

    void OnCreate() override;
    void OnEnable() override;

private:
    friend class Animations;

    struct Bone {
        Ref<Object> object;
        Pose rest;
    };

    /// A weighted sum of poses of one bone, relative to its rest.
    struct Mix {
        Vec3 position{0};
        Quat rotation{0, 0, 0, 0};
        float weight = 0;

        void Add(const Pose& pose, float share);
        Pose Mean() const;
    };

    struct Playing {
        int state = 0;
        float time = 0;  ///< normalised
        bool entered = false;
    };

    struct LayerRun {
        Playing current;
        std::optional<Playing> fading;
        float fadeTime = 0, fadeLength = 0;
        float weight = 1;
    };

    void Set(std::string_view name, ParameterKind kind, float value);
    float Value(std::string_view name, ParameterKind kind) const;

    void BindBones();
    int BoneIndex(Object& object);

    void Advance(float seconds);
    void TakeTransition(int layer);
    void Begin(int layer, int state, float fade);
    void Tell(int layer, void (StateBehaviour::*callback)());
    void AdvanceLayer(int layer, float seconds);
    void AdvanceState(int layer, Playing& playing, float weight, float seconds);
    void WritePose();
    void Reach();

    std::vector<float> values_;  ///< of the graph's parameters
    std::vector<LayerRun> layers_;
    std::vector<Bone> bones_;
    std::vector<std::vector<int>> boneOfTrack_;  ///< for each of the graph's clips; -1 for the root's track
    Pose rootStep_;

    // Scratch of one frame
    std::vector<AnimatorGraph::Share> shares_;
    std::vector<Mix> mixes_;
    std::vector<Pose> pose_;
    Mix rootMix_;
    std::vector<std::string_view> events_;
};

}  // namespace marvek
