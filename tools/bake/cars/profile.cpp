/*
 * Evaluates a curve drawn through keys and reduces it to the few places where straight pieces must
 * meet. A call finds the span around `at` and blends its two keys, using a slope that Slope
 * derives from the neighbouring keys. Samples evaluates the same curve densely and thins out the
 * result between creases.
 */
#include "bake/cars/profile.h"

#include "bake/mesh/convex.h"

namespace marvek::cars {

Profile::Profile(std::vector<Key> keys) : keys_(std::move(keys)) {}

Profile::Profile() : keys_{{0, 0}, {1, 0}} {}

Profile Profile::Read(const Json& json, float scale) {
    std::vector<Key> keys;
    for (const Json& key : json.Items()) {
        const bool crease = key.Items().back() == Json("crease");
        const Json::ItemList& items = key.Items(crease ? 3 : 2);
        if (!keys.empty() && items[0].AsFloat() <= keys.back().at) key.Fail("the keys of a profile must rise");
        keys.push_back({items[0].AsFloat(), items[1].AsFloat() * scale, crease});
    }
    if (keys.size() < 2) json.Fail("a profile needs two keys");
    return keys;
}

float Profile::Slope(int key, int side) const {
    const auto chord = [this](int a, int b) { return (keys_[b].value - keys_[a].value) / (keys_[b].at - keys_[a].at); };
    const auto flows = [this](int i) { return i > 0 && i + 1 < std::ssize(keys_) && !keys_[i].crease; };
    if (!flows(key)) {
        // At an end or a crease the two slopes of the span average to its chord: a chord of 1 with
        // 0.4 at the far key gives 1.6 here. If neither key flows, the span is straight.
        const float own = chord(key, key + side);
        return flows(key + side) ? 2 * own - Slope(key + side, side) : own;
    }
    // The slope of the parabola through three keys, held back so that a short steep span makes no wave in a long one.
    const float before = chord(key - 1, key), after = chord(key, key + 1);
    const float slope = Lerp(before, after, InverseLerp(keys_[key - 1].at, keys_[key + 1].at, keys_[key].at));
    // Chords of opposite sign give 0, so a peak stays flat at its key; chords of 0.1 and 2 allow
    // at most 0.2.
    const float steepest = before * after > 0 ? 2 * std::min(std::abs(before), std::abs(after)) : 0;
    return Clamp(slope, -steepest, steepest);
}

float Profile::operator()(float at) const {
    int i = 0;
    while (i + 2 < std::ssize(keys_) && at > keys_[i + 1].at) ++i;
    const Key &a = keys_[i], &b = keys_[i + 1];
    const float t = InverseLerp(a.at, b.at, at), span = b.at - a.at;
    // The second term vanishes at both keys, so the slopes never move the curve off them.
    return Lerp(a.value, b.value, SmoothStep(t)) + span * t * (1 - t) * (Slope(i, 1) * (1 - t) - Slope(i + 1, -1) * t);
}

std::vector<float> Profile::Samples(float tolerance) const {
    constexpr int kTrials = 8;  // in each span
    std::vector<float> samples{keys_[0].at};
    Path run{{keys_[0].at, keys_[0].value, 0}};
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        for (int step = 1; step <= kTrials; ++step) {
            const float at = Lerp(keys_[i - 1].at, keys_[i].at, static_cast<float>(step) / kTrials);
            run.emplace_back(at, (*this)(at), 0);
        }
        if (!keys_[i].crease && i + 1 < keys_.size()) continue;
        for (const std::size_t kept : TellingPoints(run, tolerance)) {
            // The first point of a run is already in the list, as the end of the run before.
            if (kept > 0) samples.push_back(run[kept].x);
        }
        run = {run.back()};
    }
    return samples;
}

}  // namespace marvek::cars
