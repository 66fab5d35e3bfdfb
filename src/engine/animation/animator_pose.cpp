/*
 * Carries an animator through one frame. Advance lets each layer take its transition, steps the
 * states and mixes their clips into pose_, as offsets from the rest poses that BoneIndex recorded,
 * and WritePose puts these on the bones. The root's movement is gathered apart in rootMix_ and
 * given to the owner. Reach comes last, since it bends limbs by world positions that the earlier
 * steps change.
 */
#include "engine/animation/animator.h"

namespace marvek {
namespace {

/// The time in a clip, s, after it has run through `cycles` times.
float ClipTime(const AnimationClip& clip, float cycles) {
    return clip.length * (clip.loop ? cycles - std::floor(cycles) : Clamp01(cycles));
}

/// `to` as seen from `from`.
Pose Between(const Pose& from, const Pose& to) {
    const Quat back = Inverse(from.rotation);
    return {back * (to.position - from.position), back * to.rotation};
}

/// How far the root's track leads between two normalised times, which are less than a cycle apart.
Pose Travel(const AnimationClip& clip, const AnimationClip::Track& track, float from, float to) {
    const Pose start = track.PoseAt(ClipTime(clip, from)), end = track.PoseAt(ClipTime(clip, to));
    if (!clip.loop || std::floor(from) == std::floor(to)) return Between(start, end);
    // The step crosses the loop's seam, where the track jumps back, so both sides are measured
    // apart and chained: 0.9 to 1.1 is the last tenth, then the first.
    const Pose first = Between(start, track.PoseAt(clip.length)), second = Between(track.PoseAt(0), end);
    return {first.position + first.rotation * second.position, first.rotation * second.rotation};
}

// The span is half-open, so an event exactly at `to` waits for the next step and does not fire
// twice. In a loop, `at` moves to the first occurrence not before `from`: for an event at 0.25 and
// a step from 1.9 to 2.3, ceil(1.65) = 2 gives 2.25, which passes.
bool Passes(const AnimationClip& clip, float eventTime, float from, float to) {
    float at = clip.length > 0 ? eventTime / clip.length : 0;
    if (clip.loop) at += std::ceil(from - at);
    return from <= at && at < to;
}

}  // namespace

void Animator::Mix::Add(const Pose& pose, float share) {
    position += pose.position * share;
    // q and -q are the same rotation, so one that points away from the sum is negated; otherwise
    // they would cancel out.
    rotation += pose.rotation * (glm::dot(rotation, pose.rotation) < 0 ? -share : share);
    weight += share;
}

Pose Animator::Mix::Mean() const {
    return weight > 0 ? Pose{position / weight, Normalized(rotation)} : Pose();
}

int Animator::BoneIndex(Object& object) {
    const int index = static_cast<int>(std::ranges::find(bones_, Ref<Object>(&object), &Bone::object) - bones_.begin());
    // The local pose at this moment becomes the rest pose, so a bone must be recorded before
    // animation has moved it.
    if (index == Count(bones_)) bones_.push_back({&object, {object.LocalPosition(), object.LocalRotation()}});
    return index;
}

void Animator::BindBones() {
    boneOfTrack_.resize(graph ? graph->clips.size() : 0);
    for (std::size_t i = 0; i < boneOfTrack_.size(); ++i) {
        for (const AnimationClip::Track& track : graph->clips[i]->tracks) {
            const Ref<Object> bone = graph->clips[i]->Target(track, Owner());
            // -1 marks the root's track, which AdvanceState turns into travel.
            boneOfTrack_[i].push_back(track.path.empty() ? -1 : BoneIndex(*bone));
        }
    }
    // What is bent to a goal must begin each frame from a known pose, even if no clip moves it.
    for (const Ref<Object>& hand : {leftHand, rightHand}) {
        if (!hand) continue;
        for (const Ref<Object>& bone : {hand, hand->Parent(), hand->Parent()->Parent()}) BoneIndex(*bone);
    }
    if (head) BoneIndex(*head);
}

void Animator::Advance(float seconds) {
    pose_.assign(bones_.size(), Pose());
    rootMix_ = {};
    events_.clear();
    for (int layer = 0; layer < Count(layers_); ++layer) {
        TakeTransition(layer);
        AdvanceLayer(layer, seconds);
    }
    WritePose();

    rootStep_ = {Owner().DirectionToWorld(rootMix_.position * Owner().WorldScale()), rootMix_.Mean().rotation};
    if (applyRootMotion)
        Owner().SetPose(Owner().Position() + rootStep_.position, Owner().Rotation() * rootStep_.rotation);
    Send(Owner(), "OnRootMotion", &AnimatorListener::OnRootMotion);
    for (const std::string_view name : events_) Send(Owner(), name, &AnimatorListener::OnAnimationEvent, name);
    Reach();
}

void Animator::AdvanceLayer(int layer, float seconds) {
    LayerRun& run = layers_[layer];
    run.fadeTime += seconds;
    // Dropping the finished state first also keeps a fade of length 0 out of the division below.
    if (run.fadeTime >= run.fadeLength) run.fading.reset();
    const float share = run.fading ? SmoothStep(run.fadeTime / run.fadeLength) : 1;

    mixes_.assign(bones_.size(), Mix());
    if (run.fading) AdvanceState(layer, *run.fading, 1 - share, seconds);
    AdvanceState(layer, run.current, share, seconds);
    for (std::size_t bone = 0; bone < bones_.size(); ++bone) {
        const Pose mean = mixes_[bone].Mean();
        // A bone that this layer's clips leave alone has weight 0 and keeps the pose from the
        // layers before.
        const float weight = mixes_[bone].weight * run.weight;
        pose_[bone] = {Lerp(pose_[bone].position, mean.position, weight),
                       Lerp(pose_[bone].rotation, mean.rotation, weight)};
    }
}

// The clips of a blend are stretched to one length, so that a walk and a run put the same foot down together.
void Animator::AdvanceState(int layer, Playing& playing, float weight, float seconds) {
    shares_.clear();
    AnimatorGraph::Weigh(graph->layers[layer].states[playing.state].motion, values_, 1, shares_);
    float length = 0;
    for (const auto& [clip, share] : shares_) length += graph->clips[clip]->length * share;
    const float before = playing.time;
    // Time counts in cycles of the blended length: clips of 1 s and 0.6 s at 0.5 each make 0.8 s,
    // so 0.08 s advances both by 0.1. Without any length, a call counts as a whole cycle.
    playing.time += length > 0 ? seconds / length : 1;

    for (const auto& [index, share] : shares_) {
        const AnimationClip& clip = *graph->clips[index];
        const float time = ClipTime(clip, playing.time);
        Pose travel;
        for (std::size_t track = 0; track < boneOfTrack_[index].size(); ++track) {
            if (const int bone = boneOfTrack_[index][track]; bone >= 0) {
                mixes_[bone].Add(clip.tracks[track].PoseAt(time), weight * share);
            } else {
                travel = Travel(clip, clip.tracks[track], before, playing.time);
            }
        }
        // A clip without a root track still adds its standstill, so half a walk and half an idle
        // travel at half the pace.
        if (layer == 0) rootMix_.Add(travel, weight * share);
    }

    // Events come from the heaviest clip alone, so a blended walk and run do not both sound a
    // footstep. This needs at least one share.
    const AnimationClip& leading = *graph->clips[std::ranges::max(shares_, {}, &AnimatorGraph::Share::weight).clip];
    for (const AnimationClip::Event& event : leading.events) {
        if (Passes(leading, event.time, before, playing.time)) events_.push_back(event.name);
    }
}

void Animator::WritePose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const auto& [object, rest] = bones_[i];
        if (object) object->SetLocalPose(rest.position + pose_[i].position, rest.rotation * pose_[i].rotation);
    }
}

void Animator::Reach() {
    // Goals last for one call: a listener must set them again each time, and a weight left at 0
    // changes nothing.
    leftGoal = rightGoal = {};
    gaze = {};
    Send(Owner(), "OnReach", &AnimatorListener::OnReach);
    if (head) LookTowards(*head, gaze);
    if (leftHand) ReachFor(*leftHand, leftGoal);
    if (rightHand) ReachFor(*rightHand, rightGoal);
}

}  // namespace marvek
