/*
 * Plans the baking of the figures: one job for each row under "figures" in the table, and one more
 * for the clips. A figure's job writes its materials, builds the skeleton, the face and the
 * garments as skinned meshes, and ends with a template that ties them together. The children and
 * the lists for near and far grow while pieces are added, so the template has to be put together
 * last. The clips are made from movements, which give a posture for a phase, and are written apart
 * from the figures.
 */
#include "bake/figures/clothes.h"
#include "bake/figures/dye.h"
#include "bake/figures/head.h"
#include "bake/figures/posture.h"
#include "bake/mesh/model.h"

namespace marvek::figures {
namespace {

/// A list of the outfit, and what makes its garments: for the body or for the head.
struct GarmentKind {
    // The key of the list both in a figure's row and in the table of garments, and the start of
    // the names of its objects.
    const char* list;
    // Just one of the two makers is set. A set forHead also marks the piece as one that rides on
    // the head bone.
    Shape (*forBody)(const Body&, const Json&);
    Shape (*forHead)(const Face&, const Json&);
};

constexpr GarmentKind kKinds[] = {
    {"hair", nullptr, MakeHair},
    {"top", MakeTop, nullptr},
    {"bottom", MakeBottom, nullptr},
    {"shoes", MakeShoes, nullptr},
    {"sunglasses", nullptr, MakeSunglasses},
    {"gloves", MakeGloves, nullptr},
    {"beards", nullptr, MakeBeard},
};

// Bakes one figure, once: children_ and lod_ are only added to, so a second call to Bake would
// repeat what the first put in.
class FigureBaker {
public:
    FigureBaker(Job& job, const Json& table, const std::string& name)
        : job_(job),
          table_(table),
          row_(table.At("figures").At(name)),
          name_(name),
          folder_("Figures/" + name + "/"),
          body_(row_.At("build")),
          face_(row_.At("face")) {}

    void Bake() {
        WriteMaterials();
        children_.Push(BoneTree(kHips));
        AddPiece("face", MakeHead(face_), /*onHead=*/true, /*shown=*/true);
        Json outfit = Json::Object({{"prefix", name_}});
        // The call returns what the outfit shows and hides, and fills children_ and lod_ on the
        // side.
        for (const GarmentKind& kind : kKinds) outfit[kind.list] = AddGarments(kind);

        // lod_ and children_ are read from here on, so no piece may be added after this.
        const Json components = Json::Object({{"Animator", AnimatorFields()},
                                              {"RacerController", ControllerFields()},
                                              {"Outfit", outfit},
                                              {"OutfitLOD", lod_}});
        const Json* base = row_.Find("template");
        job_.WriteTemplate("Props/" + name_, Json::Object({{"template", base ? *base : Json("Figures/Base")},
                                                           {"name", name_},
                                                           {"scale", row_.At("scale")},
                                                           {"components", components},
                                                           {"children", children_}}));
    }

private:
    void WriteMaterials() {
        // A copy, since the row's colours are merged into it and the other figures still need the
        // table as it was.
        Json materials = table_.At("materials");
        materials.Merge(row_.At("colours"));
        for (const auto& [name, material] : materials.Members()) job_.WriteMaterial(folder_ + name, material);
    }

    static Json AnimatorFields() {
        return Json::Object(
            {{"leftHand", BonePath(OnSide(kHand, -1))}, {"rightHand", BonePath(kHand)}, {"head", BonePath(kHead)}});
    }

    static Json ControllerFields() {
        return Json::Object({{"head", BonePath(kHead)},
                             {"spine", BonePath(kSpine)},
                             {"l_hand", BonePath(OnSide(kHand, -1))},
                             {"r_hand", BonePath(kHand)},
                             {"foots", Json::Array({BonePath(OnSide(kFoot, -1)), BonePath(kFoot)})}});
    }

    // Calls itself for each child, so one call with the hips gives the whole tree below them.
    // Joints are kept in the figure's space, and a bone's position is the difference from its
    // parent's joint: a parent at height 1.0 and a child at 1.4 give 0.4.
    Json BoneTree(int bone) const {
        const auto& joints = body_.skeleton.joints;
        const int parent = ParentBone(bone);
        Json tree = Json::Object(
            {{"name", BoneName(bone)}, {"position", joints[bone] - (parent < 0 ? Vec3(0) : joints[parent])}});
        // The table gives limbs for the right side. A left bone looks up the one kLimbBones before
        // it and takes its centre with x negated.
        const bool left = bone >= kRightBonesEnd;
        if (const Json* limb = table_.At("limbs").Find(BoneName(left ? bone - kLimbBones : bone))) {
            const Json size = Json::Object({{"mass", limb->At("mass")}, {"radius", limb->At("radius")}});
            const Vec3 centre = limb->At("centre").AsVec3() * Vec3(left ? -1 : 1, 1, 1);
            tree["children"].Push(Json::Object({{"template", "Figures/Limb"}, {"position", centre}, {"with", size}}));
        }
        for (int child = 0; child < kBoneCount; ++child) {
            if (ParentBone(child) == bone) tree["children"].Push(BoneTree(child));
        }
        return tree;
    }

    // Makes one entry for each item of the row's list, in the same order. For a list of "a", null
    // and "b" the pieces are [a, a_far], [] and [b, b_far], with the kind's name in front of each,
    // and `all` holds those four names.
    Json AddGarments(const GarmentKind& kind) {
        std::vector<Json> pieces;
        Json all = Json::Array();
        for (const Json& name : row_.At(kind.list).Items()) {
            // A null stands for wearing nothing. It still takes its place in the list, with no
            // mesh to show.
            if (name.IsNull()) {
                pieces.push_back(Json::Array());
                continue;
            }
            const Json& garment = table_.At(kind.list).At(name.AsString());
            const Shape shape = kind.forBody ? kind.forBody(body_, garment) : kind.forHead(face_, garment);
            // pieces is empty for the first item alone, so that one starts visible. If the list
            // begins with null, no garment of this kind does.
            pieces.push_back(
                AddPiece(std::string(kind.list) + "_" + name.AsString(), shape, kind.forHead, pieces.empty()));
            for (const Json& piece : pieces.back().Items()) all.Push(piece);
        }
        // This needs a second pass: each entry hides the full set, its own meshes among them, and
        // the set is complete only now.
        Json list = Json::Array();
        for (const Json& shown : pieces) list.Push(Json::Object({{"showMeshes", shown}, {"hideMeshes", all}}));
        return list;
    }

    /// Returns the names of its two objects, for near and far.
    Json AddPiece(const std::string& name, Shape shape, bool onHead, bool shown) {
        // Head pieces are modelled in the head's space and must be on the skeleton before either
        // mesh is made from them.
        if (onHead) shape.Transform(kHeadPlace);
        const std::string farName = name + "_far";
        AddRenderer(name, shape, onHead, shown);
        AddRenderer(farName, FromAfar(shape), onHead, shown);
        lod_["NearMeshes"].Push(name);
        lod_["FarMeshes"].Push(farName);
        return Json::Array({name, farName});
    }

    void AddRenderer(const std::string& name, const Shape& shape, bool onHead, bool shown) {
        Mesh mesh = ToMesh(shape);
        // The joints go in by bone index, as the influences refer to them by that index. Each gets
        // the inverse of its rest pose, a plain shift, because the bones are not rotated at rest.
        for (int bone = 0; bone < kBoneCount; ++bone) {
            mesh.joints.push_back({BoneName(bone), Compose(-body_.skeleton.joints[bone], Quat())});
        }
        for (const Vec3& position : mesh.positions) {
            mesh.influences.push_back(onHead ? Mesh::Influence{{kHead}} : body_.InfluenceAt(position));
        }
        mesh.uvs.clear();
        job_.WriteMesh(folder_ + name, mesh);

        Json renderer = Json::Object({{"mesh", folder_ + name}});
        // Follows the order of the mesh's parts, so that part and material match by index.
        for (const Mesh::Part& part : mesh.parts) renderer["materials"].Push(folder_ + part.material);
        children_.Push(Json::Object(
            {{"name", name}, {"active", shown}, {"components", Json::Object({{"SkinnedRenderer", renderer}})}}));
    }

    Job& job_;
    const Json& table_;
    // Points into table_, and has to be declared before body_ and face_, which are built from it.
    const Json& row_;
    const std::string name_, folder_;
    const Body body_;
    const Face face_;
    Json children_, lod_;
};

/// Keeps the tracks of the arms alone.
Json ArmsOf(Json clip) {
    Json arms = Json::Object();
    for (auto& [path, track] : clip.At("tracks").Members()) {
        // "Arm" may stand anywhere in the path, so a bone further down stays too if its path
        // passes through an arm.
        if (path.find("Arm") != std::string::npos) arms[path] = std::move(track);
    }
    clip["tracks"] = std::move(arms);
    return clip;
}

void BakeClips(Job& job, const Json& gaits) {
    const auto write = [&](const std::string& name, const Json& clip) {
        job.Write("Figures/Clips/" + name + ".clip.json", clip.Dump());
    };
    // Writes up to three clips: straight, and turning at `turn` to either side, where a negative
    // turn is to the left.
    const auto writeTurns = [&](const std::string& name, float turn, const auto& movement, bool straightToo = true) {
        if (straightToo) write(name, ToClip(movement(0)));
        write(name + "_left", ToClip(movement(-turn)));
        write(name + "_right", ToClip(movement(turn)));
    };
    for (const auto& [name, row] : gaits.Members()) {
        // The key "turnsOnly" counts by being there, whatever its value, and leaves out the
        // straight clip.
        writeTurns(
            name, row.At("turn").AsFloat(), [&row = row](float turn) { return Gait(row, turn); },
            !row.Find("turnsOnly"));
    }
    constexpr float kSwimmersTurn = 70;  // degrees a second
    writeTurns("tread", kSwimmersTurn, TreadingWater);
    writeTurns("swim", kSwimmersTurn, Breaststroke);
    writeTurns("crawl", kSwimmersTurn, Crawl);
    write("idle", ToClip(Standing()));
    write("yawn", ToClip(Yawning()));
    write("climb", ToClip(ClimbingOut()));
    write("fall", ToClip(Falling()));
    write("maul", ToClip(Mauling()));
    write("reach", ArmsOf(ToClip(Reaching())));
    write("carry", ArmsOf(ToClip(Carrying())));
    write("aim", ArmsOf(ToClip(Aiming())));
    write("pickup", ArmsOf(ToClip(PickingUp())));
    write("none", Json::Object({{"loop", true}, {"tracks", Json::Object()}}));

    Json dive = ToClip(Diving());
    // The event sits at a share of the length, 1.8 s * 0.85 = 1.53 s, and so moves along when the
    // length of Diving changes.
    dive["events"].Push(Json::Array({Diving().seconds * 0.85f, "DiveEnd"}));
    write("dive", dive);
}

}  // namespace

RECIPE(Figures) {
    const Json& table = plan.Table("figures");
    for (const Json::Member& figure : table.At("figures").Members()) {
        // The job holds references to the table and to this entry, so both have to stay in place
        // until it has run.
        plan.Add(figure.key, [&](Job& job) { FigureBaker(job, table, figure.key).Bake(); });
    }
    plan.Add("clips", [&](Job& job) { BakeClips(job, table.At("gaits")); });
}

}  // namespace marvek::figures
