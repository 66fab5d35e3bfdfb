/*
 * Turns a graph's JSON into parameters, clips and layers that refer to one another by index, and
 * resolves blends into weighted clips. The reader takes parameters and the folder first, then
 * preloads the clips, then reads each layer with its states before its transitions, because every
 * step looks up names that earlier ones have stored. Unknown names fail at reading, at the place
 * in the JSON where they stand. At run time, Weigh walks a motion's tree and lists how much each
 * clip counts.
 */
#include "engine/animation/animator_graph.h"

namespace marvek {
namespace {

using Graph = AnimatorGraph;

float NumberOr(const Json& json, std::string_view key, float otherwise) {
    return json.Find(key) ? json.At(key).AsFloat() : otherwise;
}

// Fills a graph that the caller owns and must keep alive while reading. `Read` is meant to run
// once for a graph, as it appends to what is there.
class GraphReader {
public:
    explicit GraphReader(Graph& graph) : graph_(graph) {}

    void Read(const Json& json) {
        json.AllowOnly({"floats", "bools", "triggers", "folder", "layers"});
        ReadParameters(json.Find("floats"), ParameterKind::Float);
        ReadParameters(json.Find("bools"), ParameterKind::Bool);
        ReadParameters(json.Find("triggers"), ParameterKind::Trigger);
        // Must come before the preloading and the layers, since both put the folder in front of
        // the clip names.
        if (json.Find("folder")) folder_ = json.At("folder").AsString() + "/";
        PreloadClips(json.At("layers"));
        for (const Json& layer : json.At("layers").Items()) graph_.layers.push_back(ReadLayer(layer));
    }

private:
    /// A graph names many clips, which load faster side by side than one by one as the states are read. Anything
    /// amiss is left for the reading to report.
    void PreloadClips(const Json& layers) const {
        std::vector<std::string> clips;
        // The lambda is handed itself so that it can follow blends nested in blends.
        const auto collect = [&](const auto& self, const Json& motion) -> void {
            if (motion.IsString()) return clips.push_back(folder_ + motion.AsString());
            const Json* blend = motion.IsObject() ? motion.Find("blend") : nullptr;
            if (!blend || !blend->IsArray()) return;
            for (const Json& point : blend->Items()) {
                // A malformed point is skipped here; ReadMotion meets it again and fails there.
                if (point.IsArray() && point.Items().size() == 2) self(self, point.Items()[1]);
            }
        };
        if (!layers.IsArray()) return;
        for (const Json& layer : layers.Items()) {
            const Json* states = layer.IsObject() ? layer.Find("states") : nullptr;
            if (!states || !states->IsObject()) continue;
            for (const auto& [name, motion] : states->Members()) collect(collect, motion);
        }
        Preload<AnimationClip>(clips);
    }

    void ReadParameters(const Json* names, ParameterKind kind) {
        if (!names) return;
        // A parameter's index follows this order: floats, then bools, then triggers. The
        // animator's values are laid out the same way.
        for (const Json& name : names->Items()) graph_.parameters.push_back({name.AsString(), kind});
    }

    // `place` is the JSON that an error points to. The kind must match too, so a bool cannot steer
    // a blend.
    int Parameter(std::string_view name, ParameterKind kind, const Json& place) const {
        const int index = graph_.FindParameter(name, kind);
        if (index < 0) place.Fail(fmt::format("there is no parameter \"{}\" of this kind", name));
        return index;
    }

    static int State(const Graph::Layer& layer, const Json& name) {
        const int index = layer.FindState(name.AsString());
        if (index < 0) name.Fail(fmt::format("there is no state \"{}\"", name.AsString()));
        return index;
    }

    int Clip(const Json& name) {
        const auto clip = TryLoad<AnimationClip>(folder_ + name.AsString());
        if (!clip) name.Fail(fmt::format("there is no clip \"{}{}\"", folder_, name.AsString()));
        // A clip used by several states is stored once. With three clips known, a new one searches
        // to index 3, which equals the count, and is then stored at just that index.
        const int index = static_cast<int>(std::ranges::find(graph_.clips, clip) - graph_.clips.begin());
        if (index == Count(graph_.clips)) graph_.clips.push_back(clip);
        return index;
    }

    // A string is a single clip and ends the recursion; an object is a blend, whose points may
    // themselves be blends.
    Graph::Motion ReadMotion(const Json& json) {
        if (json.IsString()) return {.clip = Clip(json)};
        json.AllowOnly({"by", "blend"});
        Graph::Motion motion{.parameter = Parameter(json.At("by").AsString(), ParameterKind::Float, json)};
        for (const Json& point : json.At("blend").Items()) {
            const float value = point.Items(2)[0].AsFloat();
            // Equal values are refused as well: Weigh searches this list as sorted and needs a gap
            // between neighbours to share a weight over.
            if (!motion.values.empty() && value <= motion.values.back()) point.Fail("the values of a blend must rise");
            motion.values.push_back(value);
            motion.motions.push_back(ReadMotion(point.Items(2)[1]));
        }
        // Weigh indexes the motions without a check, so an empty blend must not get through.
        if (motion.motions.empty()) json.Fail("a blend needs a motion");
        return motion;
    }

    Graph::Condition ReadCondition(std::string_view name, const Json& test) const {
        if (test.IsBool()) {
            const int parameter = Parameter(name, ParameterKind::Bool, test);
            // Bools are stored as 1 or 0 and the bounds are exclusive, so true is tested as above
            // 0 and false as below 1.
            return test.AsBool() ? Graph::Condition{parameter, 0} : Graph::Condition{parameter, -kInfinity, 1};
        }
        test.AllowOnly({"above", "below"});
        // A bound left out is infinite and so never stands in the way of a finite value.
        return {Parameter(name, ParameterKind::Float, test), NumberOr(test, "above", -kInfinity),
                NumberOr(test, "below", kInfinity)};
    }

    // `layer` is still being built, but must already have all its states, since `from` and `to`
    // become indices into them.
    Graph::Transition ReadTransition(const Graph::Layer& layer, const Json& json) const {
        json.AllowOnly({"from", "to", "when", "trigger", "after", "fade"});
        Graph::Transition transition{.to = State(layer, json.At("to"))};
        for (const Json& name : json.At("from").Items()) transition.from.push_back(State(layer, name));
        if (const Json* when = json.Find("when")) {
            for (const auto& [name, test] : when->Members()) transition.conditions.push_back(ReadCondition(name, test));
        }
        if (const Json* trigger = json.Find("trigger")) {
            // A trigger is one more condition, so it has to hold together with everything under
            // "when".
            transition.conditions.push_back({Parameter(trigger->AsString(), ParameterKind::Trigger, *trigger), 0});
        }
        // Without a value in the file, the default that the transition was built with stays.
        transition.after = NumberOr(json, "after", transition.after);
        transition.fade = NumberOr(json, "fade", transition.fade);
        return transition;
    }

    Graph::Layer ReadLayer(const Json& json) {
        json.AllowOnly({"name", "weight", "states", "transitions"});
        Graph::Layer layer{json.At("name").AsString(), NumberOr(json, "weight", 1)};
        for (const auto& [name, motion] : json.At("states").Members())
            layer.states.push_back({name, ReadMotion(motion)});
        // An animator starts each layer in state 0, which therefore has to exist.
        if (layer.states.empty()) json.Fail("a layer needs a state");
        if (const Json* transitions = json.Find("transitions")) {
            for (const Json& each : transitions->Items()) layer.transitions.push_back(ReadTransition(layer, each));
        }
        return layer;
    }

    Graph& graph_;
    std::string folder_;
};

}  // namespace

Asset<AnimatorGraph> AnimatorGraph::FromFile(const ResourceFile& file) {
    auto graph = std::make_shared<AnimatorGraph>();
    GraphReader(*graph).Read(file.ParseJson());
    return graph;
}

// Accepts the name with or without the layer's own in front. In a layer "Arms", "Arms.Idle" is
// looked up as "Idle", while "ArmsUp" stays whole because no dot follows the prefix. Another
// layer's prefix is not removed, so such a name is normally not found and gives -1.
int AnimatorGraph::Layer::FindState(std::string_view state) const {
    if (state.starts_with(name) && state.substr(name.size()).starts_with('.')) state.remove_prefix(name.size() + 1);
    const auto found = std::ranges::find(states, state, &State::name);
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

// The same name may be used once for each kind. If it is repeated within a kind, the first one is
// found.
int AnimatorGraph::FindParameter(std::string_view name, ParameterKind kind) const {
    for (int i = 0; i < Count(parameters); ++i) {
        if (parameters[i].kind == kind && parameters[i].name == name) return i;
    }
    return -1;
}

// Appends to `shares` without clearing it, and a clip may appear more than once when several
// branches use it. `values` must be in the order of the graph's parameters.
void AnimatorGraph::Weigh(const Motion& motion, std::span<const float> values, float weight,
                          std::vector<Share>& shares) {
    // Drops branches that do not count: a value right on a blend point gives the upper neighbour a
    // share of 0, and its whole subtree is skipped.
    if (weight <= 0) return;
    if (motion.clip >= 0) return shares.push_back({motion.clip, weight});

    const float value = values[motion.parameter];
    const int next = static_cast<int>(std::ranges::upper_bound(motion.values, value) - motion.values.begin());
    // For points 0, 2 and 6 and a value of 3, `next` is 2, so the neighbours are 1 and 2; the
    // share is 0.25, and the motions get 0.75 and 0.25 of the weight. Below 0 or from 6 on, both
    // indices are clamped to the same end motion.
    const int low = std::max(next - 1, 0), high = std::min(next, Count(motion.values) - 1);
    const float share = InverseLerp(motion.values[low], motion.values[high], value);
    Weigh(motion.motions[low], values, weight * (1 - share), shares);
    Weigh(motion.motions[high], values, weight * share, shares);
}

}  // namespace marvek
