/*
 * Drives clips through joints, which hold for an object its rest pose, the pose the current fade
 * began from and the track that now moves it. CrossFade fills the joints and resets the clocks;
 * Animate then advances each running Animation, which writes poses blended from the fade's start
 * towards rest plus track. Objects that the new clip leaves alone fade back to rest and are let
 * go. Components join the shared lists when enabled and leave them at the next Animate after they
 * stop running. Animators are advanced after the Animations.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/describe.h"

namespace marvek {

void Animation::OnEnable() {
    auto& enabled = Animations::Get().enabled_;
    // The list is pruned only in Animate, so a component switched off and on between two frames is
    // still in it; a second entry would advance it twice a frame.
    if (std::ranges::count(enabled, this, &Ref<Animation>::Pointer) == 0) enabled.emplace_back(this);
}

void Animation::OnStart() {
    if (!clip_ && !playOnStart.empty()) Play(playOnStart);
}

void Animation::CrossFade(std::string_view name, float seconds) {
    if (IsPlaying(name)) return;
    const auto clip = std::ranges::find_if(clips, [&](const auto& each) { return each && each->name == name; });
    if (clip == clips.end()) throw std::invalid_argument(fmt::format("there is no clip \"{}\"", name));

    std::erase_if(joints_, [](const Joint& joint) { return !joint.object; });
    // The fade starts from where the objects stand now, even halfway through another fade, so
    // nothing jumps. Clearing the track first sends home those that the new clip does not name.
    for (Joint& joint : joints_) {
        joint.fadeFrom = PoseOf(*joint.object);
        joint.track = nullptr;
    }
    clip_ = *clip;
    time_ = fadeTime_ = 0;
    fadeLength_ = seconds;
    playing_ = true;
    for (const AnimationClip::Track& track : clip_->tracks) JointOf(track).track = &track;
}

Animation::LocalPose Animation::PoseOf(const Object& object) {
    return {object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
}

Animation::Joint& Animation::JointOf(const AnimationClip::Track& track) {
    const Ref<Object> object = clip_->Target(track, Owner());
    const auto known = std::ranges::find(joints_, object, &Joint::object);
    // A newcomer's present pose becomes its rest, so it must not have been moved by a clip yet.
    // The reference holds only until the next joint is added.
    return known != joints_.end() ? *known : joints_.emplace_back(Joint{object, PoseOf(*object), PoseOf(*object)});
}

void Animation::Advance(float seconds) {
    if (!playing_) return;
    time_ += seconds * speed;
    // The fade ignores `speed`: at speed 2, a fade of 0.3 s still takes 0.3 s while the clip
    // covers 0.6 s.
    fadeTime_ += seconds;
    if (clip_->loop && clip_->length > 0) time_ = Repeat(time_, clip_->length);

    // A fade length of 0 goes straight to weight 1, without dividing by it.
    const float weight = fadeTime_ < fadeLength_ ? SmoothStep(fadeTime_ / fadeLength_) : 1;
    for (const Joint& joint : joints_) {
        if (joint.object) Move(joint, weight);
    }
    if (weight < 1) return;
    // What is back at rest is the game's to move again.
    std::erase_if(joints_, [](const Joint& joint) { return !joint.track; });
    // Reached only once the fade is over, so a clip of 0.2 s faded in over 0.3 s keeps playing
    // until the fade is complete.
    playing_ = clip_->loop || time_ < clip_->length;
}

void Animation::Move(const Joint& joint, float weight) const {
    LocalPose pose = joint.rest;
    if (joint.track) {
        const Pose moved = joint.track->PoseAt(time_);
        pose.position += moved.position;
        pose.rotation = pose.rotation * moved.rotation;
        pose.scale *= joint.track->scale.Evaluate(time_, Vec3(1));
    }
    joint.object->SetLocalPose(Lerp(joint.fadeFrom.position, pose.position, weight),
                               Lerp(joint.fadeFrom.rotation, pose.rotation, weight));
    const Vec3 scale = Lerp(joint.fadeFrom.scale, pose.scale, weight);
    if (scale != joint.object->LocalScale()) joint.object->SetLocalScale(scale);
}

void Animations::Animate() {
    std::erase_if(enabled_, [](const Ref<Animation>& animation) { return !animation || !animation->Running(); });
    for (const Ref<Animation>& animation : enabled_) animation->Advance(Time::Delta());

    std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator || !animator->Running(); });
    // By index, since a listener may bring another animator to life.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        // A copy, since a listener that enables another animator may make the vector reallocate.
        const Ref<Animator> animator = animators_[i];
        if (animator && animator->Running()) animator->Guard("animation", [&] { animator->Advance(Time::Delta()); });
    }
}

ENGINE_COMPONENT(Animation) {
    FIELDS(clips, playOnStart, speed);
    METHODS(Play, CrossFade, Stop);
    type.Property("currentClip", &Animation::CurrentClip);
}

}  // namespace marvek
