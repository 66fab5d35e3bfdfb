/*
 * Turns each queued report into callbacks on both sides of a pair. `Deliver` copies a report,
 * tells its first side, swaps the sides and tells the other, so that both get the event from their
 * own point of view. The queue is emptied only once the last report is out.
 */
#include "engine/physics/world/reports.h"

namespace marvek::physics {
namespace {

template <class Argument>
struct Callback {
    std::string_view name;
    void (Component::*function)(Argument);
};

// `Report::Phase` is the index into both tables, so their rows keep its order.
constexpr Callback<const Contact&> kContactCallbacks[] = {{"OnContactBegin", &Component::OnContactBegin},
                                                          {"OnContactStay", &Component::OnContactStay},
                                                          {"OnContactEnd", &Component::OnContactEnd}};
constexpr Callback<Collider&> kTriggerCallbacks[] = {{"OnTriggerEnter", &Component::OnTriggerEnter},
                                                     {"OnTriggerStay", &Component::OnTriggerStay},
                                                     {"OnTriggerExit", &Component::OnTriggerExit}};

template <class Argument>
void Tell(const Report::Side& side, const Callback<Argument>& callback, std::type_identity_t<Argument> argument) {
    const Object& object = side.collider->Owner();
    Send(object, callback.name, callback.function, argument);
    // A body on another object than its collider is told as well; on the same object the news goes
    // out once.
    if (side.body && &side.body->Owner() != &object)
        Send(side.body->Owner(), callback.name, callback.function, argument);
}

void TellFirstSide(const Report& report) {
    const auto& [own, other] = report.sides;
    // Its end is on the way, and there is no more to say about it.
    if (report.phase == Report::kStay && !(own.collider->Running() && other.collider->Running())) return;
    if (report.trigger) return Tell(own, kTriggerCallbacks[report.phase], *other.collider);
    const std::span points(report.points.data(), report.pointCount);
    Tell(own, kContactCallbacks[report.phase],
         {*own.collider, *other.collider, other.body, report.relativeVelocity, points});
}

void SwapSides(Report& report) {
    std::swap(report.sides[0], report.sides[1]);
    // Velocity and normals are relative to the first side, so they turn round with it: (0, 1, 0)
    // becomes (0, -1, 0).
    report.relativeVelocity = -report.relativeVelocity;
    for (ContactPoint& point : report.points) point.normal = -point.normal;
}

}  // namespace

void Reports::Deliver() {
    // A nested call finds the flag set and leaves. The outer loop reads the size anew each time,
    // and so reaches what was added.
    if (std::exchange(delivering_, true)) return;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        Report report = queue_[i];  // a copy, since the queue may grow
        TellFirstSide(report);
        SwapSides(report);
        TellFirstSide(report);
    }
    queue_.clear();
    delivering_ = false;
}

}  // namespace marvek::physics
