/*
 * Stores tyre marks in a fixed ring and rebuilds one mesh from them. AddSkidMark returns a mark's
 * number, which the caller hands back as lastIndex to continue the strip, and raises `updated`.
 * OnLateFrame takes that flag down and redraws at most once a frame, however many marks came in.
 */
#include "vehicle/marks/skidmarks.h"

#include "engine/render/effects/quads.h"
#include "engine/scene/describe.h"
#include "shell/startup/kept_objects.h"

namespace marvek {
namespace {

void AddEdge(Mesh& mesh, const Skidmarks::MarkSection& mark, float v) {
    mesh.positions.insert(mesh.positions.end(), {mark.posl, mark.posr});
    mesh.normals.insert(mesh.normals.end(), 2, mark.normal);
    mesh.colors.insert(mesh.colors.end(), 2, kBlack.WithAlpha(mark.intensity));
    mesh.uvs.insert(mesh.uvs.end(), {Vec2(0, v), Vec2(1, v)});
}

void AddSegment(Mesh& mesh, const Skidmarks::MarkSection& from, const Skidmarks::MarkSection& to) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    AddEdge(mesh, from, 0);
    AddEdge(mesh, to, 1);
    // Corners 0 and 1 are the left and right of the `from` edge, 2 and 3 those of the `to` edge,
    // so the two triangles share the diagonal from 1 to 2.
    for (const std::uint32_t corner : {0, 2, 1, 2, 3, 1}) mesh.parts[0].indices.push_back(first + corner);
}

}  // namespace

void Skidmarks::OnCreate() {
    KeepFirstAcrossScenes(*this);
    // At least one slot, since Mark divides by the ring's size.
    skidmarks.resize(std::max(maxMarks, 1));
    mesh_ = Owner().GetOrAdd<MeshRenderer>().OwnMesh();
}

void Skidmarks::OnSceneLoaded() {
    // Numbering runs on across scenes, so a strip carried over from the old scene is not joined to
    // the new one.
    firstOfScene_ = numMarks;
    ClearMarks();
}

int Skidmarks::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex) {
    if (!(intensity > 0)) return kNoMark;

    MarkSection& mark = Mark(numMarks);
    mark.pos = pos + normal * groundOffset;
    mark.normal = normal;
    mark.intensity = std::min(intensity, 1.0f);
    mark.lastIndex = lastIndex;

    if (lastIndex != kNoMark) {
        MarkSection& last = Mark(lastIndex);
        const Vec3 left = Normalized(Cross(mark.pos - last.pos, normal));
        mark.posl = mark.pos + left * (markWidth / 2);
        mark.posr = mark.pos - left * (markWidth / 2);
        mark.tangent = Vec4(left, 1);

        // The mark that opened the strip had no direction to lay its edges by.
        if (last.lastIndex == kNoMark) {
            last.tangent = mark.tangent;
            last.posl = mark.posl;
            last.posr = mark.posr;
        }
    }
    updated = true;
    return numMarks++;
}

void Skidmarks::ClearMarks() {
    ClearQuads(*mesh_);
    mesh_->normals.clear();
}

void Skidmarks::OnLateFrame() {
    if (!std::exchange(updated, false)) return;

    ClearMarks();
    // With 4 slots and 10 marks added, marks 6 to 9 are held and oldestShown is 7, so segments
    // starting at 7 or 8 are drawn. kNoMark is -1, below firstOfScene_, so a strip's opening mark
    // draws nothing by itself.
    const int oldestShown = std::max(firstOfScene_, numMarks - Count(skidmarks) + 1);
    for (int i = 0; i < std::min(numMarks, Count(skidmarks)); ++i) {
        const MarkSection& mark = skidmarks[i];
        if (mark.lastIndex >= oldestShown) AddSegment(*mesh_, Mark(mark.lastIndex), mark);
    }
}

COMPONENT(Skidmarks) {
    FIELDS(maxMarks, markWidth, groundOffset, numMarks, updated);
    METHODS(AddSkidMark, ClearMarks);
}

}  // namespace marvek
