#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace marvek {

/// Plays clips on its object's tree, one at a time or fading from one to the next. A clip goes by the last part of its
/// path. One that does not loop stays in its last pose.
class Animation final : public Component {
public:
    std::vector<Asset<AnimationClip>> clips;
    std::string playOnStart;  ///< unless something else has been asked for by then
    float speed = 1;

    /// Asking for the clip that is playing changes nothing, so these may be called every frame. An unknown name is an
    /// error.
    void Play(std::string_view name) { CrossFade(name, 0); }
    void CrossFade(std::string_view name, float seconds = 0.3f);

    /// Leaves the objects as they are.
    void Stop() { playing_ = false; }

    bool IsPlaying(std::string_view name) const { return playing_ && clip_->name == name; }

    /// Empty when none is playing.
    std::string CurrentClip() const { return playing_ ? clip_->name : std::string(); }

    void OnEnable() override;
    void OnStart() override;

private:
    friend class Animations;

    struct LocalPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    /// An object that one of the clips has moved.
    struct Joint {
        Ref<Object> object;
        LocalPose rest;
        LocalPose fadeFrom;
        const AnimationClip::Track* track = nullptr;  ///< of the clip that is playing; without one it returns to rest
    };

    static LocalPose PoseOf(const Object& object);
    Joint& JointOf(const AnimationClip::Track& track);
    void Advance(float seconds);
    void Move(const Joint& joint, float weight) const;

    std::vector<Joint> joints_;
    Asset<AnimationClip> clip_;
    float time_ = 0;
    float fadeTime_ = 0, fadeLength_ = 0;
    bool playing_ = false;
};

class Animator;

/// Advances every `Animation` and `Animator`, between the routines and `OnLateFrame`.
class Animations final : public Service<Animations> {
public:
    void Animate() override;

private:
    friend class Animation;
    friend class Animator;

    std::vector<Ref<Animation>> enabled_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace marvek
