#include "engine/core/curve.h"

namespace marvek {
namespace {

/// The two keys around a time, and how far it lies between them. Beyond the ends both are the end key.
struct Span {
    std::size_t from, to;
    float t;
};

template <class Key>
Span SpanAt(const std::vector<Key>& keys, float time) {
    const std::size_t next = std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
    if (next == 0) return {0, 0, 0};
    if (next == keys.size()) return {next - 1, next - 1, 0};
    return {next - 1, next, InverseLerp(keys[next - 1].time, keys[next].time, time)};
}

float Slope(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

/// The harmonic mean of the slopes on both sides, flat at a peak: a spline with these never overshoots.
float TangentAt(const std::vector<Curve::Key>& keys, std::size_t i) {
    if (i == 0) return Slope(keys[0], keys[1]);
    const float before = Slope(keys[i - 1], keys[i]);
    if (i + 1 == keys.size()) return before;
    const float after = Slope(keys[i], keys[i + 1]);
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto [from, to, t] = SpanAt(keys, time);
    if (!smooth || from == to) return Lerp(keys[from].value, keys[to].value, t);
    const float duration = keys[to].time - keys[from].time;
    const float bend = t * (1 - t) * ((1 - t) * TangentAt(keys, from) - t * TangentAt(keys, to));
    return Lerp(keys[from].value, keys[to].value, SmoothStep(t)) + bend * duration;
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return kWhite;
    const auto [from, to, t] = SpanAt(keys, time);
    return Lerp(keys[from].color, keys[to].color, t);
}

}  // namespace marvek
