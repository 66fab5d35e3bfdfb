// The animator's parameters and states. animator_pose.cpp turns them into a pose.

#include "engine/animation/animator.h"

#include "engine/animation/animation.h"
#include "engine/scene/describe.h"

namespace marvek {

void Animator::OnCreate() {
    if (graph) {
        values_.resize(graph->parameters.size());
        // Each layer starts in its state 0, not yet marked as entered, so TakeTransition announces
        // that state the first time it runs.
        for (const AnimatorGraph::Layer& layer : graph->layers) layers_.push_back({.weight = layer.weight});
    }
    BindBones();
}

void Animator::OnEnable() {
    auto& enabled = Animations::Get().animators_;
    if (std::ranges::count(enabled, this, &Ref<Animator>::Pointer) == 0) enabled.emplace_back(this);
}

void Animator::Set(std::string_view name, ParameterKind kind, float value) {
    const int index = graph ? graph->FindParameter(name, kind) : -1;
    if (index < 0) return;
    values_.resize(graph->parameters.size());  // it may not have been active yet
    values_[index] = std::isfinite(value) ? value : 0;
}

float Animator::Value(std::string_view name, ParameterKind kind) const {
    const int index = graph ? graph->FindParameter(name, kind) : -1;
    // The values may not be sized yet, in which case a known parameter reads as 0 too.
    return HasIndex(values_, index) ? values_[index] : 0;
}

void Animator::DampFloat(std::string_view name, float value, float dampTime, float seconds) {
    // The exponential makes the result independent of the frame rate. From 0 towards 10 with a
    // dampTime of 0.1, one step of 0.1 s gives about 6.3, and so do two steps of 0.05 s.
    SetFloat(name, dampTime > 0 ? Lerp(GetFloat(name), value, 1 - std::exp(-seconds / dampTime)) : value);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    for (int layer = 0; layer < Count(layers_); ++layer) {
        // The first layer that has the state takes it, and the other layers carry on. A state that
        // is already current begins again from time 0.
        if (const int index = graph->layers[layer].FindState(state); index >= 0) return Begin(layer, index, seconds);
    }
}

bool Animator::IsState(std::string_view name, int layer) const {
    // An unknown name gives -1, which matches no current state.
    return HasIndex(layers_, layer) && graph->layers[layer].FindState(name) == layers_[layer].current.state;
}

std::string Animator::StateName() const {
    return layers_.empty() ? "" : graph->layers[0].states[layers_[0].current.state].name;
}

bool Animator::InTransition(int layer) const {
    return HasIndex(layers_, layer) && layers_[layer].fading;
}

float Animator::NormalizedTime(int layer) const {
    return HasIndex(layers_, layer) ? layers_[layer].current.time : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!graph) return -1;
    const auto found = std::ranges::find(graph->layers, name, &AnimatorGraph::Layer::name);
    return found == graph->layers.end() ? -1 : static_cast<int>(found - graph->layers.begin());
}

void Animator::Begin(int layer, int state, float fade) {
    LayerRun& run = layers_[layer];
    // The exit must be told while `current` is still the old state, because Tell picks its
    // behaviours by it. Clearing the mark first keeps a callback that begins another state from
    // causing a second exit.
    if (std::exchange(run.current.entered, false)) Tell(layer, &StateBehaviour::OnStateExit);
    // The old state goes on from its present time as the one fading out. Whatever was still fading
    // before is dropped, so a layer blends two states at most.
    run.fading = fade > 0 ? std::optional(run.current) : std::nullopt;
    run.fadeTime = 0;
    run.fadeLength = fade;
    // Marked as entered here, since the next line tells it and TakeTransition must not do so
    // again.
    run.current = {state, 0, true};
    Tell(layer, &StateBehaviour::OnStateEnter);
}

void Animator::Tell(int layer, void (StateBehaviour::*callback)()) {
    for (const Ref<StateBehaviour>& behaviour : Owner().GetAll<StateBehaviour>()) {
        // The state is checked for each behaviour anew, so if one callback begins another state,
        // the rest are not told about a state that has been left.
        if (!behaviour || !behaviour->Running() || !IsState(behaviour->state, layer)) continue;
        behaviour->Guard("a state callback", [&] { (*behaviour.*callback)(); });
    }
}

void Animator::TakeTransition(int layer) {
    LayerRun& run = layers_[layer];
    if (!std::exchange(run.current.entered, true)) Tell(layer, &StateBehaviour::OnStateEnter);
    // Transitions wait for a fade to end; only a direct CrossFade or Play can interrupt it.
    if (run.fading) return;

    const auto holds = [this](const AnimatorGraph::Condition& condition) {
        // Both bounds are exclusive: with above 0.1, a value of exactly 0.1 does not pass. A
        // trigger or bool that is set holds 1 and so passes above 0.
        return values_[condition.parameter] > condition.above && values_[condition.parameter] < condition.below;
    };
    // The order in the graph is the priority: the first transition that fits is taken, and at most
    // one for each call.
    for (const AnimatorGraph::Transition& transition : graph->layers[layer].transitions) {
        // Time is counted in runs of the state, not seconds, so an `after` of 1.5 waits for one
        // and a half runs.
        if (std::ranges::count(transition.from, run.current.state) == 0 || run.current.time < transition.after)
            continue;
        if (!std::ranges::all_of(transition.conditions, holds)) continue;
        for (const AnimatorGraph::Condition& condition : transition.conditions) {
            // Triggers are used up only once all the conditions hold. One that belongs to a
            // transition not taken stays set for later.
            if (graph->parameters[condition.parameter].kind == ParameterKind::Trigger) values_[condition.parameter] = 0;
        }
        return Begin(layer, transition.to, transition.fade);
    }
}

ENGINE_COMPONENT(StateBehaviour) {
    FIELDS(state);
}

ENGINE_COMPONENT(Animator) {
    FIELDS(graph, leftHand, rightHand, head, applyRootMotion);
    METHODS(SetBool, SetFloat, SetTrigger, ResetTrigger, Play, CrossFade);
    type.Property("state", &Animator::StateName);
}

}  // namespace marvek
