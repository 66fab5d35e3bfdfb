/*
 * Builds the chain of nodes of a road and derives the lane data from it. InitRoad does so when the
 * road is activated, the two authoring operations on request in the editor. Each first fills
 * `Navs`, by nearness or by name, and then calls ReadChain, which brings everything else into line
 * with it. "Nav0" is both the start and the pattern: its children decide the lanes of the whole
 * road.
 */
#include "driving/traffic/qor_road.h"
#include "engine/core/text.h"
#include "engine/physics/raycast.h"
#include "engine/render/renderer.h"

namespace marvek {
namespace {

std::string NodeName(int index) {
    return fmt::format("Nav{}", index);
}

}  // namespace

void QorRoad::InitRoad() {
    LogInfo("InitRoad");
    // As many nodes as the road has children, less the lanes of its first node but one: roads built here carry
    // that many spare nodes beyond their far end, which the chain leaves out.
    const int lanes = Owner().FindChild(NodeName(0))->ChildCount();
    // With 13 children and 4 lanes the chain is 10 nodes long.
    ChainNearest(Owner().ChildCount() - lanes + 1);
    ReadChain(/*lanesToo=*/true);
}

// Goes by distance alone, not by name, so the next node along the road has to be nearer than any
// other that is not yet taken.
void QorRoad::ChainNearest(int length) {
    Navs = {Owner().FindChild(NodeName(0))};
    while (Count(Navs) < length) {
        const Ref<Object> next = FindNearestNav(*Navs.back());
        if (!next) return;
        Navs.push_back(next);
    }
}

Ref<Object> QorRoad::FindNearestNav(const Object& from) const {
    Ref<Object> nearest;
    // About 3160 m: a node further away than that is not found, and the chain ends there.
    float shortest = 1e7f;  // m²
    for (const Ref<Object>& child : Owner().Children()) {
        const float distance = LengthSquared(child->Position() - from.Position());
        if (distance >= shortest || !child->Get<QorNav>() || std::ranges::count(Navs, child)) continue;
        nearest = child;
        shortest = distance;
    }
    return nearest;
}

/// All that follows from `Navs`.
void QorRoad::ReadChain(bool lanesToo) {
    const Object& first = *Navs.front();
    lanesCount = first.ChildCount();
    ENavs.clear();
    for (const Ref<Object>& node : Navs) {
        QorNav& nav = *ENavs.emplace_back(node->Get<QorNav>());
        if (!lanesToo) continue;
        nav.lanes = node->Children();
        // A lane number is the index of a child, the same on every node. Children beyond the count
        // of the first node are cut off, and a node with fewer is padded with empty references.
        nav.lanes.resize(lanesCount);
    }
    en1 = ENavs.front();

    TwoWayRoad = static_cast<bool>(first.FindChild("LaneBack1"));
    LanesDirection.clear();
    for (int lane = 0; lane < lanesCount; ++lane) {
        // Ends up as the highest number among the forward lanes, not how many there are: with
        // LaneForward0 and LaneForward1 it is 1.
        if (first.FindChild(fmt::format("LaneForward{}", lane))) forwardlanes = lane;
        LanesDirection.push_back(Contains(first.Child(lane).Name(), "Forward") ? 1 : -1);
    }
}

void QorRoad::CreateRoadFromNavsM() {
    ChainNearest(Owner().ChildCount());
    for (int i = 0; i < Count(Navs); ++i) {
        Object& node = *Navs[i];
        node.SetName(NodeName(i));
        SetOnGround(node);
        if (i == 0) continue;
        DestroyAllChildren(node);
        for (const Ref<Object>& pattern : Navs.front()->Children()) {
            CreateObject(pattern->Name(), node).SetLocalPosition(pattern->LocalPosition());
        }
    }
    // A second pass, because a node can only be turned towards the next one when that one is on
    // the ground. The last node keeps its rotation.
    for (int i = 0; i < Count(Navs); ++i) {
        if (HasIndex(Navs, i + 1)) Navs[i]->LookAt(Navs[i + 1]->Position());
        // Only now, since turning a node swings its lanes.
        for (const Ref<Object>& lane : Navs[i]->Children()) SetOnGround(*lane);
    }
    ReadChain(/*lanesToo=*/true);
    HideMarkers();
}

void QorRoad::PutNavsInArrayM() {
    // The present size of the list says how many names are looked up: 10 entries give "Nav0" to
    // "Nav9".
    Navs.resize(std::max<std::size_t>(Navs.size(), 1));
    for (int i = 0; i < Count(Navs); ++i) Navs[i] = Owner().FindChild(NodeName(i));
    ReadChain(/*lanesToo=*/false);
    HideMarkers();
}

void QorRoad::HideMarkers() {
    for (const Ref<Object>& child : Owner().Children()) {
        if (const auto marker = child->Get<Renderer>()) marker->SetEnabled(false);
    }
}

// Looks from 10 m above to 10 m below; where there is no terrain in that range the object stays
// where it is.
void QorRoad::SetOnGround(Object& object) {
    constexpr float kReach = 10;  // up and down, m
    const auto ground = Raycast({object.Position() + kUp * kReach, -kUp}, 2 * kReach, MaskOf(Layer::kTerrain));
    if (ground) object.SetPosition(ground->point);
}

void QorRoad::DestroyAllChildren(Object& parent) {
    // Removed at once, since the new lanes are created right afterwards and ReadChain numbers the
    // children by their order.
    for (const Ref<Object>& child : parent.Children()) DestroyNow(child);
}

}  // namespace marvek
