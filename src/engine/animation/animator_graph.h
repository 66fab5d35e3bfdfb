#pragma once

#include <span>

#include "engine/animation/animation_clip.h"

namespace marvek {

enum class ParameterKind { Float, Bool, Trigger };

/// The state machine of an `Animator`; docs/content.md describes the file.
class AnimatorGraph final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".animator.json";
    static Asset<AnimatorGraph> FromFile(const ResourceFile& file);

    struct Parameter {
        std::string name;
        ParameterKind kind;
    };

    /// A clip, or a blend of the two motions between whose values a parameter lies.
    struct Motion {
        int clip = -1;
        int parameter = -1;
        std::vector<float> values;  ///< rising, one for each motion
        std::vector<Motion> motions;
    };

    struct State {
        std::string name;
        Motion motion;
    };

    /// Holds while the parameter lies between the two limits.
    struct Condition {
        int parameter;
        float above = -kInfinity, below = kInfinity;
    };

    struct Transition {
        std::vector<int> from;
        int to = 0;
        std::vector<Condition> conditions;
        float after = 0;    ///< the normalised time before which it is not taken
        float fade = 0.2f;  ///< s
    };

    /// It begins in its first state, and overrides the layers before it on the bones that its clips move.
    struct Layer {
        std::string name;
        float weight = 1;
        std::vector<State> states;
        std::vector<Transition> transitions;  ///< the first that holds is taken

        /// By "State" or "Layer.State"; -1 when there is none.
        int FindState(std::string_view state) const;
    };

    /// A clip's part in a blend.
    struct Share {
        int clip;
        float weight;
    };

    std::vector<Parameter> parameters;
    std::vector<Asset<AnimationClip>> clips;
    std::vector<Layer> layers;

    /// -1 when there is none. A trigger may have the name of a bool.
    int FindParameter(std::string_view name, ParameterKind kind) const;

    /// Appends the clips that make up `motion` at these values of the parameters.
    static void Weigh(const Motion& motion, std::span<const float> values, float weight, std::vector<Share>& shares);
};

}  // namespace marvek
