#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Where a wire of a model `length` units long stands to reach from `start` to `end`.
struct WireSpan {
    Vec3 position;  ///< halfway
    Quat rotation;  ///< carries the model's forward onto the span
    Vec3 scale;     ///< alike on all axes, so that the sag grows with the span
};

WireSpan SpanBetween(const Vec3& start, const Vec3& end, float length);

/// A power-line wire, stretched from an attachment point of one tower to one of the next.
class Provod : public Component {
public:
    float length = 100;  ///< of the wire model along its forward, in its own units
    Ref<Object> tower1, tower2;
    std::string place;  ///< the attachment points' name; with `UseInOut`, before "_out" on tower 1 and "_in" on tower 2
    Ref<Object> start, end;  ///< the attachment points, found on request
    bool set = false;        ///< asks for the wire to be stretched on the next frame
    bool UseInOut = true;

    /// Finds `start` and `end` by their "_out" and "_in" names.
    void GetPosInTowerInOut();
    /// Finds both by `place` alone.
    void GetPosInTower();
    void SetPos(const Vec3& from, const Vec3& to);

    void OnFrame() override;

private:
    Ref<Object> Point(const Ref<Object>& tower, const std::string& name) const;
    /// Says once when either is missing.
    void FindEnds(const std::string& from, const std::string& to);
};

}  // namespace marvek
