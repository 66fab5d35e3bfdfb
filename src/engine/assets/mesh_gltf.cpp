// glTF is right-handed, with v pointing down and linear vertex colours. Mirroring x turns one space into the other.

#include <cstring>
#include <numeric>
#include <sstream>

#include <tiny_gltf.h>

#include "engine/assets/mesh.h"
#include "engine/core/checked.h"

namespace marvek {
namespace {

// Its own inverse, so reading and writing share it; the same holds for `MirroredSpace` and
// `Flipped`.
Vec3 Mirrored(const Vec3& v) {
    return {-v.x, v.y, v.z};
}

// Mirrors on both sides, because the matrix must take mirrored points and give mirrored points: a
// move by (2, 0, 0) becomes one by (-2, 0, 0). The two mirrors cancel in the determinant, which
// keeps its sign.
Mat4 MirroredSpace(const Mat4& matrix) {
    const Mat4 mirror = Compose(Vec3(), Quat(), {-1, 1, 1});
    return mirror * matrix * mirror;
}

// 0.25 becomes 0.75, and 0.75 becomes 0.25 again.
Vec2 Flipped(const Vec2& uv) {
    return {uv.x, 1 - uv.y};
}

// The triangle 0, 1, 2 becomes 0, 2, 1. One or two indices left over at the end stay untouched.
void ReverseWinding(std::span<std::uint32_t> indices) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

// The node's transform relative to its parent, still in the file's space. Parts that the file
// leaves out become no move, no turn and a scale of 1.
Mat4 NodeMatrix(const tinygltf::Node& node) {
    const auto vector = [](const std::vector<double>& v, float fallback) {
        return v.size() == 3 ? Vec3(v[0], v[1], v[2]) : Vec3(fallback);
    };
    const std::vector<double>& r = node.rotation;
    // The file stores x, y, z, w, while `Quat` takes w first.
    const Quat rotation = r.size() == 4 ? Quat(r[3], r[0], r[1], r[2]) : Quat();
    Mat4 matrix = Compose(vector(node.translation, 0), rotation, vector(node.scale, 1));
    // A full matrix replaces whatever was composed above. It lies column by column, so number 13
    // goes to column 3, row 1.
    for (int i = 0; i < 16 && node.matrix.size() == 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
    return matrix;
}

/// Throws a std::exception on anything that points outside the file.
class GltfReader {
public:
    GltfReader(const tinygltf::Model& model, Mesh& mesh) : model_(model), mesh_(mesh) {}

    // Walks the scene's nodes, then evens out the arrays. An attribute that the last primitives
    // lack ends too early, and `Mesh` wants each array either empty or as long as `positions`.
    void Read() {
        // `defaultScene` is negative if the file names none; the first scene is then read.
        for (const int node : At(model_.scenes, std::max(model_.defaultScene, 0)).nodes) AddNode(node, Mat4(1));
        const std::size_t count = mesh_.positions.size();
        if (!mesh_.uvs.empty()) mesh_.uvs.resize(count);
        if (!mesh_.uvs2.empty()) mesh_.uvs2.resize(count);
        if (!mesh_.colors.empty()) mesh_.colors.resize(count, kWhite);
        // Vertices without a skin get the default influence, so they follow joint 0 with full
        // weight.
        if (!mesh_.joints.empty()) mesh_.influences.resize(count);
        // Too few normals, or none, means that all are worked out anew, including those that were
        // read.
        if (mesh_.normals.size() != count) mesh_.RecalculateNormals();
    }

private:
    void AddNode(int index, const Mat4& above) {
        // In a tree each node is visited once, so more visits than nodes prove that one was
        // reached twice. This also ends the recursion if a node is its own ancestor.
        if (++nodesRead_ > model_.nodes.size()) throw std::runtime_error("the nodes form no tree");
        const tinygltf::Node& node = At(model_.nodes, index);
        // The parent's matrix stands on the left, so a point goes through the node's own transform
        // first.
        const Mat4 matrix = above * NodeMatrix(node);
        if (node.mesh >= 0) {
            skinned_ = node.skin >= 0;
            if (skinned_) UseSkin(node.skin);
            // A skinned mesh is placed by its joints alone.
            const Mat4 place = skinned_ ? Mat4(1) : matrix;
            for (const auto& primitive : At(model_.meshes, node.mesh).primitives) AddPrimitive(primitive, place);
        }
        for (const int child : node.children) AddNode(child, matrix);
    }

    // Fills `joints` the first time and does nothing when the same skin comes again. It must run
    // before the primitives are read, since `AddInfluences` checks joint numbers against `joints`.
    void UseSkin(int index) {
        if (skin_ == index) return;
        // `skin_` is negative until the first skin, so only a second, different one throws.
        if (std::exchange(skin_, index) >= 0) throw std::runtime_error("only one skin is supported");
        const tinygltf::Skin& skin = At(model_.skins, index);
        if (Count(skin.joints) > Mesh::kMostJoints) throw std::runtime_error("the skin has too many joints");
        for (const int node : skin.joints) mesh_.joints.push_back({At(model_.nodes, node).name});
        // Without these matrices each joint keeps the identity.
        if (skin.inverseBindMatrices < 0) return;

        int column = 0;
        // `ForEach` hands over a matrix as four columns, so visit 6 fills column 2 of joint 1.
        // More matrices than joints make `At` throw.
        const auto add = [&](const glm::dvec4& value) {
            At(mesh_.joints, column / 4).fromMesh[column % 4] = Vec4(value);
            ++column;
        };
        ForEach(skin.inverseBindMatrices, add, TINYGLTF_TYPE_MAT4);
        // Only now, as mirroring needs all four columns of a matrix.
        for (Mesh::Joint& joint : mesh_.joints) joint.fromMesh = MirroredSpace(joint.fromMesh);
    }

    // Expects the positions of the primitive to be in place already. A skinned primitive that
    // lacks either attribute throws from `at`, and so does an accessor that is longer than the
    // positions.
    void AddInfluences(const std::map<std::string, int>& attributes) {
        mesh_.influences.resize(mesh_.positions.size());
        std::size_t vertex = firstVertex_;
        ForEach(attributes.at("JOINTS_0"), [&](const glm::dvec4& joints) {
            for (int k = 0; k < 4; ++k) {
                // Written so that NaN fails too. The check comes before the cast, and since a skin
                // has at most `kMostJoints` joints, the number fits into eight bits.
                if (!(joints[k] >= 0 && joints[k] < Count(mesh_.joints))) throw std::runtime_error("an unknown joint");
                mesh_.influences.at(vertex).joints[k] = static_cast<std::uint8_t>(joints[k]);
            }
            ++vertex;
        });
        vertex = firstVertex_;
        ForEach(attributes.at("WEIGHTS_0"),
                [&](const glm::dvec4& weights) { mesh_.influences.at(vertex++).weights = weights; });
    }

    // Adds the primitive's triangles to the part of its material, after its vertices unless the
    // primitive before it has just added the same ones.
    void AddPrimitive(const tinygltf::Primitive& primitive, const Mat4& matrix) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw std::runtime_error("only triangles are supported");
        // Primitives may share their vertices, as those of the baker do.
        if (primitive.attributes != lastAttributes_ || lastNode_ != nodesRead_) AddVertices(primitive, matrix);

        std::vector<std::uint32_t> indices;
        // The current set of vertices is the last one added, so it runs from `firstVertex_` to the
        // end, even when it is shared.
        const std::size_t count = mesh_.positions.size() - firstVertex_;
        if (primitive.indices < 0) {
            indices.resize(count);
            // Without indices, each three vertices in a row form a triangle.
            std::iota(indices.begin(), indices.end(), firstVertex_);
        } else {
            indices.reserve(CountOf(primitive.indices));
            ForEach(primitive.indices, [&](const glm::dvec4& index) {
                // Indices in the file count from the primitive's own first vertex: with
                // `firstVertex_` at 100, a 5 becomes 105. An index past this set would otherwise
                // reach another primitive's vertices or none.
                if (!(index.x >= 0 && index.x < count)) throw std::runtime_error("an index is out of range");
                indices.push_back(static_cast<std::uint32_t>(firstVertex_ + index.x));
            });
        }
        // Drops an unfinished triangle at the end: 8 indices become 6.
        indices.resize(indices.size() / 3 * 3);
        // Mirroring x turns each triangle over, so its winding is turned back. A matrix with a
        // negative determinant mirrors once more; the two cancel, and the order stays.
        if (glm::determinant(matrix) > 0) ReverseWinding(indices);

        // Compares the number of the material, not its name, so two materials of one name keep
        // separate parts. `materials_` and `parts` grow together, and one position serves both.
        // Primitives without a material have the number -1 and share a part with an empty name.
        const std::size_t part = std::ranges::find(materials_, primitive.material) - materials_.begin();
        if (part == materials_.size()) {
            materials_.push_back(primitive.material);
            mesh_.parts.push_back({primitive.material < 0 ? "" : At(model_.materials, primitive.material).name});
        }
        std::vector<std::uint32_t>& into = mesh_.parts[part].indices;
        into.insert(into.end(), indices.begin(), indices.end());
    }

    // Appends one set of vertices, moved by `matrix` and then mirrored.
    void AddVertices(const tinygltf::Primitive& primitive, const Mat4& matrix) {
        lastAttributes_ = primitive.attributes;
        lastNode_ = nodesRead_;
        firstVertex_ = mesh_.positions.size();
        // A missing attribute leaves its array short. The next primitive that has it first fills
        // the gap up to `firstVertex_`: if the first 100 vertices had no colours, they become
        // white here. The final check compares with `positions`, so "POSITION" must be the first
        // to be added.
        const auto add = [&]<class T>(const char* name, std::vector<T>& values, T filler, auto convert) {
            const auto attribute = primitive.attributes.find(name);
            if (attribute == primitive.attributes.end()) return;
            values.resize(firstVertex_, filler);
            values.reserve(firstVertex_ + CountOf(attribute->second));
            ForEach(attribute->second, [&](const glm::dvec4& value) { values.push_back(convert(Vec4(value))); });
            if (values.size() != mesh_.positions.size()) throw std::runtime_error("attributes differ in length");
        };
        // The inverse transpose keeps normals upright on their surface under uneven scale: with a
        // scale of (2, 1, 1), the normal (1, 1, 0) turns towards (0.5, 1, 0). Its length changes
        // too, hence the `Normalized` below.
        const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
        add("POSITION", mesh_.positions, Vec3(), [&](Vec3 p) { return Mirrored(TransformPoint(matrix, p)); });
        add("NORMAL", mesh_.normals, kUp, [&](Vec3 n) { return Mirrored(Normalized(forNormals * n)); });
        add("TEXCOORD_0", mesh_.uvs, Vec2(), [](Vec2 uv) { return Flipped(uv); });
        add("TEXCOORD_1", mesh_.uvs2, Vec2(), [](Vec2 uv) { return Flipped(uv); });
        // A colour of three numbers arrives with a fourth of 1, so it is opaque. Alpha is not
        // converted.
        add("COLOR_0", mesh_.colors, kWhite, [](Vec4 light) {
            return Color{LinearToSrgb(light.x), LinearToSrgb(light.y), LinearToSrgb(light.z), light.w};
        });
        if (skinned_) AddInfluences(primitive.attributes);
    }

    /// The number of elements of an accessor.
    std::size_t CountOf(int index) const { return At(model_.accessors, index).count; }

    /// Visits each element of an accessor, filled up to four numbers with (0, 0, 0, 1); a matrix column by column.
    template <class Visit>
    void ForEach(int index, Visit visit, int widestType = TINYGLTF_TYPE_VEC4) const {
        const tinygltf::Accessor& accessor = At(model_.accessors, index);
        const tinygltf::BufferView& view = At(model_.bufferViews, accessor.bufferView);
        const std::vector<unsigned char>& bytes = At(model_.buffers, view.buffer).data;
        const int width = tinygltf::GetNumComponentsInType(accessor.type);
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = accessor.ByteStride(view);
        // The end of the last element, which may be shorter than the stride: 3 elements of 12
        // bytes, 16 apart, end at 2 * 16 + 12 = 44. Worked out in doubles, so that huge values
        // from the file cannot wrap round to a small number, nor a count of 0 to a huge one.
        const double end = 1.0 * view.byteOffset + accessor.byteOffset + (accessor.count - 1.0) * stride + width * size;
        const int widest = tinygltf::GetNumComponentsInType(widestType);
        if (width < 1 || width > widest || stride < 1 || end > bytes.size()) throw std::runtime_error("a bad accessor");

        // Without elements, `end` may lie before the offset and prove nothing about it, so no
        // pointer is formed.
        if (accessor.count == 0) return;
        const Elements elements{bytes.data() + view.byteOffset + accessor.byteOffset, accessor.count,
                                static_cast<std::size_t>(stride), width, accessor.normalized};
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return elements.Each<float>(visit);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return elements.Each<std::uint32_t>(visit);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return elements.Each<std::uint16_t>(visit);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return elements.Each<std::uint8_t>(visit);
            // Signed integers and doubles end here.
            default:
                throw std::runtime_error("an unsupported number type");
        }
    }

    /// The elements of an accessor whose bounds have been checked.
    struct Elements {
        const unsigned char* first;
        std::size_t count, stride;
        int width;
        bool normalized;

        // Calls `visit` once for each element of up to four numbers, and four times for a 4x4
        // matrix. It checks no bounds itself.
        template <class Number, class Visitor>
        void Each(Visitor& visit) const {
            const double most = std::numeric_limits<Number>::max();
            for (std::size_t i = 0; i < count; ++i) {
                const unsigned char* element = first + i * stride;
                for (int column = 0; column < width; column += 4) {
                    glm::dvec4 value(0, 0, 0, 1);
                    for (int k = column; k < std::min(width, column + 4); ++k) {
                        Number number;
                        // Copied, since the bytes need not be aligned for `Number`.
                        std::memcpy(&number, element + k * sizeof(Number), sizeof number);
                        // A normalized byte of 51 becomes 51 / 255 = 0.2.
                        value[k - column] = normalized ? number / most : number;
                    }
                    visit(value);
                }
            }
        }
    };

    const tinygltf::Model& model_;
    Mesh& mesh_;
    std::vector<int> materials_;  ///< the file's material of each part
    std::map<std::string, int> lastAttributes_;
    int skin_ = -1;
    bool skinned_ = false;  ///< the node that is being read
    // `nodesRead_` as it was when vertices were last added; 0 matches no node, as counting starts
    // at 1.
    std::size_t lastNode_ = 0;
    std::size_t nodesRead_ = 0;
    // Where the vertices of the current primitive begin in the mesh.
    std::size_t firstVertex_ = 0;
};

// Appends the values to buffer 0, which must exist, and returns the number of the new accessor.
// Integers are taken for triangle indices and all else for vertex data, except the two types
// singled out below. Views follow each other without padding, which keeps them aligned as long as
// each `T` is a multiple of four bytes.
template <class T>
int AddAccessor(tinygltf::Model& model, const std::vector<T>& values) {
    constexpr bool kIndices = std::is_integral_v<T>;
    constexpr int kTypes[] = {TINYGLTF_TYPE_SCALAR, TINYGLTF_TYPE_VEC2, TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4};
    std::vector<unsigned char>& bytes = model.buffers[0].data;

    tinygltf::BufferView& view = model.bufferViews.emplace_back();
    view.buffer = 0;
    view.byteOffset = bytes.size();
    view.byteLength = values.size() * sizeof(T);
    view.target = kIndices ? TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER : TINYGLTF_TARGET_ARRAY_BUFFER;
    const auto* first = reinterpret_cast<const unsigned char*>(values.data());
    bytes.insert(bytes.end(), first, first + view.byteLength);

    tinygltf::Accessor& accessor = model.accessors.emplace_back();
    accessor.bufferView = Count(model.bufferViews) - 1;
    accessor.componentType = kIndices ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT : TINYGLTF_COMPONENT_TYPE_FLOAT;
    if constexpr (std::same_as<T, Mat4>) {
        accessor.type = TINYGLTF_TYPE_MAT4;
        // Bind matrices are neither vertex nor index data, so the view names no target.
        view.target = 0;
    } else if constexpr (std::same_as<T, decltype(Mesh::Influence::joints)>) {
        accessor.type = TINYGLTF_TYPE_VEC4;
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    } else {
        // Counts the four-byte numbers in `T`: a `Vec3` has 12 bytes, so 12 / 4 - 1 = 2 picks
        // VEC3.
        accessor.type = kTypes[sizeof(T) / 4 - 1];
    }
    accessor.count = values.size();
    return Count(model.accessors) - 1;
}

// Writes each array that is not empty as an accessor, and returns their numbers by attribute name.
std::map<std::string, int> AddAttributes(tinygltf::Model& model, const Mesh& mesh) {
    std::map<std::string, int> attributes;
    const auto add = [&](const char* name, const auto& values, auto convert) {
        std::vector<decltype(convert(values[0]))> converted;
        std::ranges::transform(values, std::back_inserter(converted), convert);
        if (!values.empty()) attributes[name] = AddAccessor(model, converted);
    };
    add("POSITION", mesh.positions, Mirrored);
    Bounds bounds;
    for (const Vec3& position : mesh.positions) bounds.Include(Mirrored(position));
    // glTF demands these limits for positions. `back()` is still the accessor of the positions, so
    // this must come before the next `add`. The bounds are of the mirrored points: x from 1 to 3
    // is written as -3 to -1.
    model.accessors.back().minValues = {bounds.min.x, bounds.min.y, bounds.min.z};
    model.accessors.back().maxValues = {bounds.max.x, bounds.max.y, bounds.max.z};
    add("NORMAL", mesh.normals, Mirrored);
    add("TEXCOORD_0", mesh.uvs, Flipped);
    add("TEXCOORD_1", mesh.uvs2, Flipped);
    add("COLOR_0", mesh.colors, ToLinear);
    add("JOINTS_0", mesh.influences, [](const Mesh::Influence& influence) { return influence.joints; });
    add("WEIGHTS_0", mesh.influences, [](const Mesh::Influence& influence) { return influence.weights; });
    return attributes;
}

/// The joints stand side by side under one node, each where the mesh was bound to it.
void AddSkin(tinygltf::Model& model, const Mesh& mesh) {
    tinygltf::Skin& skin = model.skins.emplace_back();
    std::vector<Mat4> fromMesh;
    for (const Mesh::Joint& joint : mesh.joints) {
        // The inverse of the bind matrix is where the joint stood. Multiplied together the two
        // give the identity, so the written mesh rests in the pose in which it was made.
        const Mat4 place = glm::inverse(fromMesh.emplace_back(MirroredSpace(joint.fromMesh)));
        // The count before the node is added is the number that it will have.
        skin.joints.push_back(Count(model.nodes));
        tinygltf::Node& node = model.nodes.emplace_back();
        node.name = joint.name;
        for (int i = 0; i < 16; ++i) node.matrix.push_back(place[i / 4][i % 4]);
    }
    skin.inverseBindMatrices = AddAccessor(model, fromMesh);
    // Relies on `ToGltf` having made node 0 the one with the mesh.
    model.nodes[0].skin = 0;
    // With two joints, these are nodes 1 and 2, and their parent is node 3.
    model.scenes[0].nodes.push_back(Count(model.nodes));
    model.nodes.emplace_back().children = skin.joints;
}

}  // namespace

Asset<Mesh> Mesh::FromFile(const ResourceFile& file) {
    tinygltf::TinyGLTF gltf;
    gltf.SetFsCallbacks({});  // a model is one file, and names no other
    // Pretends success without decoding, so that a file with textures loads although its pixels
    // are not used.
    gltf.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int,
                           void*) { return true; },
                        nullptr);
    auto mesh = std::make_shared<Mesh>();
    // Whatever goes wrong in parsing or reading is reported through `file`, with the text of the
    // exception.
    try {
        tinygltf::Model model;
        std::string error, warning;
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
        if (!gltf.LoadBinaryFromMemory(&model, &error, &warning, bytes, file.bytes.size())) throw DataError(error);
        GltfReader(model, *mesh).Read();
        // Worked out here, where meshes load side by side, rather than as the first renderer of a skin is made.
        mesh->JointReach();
    } catch (const std::exception& error) {
        file.Fail(error.what());
    }
    return mesh;
}

// Writes one node with one mesh, and a primitive and a material for each part. `FromFile` reads
// the parts back in the same order.
std::string Mesh::ToGltf() const {
    if (TriangleCount() == 0) throw std::logic_error("a mesh without triangles cannot be written");
    tinygltf::Model model;
    model.buffers.resize(1);
    model.scenes.emplace_back().nodes = {0};
    model.nodes.emplace_back().mesh = 0;
    model.meshes.resize(1);

    const std::map<std::string, int> attributes = AddAttributes(model, *this);
    if (!joints.empty()) AddSkin(model, *this);
    // A copy, since the winding is reversed in place and the mesh itself must not change.
    for (Part part : parts) {
        if (part.indices.empty()) throw std::logic_error("the part \"" + part.material + "\" has no triangles");
        ReverseWinding(part.indices);
        tinygltf::Primitive& primitive = model.meshes[0].primitives.emplace_back();
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        // All primitives name the same accessors, by which `GltfReader` sees that the vertices are
        // shared and adds them once.
        primitive.attributes = attributes;
        primitive.indices = AddAccessor(model, part.indices);
        primitive.material = Count(model.materials);
        model.materials.emplace_back().name = part.material;
        model.materials.back().doubleSided = true;  // also keeps an unnamed material from being written as null
    }
    std::ostringstream bytes;
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&model, bytes, /*prettyPrint=*/false, /*writeBinary=*/true);
    return std::move(bytes).str();
}

}  // namespace marvek
