/*
 * Turns a mission's list of steps into a driving line, gates and cones. CourseLayer takes the
 * steps in driving order, gathering the points to pass through and placing gates without a
 * direction. Finish then draws a smooth line through the points, turns the gates to it and sets a
 * cone at both ends of each. It moves the result out, so it is called once, after the last Add.
 */
#include "bake/missions/course.h"

#include "engine/core/checked.h"

namespace marvek {
namespace {

constexpr float kLineStep = 2;          // m
constexpr float kRouteStep = 12;        // between the points that are taken from a route, m
constexpr float kSlalomOverlap = 0.2f;  // a slalom's gates reach this far across its middle, m

Vec3 OnPaving(const Json& place) {
    return {place.Items().at(0).AsFloat(), 0, place.Items().at(1).AsFloat()};
}

float NumberOr(const Json& object, std::string_view key, float fallback) {
    const Json* value = object.Find(key);
    return value ? value->AsFloat() : fallback;
}

/// Unlike a road, which cuts the corners of its plan, it passes through every point.
Path CurveThrough(const Path& points) {
    // The shorter leg weighs more, so that a long straight does not swing out before a bend.
    const auto direction = [&](int i) {
        // Dividing by the squared length leaves a unit direction weighted by 1 / length: legs of
        // 10 m along +x and 2 m along +z give (0.1, 0, 0.5), close to +z. The end points have a
        // single leg. Neighbouring points must lie apart.
        Vec3 sum;
        for (const int leg : {i - 1, i}) {
            if (!HasIndex(points, leg) || !HasIndex(points, leg + 1)) continue;
            const Vec3 way = points[leg + 1] - points[leg];
            sum += way / LengthSquared(way);
        }
        return Normalized(sum);
    };
    Path curve{points.front()};
    for (int i = 0; i + 1 < Count(points); ++i) {
        const Vec3 from = points[i], to = points[i + 1];
        const float length = Distance(from, to);
        // Control points of a cubic Bezier curve. Both pieces that meet at a point use the same
        // direction there, so the line has no kink.
        const Vec3 out = from + direction(i) * length / 3.0f, in = to - direction(i + 1) * length / 3.0f;
        const int steps = CeilToInt(length / kLineStep);
        // Starts at 1 because `from` is already the curve's last point. A length of 5 m gives 3
        // steps.
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps, s = 1 - t;
            curve.push_back(s * s * s * from + 3 * s * s * t * out + 3 * s * t * t * in + t * t * t * to);
        }
    }
    return curve;
}

class CourseLayer {
public:
    CourseLayer(const Json& row, const Vec3& start, const std::vector<Route>& routes)
        : routes_(routes), gateWidth_(NumberOr(row, "gateWidth", 8)), points_{start} {}

    // The first matching key decides the kind of step. Cones add no point, so they do not draw the
    // line towards them.
    void Add(const Json& step) {
        if (step.IsArray()) return points_.push_back(OnPaving(step));
        if (step.Find("gate")) return AddGate(OnPaving(step.At("gate")), NumberOr(step, "width", gateWidth_));
        if (step.Find("slalom")) return AddSlalom(step);
        if (step.Find("route")) return AddRoute(step);
        if (step.Find("cones")) return AddCones(step);
        step.Fail("is no step of a course");
    }

    /// Only now is the line known, across which the gates stand.
    Course Finish() {
        // Gates come with at least one point besides the start, so there is a line whenever
        // HeadingNear is asked.
        if (points_.size() > 1) course_.line = SmoothPath(CurveThrough(points_), kLineStep);
        for (Course::Gate& gate : course_.gates) {
            gate.pose.rotation = AngleAxis(HeadingNear(gate.pose.position), kUp);
            for (const float side : {-0.5f, 0.5f}) {
                course_.cones.push_back(gate.pose.position + gate.pose.rotation * kRight * side * gate.width);
            }
        }
        return std::move(course_);
    }

private:
    void AddGate(const Vec3& place, float width) {
        points_.push_back(place);
        course_.gates.push_back({{place, {}}, width});
    }

    void AddSlalom(const Json& step) {
        const Vec3 from = OnPaving(step.At("slalom")), to = OnPaving(step.At("to"));
        const float width = NumberOr(step, "width", gateWidth_);
        // Points right of the way from `from` to `to`; a `first` of -1 starts on the left. With a
        // width of 8 a gate's centre lies 3.8 m off the middle, so it spans from -0.2 to 7.8 m.
        const Vec3 swing =
            Cross(kUp, Normalized(to - from)) * (width / 2 - kSlalomOverlap) * NumberOr(step, "first", 1);
        const int count = step.At("gates").AsInt();
        // Both ends get a gate, so the count must be at least 2: 5 gates stand at 0, 0.25, 0.5,
        // 0.75 and 1 of the way.
        for (int i = 0; i < count; ++i) AddGate(Lerp(from, to, i / (count - 1.0f)) + (i % 2 ? -swing : swing), width);
    }

    /// Its gates span the whole road, wherever on it the line runs.
    void AddRoute(const Json& step) {
        const Route& route = At(routes_, step.At("route").AsInt());
        const float length = PathLength(route.centre), lane = NumberOr(step, "lane", 0);
        // Shares of the route's length. `from` may be the larger, which drives the route
        // backwards; `lane` still shifts to the right of the route's own pose.
        const float from = step.At("from").AsFloat() * length, to = step.At("to").AsFloat() * length;
        const int steps = CeilToInt(std::abs(to - from) / kRouteStep), gates = step.At("gates").AsInt();
        for (int i = 0; i <= steps; ++i) {
            const Pose pose = PoseAlong(route.centre, Lerp(from, to, static_cast<float>(i) / steps));
            points_.push_back(pose.position + pose.rotation * kRight * lane);
        }
        // Starts at 1, so no gate stands at `from` and the last is at `to`: 4 gates over the whole
        // route stand at 25, 50, 75 and 100%.
        for (int i = 1; i <= gates; ++i) {
            course_.gates.push_back({PoseAlong(route.centre, Lerp(from, to, static_cast<float>(i) / gates)),
                                     NumberOr(step, "width", route.width)});
        }
    }

    void AddCones(const Json& step) {
        const Vec3 from = OnPaving(step.At("cones")), to = OnPaving(step.At("to"));
        const int count = step.At("count").AsInt();
        for (int i = 0; i < count; ++i) course_.cones.push_back(Lerp(from, to, i / (count - 1.0f)));
    }

    // Takes the way from the line point before the nearest one to the point after it, or from the
    // nearest itself at an end of the line. Degrees count from +z towards +x: a way of (1, 0, 0)
    // gives 90.
    float HeadingNear(const Vec3& place) const {
        const Path& line = course_.line;
        const auto nearest =
            std::ranges::min_element(line, {}, [&](const Vec3& point) { return Distance(point, place); });
        const Vec3 way = *std::min(nearest + 1, line.end() - 1) - *(nearest == line.begin() ? nearest : nearest - 1);
        return glm::degrees(std::atan2(way.x, way.z));
    }

    const std::vector<Route>& routes_;
    float gateWidth_;
    Path points_;
    Course course_;
};

}  // namespace

// A row without "course" gives an empty course, as the start alone makes no line.
Course LayCourse(const Json& row, const Vec3& start, const std::vector<Route>& routes) {
    CourseLayer layer(row, start, routes);
    if (const Json* steps = row.Find("course")) {
        for (const Json& step : steps->Items()) layer.Add(step);
    }
    return layer.Finish();
}

}  // namespace marvek
