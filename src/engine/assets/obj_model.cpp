/*
 * Turns the text of an OBJ file into a mesh with one part for each material name, and the text of
 * an MTL file into a list of materials. Both formats go through one line reader, which also words
 * the errors with file name and line number. Positions, texture coordinates and normals are
 * gathered as they come, and each face turns its corners into vertex numbers; the vertex arrays
 * themselves are built last, when all corners are known. Libraries that the OBJ text names are
 * only listed, so the caller must read them. Limits are checked as the input is read, before the
 * lists that they bound grow.
 */
#include "engine/assets/obj_model.h"

#include <array>
#include <unordered_map>

#include <fmt/core.h>

#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"

namespace marvek {
namespace {

// Not 0, which is the first valid index once `Index` has counted from 0.
constexpr int kNone = -1;

/// Splits a text into its lines, and each line into words, for both formats.
class LineReader {
public:
    LineReader(std::string_view text, std::string_view fileName, const ObjLimits& limits)
        : rest_(text), fileName_(fileName) {
        if (text.size() > limits.bytes) Fail(fmt::format("it is longer than {} bytes", limits.bytes));
    }

    /// The next line that says anything, without its comment; false at the end.
    bool Next() {
        while (!rest_.empty()) {
            const std::size_t end = rest_.find('\n');
            std::string_view line = rest_.substr(0, end);
            rest_ = end == rest_.npos ? std::string_view() : rest_.substr(end + 1);
            // Blank lines and comments count too, so that errors name the line an editor shows.
            ++number_;
            // "v 1 2 3 # tip" leaves the keyword "v" and the rest "1 2 3". The cut is made at any
            // '#', so no name can hold one.
            line = Trim(line.substr(0, line.find('#')));
            if (line.empty()) continue;
            const std::size_t space = line.find_first_of(" \t");
            keyword_ = line.substr(0, space);
            restOfLine_ = space == line.npos ? std::string_view() : Trim(line.substr(space));
            return true;
        }
        return false;
    }

    std::string_view Keyword() const { return keyword_; }

    // The views point into the text given to the constructor. Trimming after each word makes a run
    // of blanks count as one.
    std::vector<std::string_view> Words() const {
        std::vector<std::string_view> words;
        std::string_view rest = restOfLine_;
        while (!rest.empty()) {
            const std::size_t end = rest.find_first_of(" \t\r");
            words.push_back(rest.substr(0, end));
            rest = end == rest.npos ? std::string_view() : Trim(rest.substr(end));
        }
        return words;
    }

    float Number(std::string_view word) const {
        const std::optional<float> value = ParseFloat(word);
        if (!value) Fail(fmt::format("\"{}\" is no number", EscapeControls(word)));
        return *value;
    }

    /// At least `least` numbers, of which the first `most` are read; the rest keep their defaults.
    template <std::size_t N>
    std::array<float, N> Numbers(std::size_t least, std::array<float, N> values) const {
        const std::vector<std::string_view> words = Words();
        if (words.size() < least) Fail(fmt::format("\"{}\" needs {} numbers", keyword_, least));
        // Words past the first `N` are not even parsed, so a fourth number after "v" does no harm.
        // "vt 0.5" gives 0.5 and the default 0.
        for (std::size_t i = 0; i < std::min(N, words.size()); ++i) values[i] = Number(words[i]);
        return values;
    }

    /// What follows the keyword, as one text: a name may hold spaces.
    std::string Name(const ObjLimits& limits) const {
        if (restOfLine_.empty()) Fail(fmt::format("\"{}\" needs a name", keyword_));
        if (restOfLine_.size() > limits.nameLength) Fail(fmt::format("a name is longer than {}", limits.nameLength));
        return std::string(restOfLine_);
    }

    // Never returns, so callers may go on as if their check had passed.
    [[noreturn]] void Fail(std::string_view problem) const {
        throw DataError(fmt::format("{}:{}: {}", EscapeControls(fileName_), number_, problem));
    }

private:
    std::string_view rest_;
    std::string_view fileName_;
    std::string_view keyword_, restOfLine_;
    int number_ = 0;
};

/// A corner of a face: indices into the file's positions, texture coordinates and normals.
struct Corner {
    int position = kNone, uv = kNone, normal = kNone;

    // The key of `vertices_`: two corners are one vertex only if all three indices agree.
    bool operator==(const Corner&) const = default;
};

struct CornerHash {
    std::size_t operator()(const Corner& corner) const {
        // Each hash is the seed of the next, so the order counts: swapping the texture coordinate
        // and the normal gives a different mix.
        const auto mix = [](std::size_t seed, int value) {
            return seed ^ (std::hash<int>()(value) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
        };
        return mix(mix(std::hash<int>()(corner.position), corner.uv), corner.normal);
    }
};

// Good for one `Read`, which moves the model out.
class ObjReader {
public:
    ObjReader(std::string_view text, std::string_view fileName, const ObjLimits& limits)
        : lines_(text, fileName, limits), limits_(limits) {}

    ObjModel Read() {
        while (lines_.Next()) ReadLine();
        if (model_.mesh.parts.empty()) lines_.Fail("it has no faces");
        Finish();
        return std::move(model_);
    }

private:
    void ReadLine() {
        const std::string_view keyword = lines_.Keyword();
        if (keyword == "v") {
            const auto [x, y, z] = lines_.Numbers<3>(3, {});
            // x is negated here and for normals, to get from the right-handed space of the file to
            // that of the engine. Texture coordinates stay as they are, as v points up in both.
            Keep(positions_, {-x, y, z});
        } else if (keyword == "vt") {
            const auto [u, v] = lines_.Numbers<2>(1, {});
            Keep(uvs_, {u, v});
        } else if (keyword == "vn") {
            const auto [x, y, z] = lines_.Numbers<3>(3, {});
            Keep(normals_, {-x, y, z});
        } else if (keyword == "f") {
            AddFace();
        } else if (keyword == "usemtl") {
            UseMaterial(lines_.Name(limits_));
        } else if (keyword == "mtllib") {
            // One line may name several libraries.
            for (const std::string_view word : lines_.Words()) model_.libraries.push_back(Checked(word));
        } else if (keyword == "g" || keyword == "o") {
            // The whole rest of the line is one name, so "g left arm" is a single group. Groups
            // and objects share the list, each name once, and do not divide the mesh.
            const std::string name = lines_.Name(limits_);
            if (std::ranges::find(model_.groups, name) == model_.groups.end()) model_.groups.push_back(name);
        }
        // Smoothing groups, lines, points and curves draw nothing here.
    }

    template <class T>
    void Keep(std::vector<T>& values, const T& value) {
        // The limit holds for positions, texture coordinates and normals separately.
        if (values.size() >= limits_.vertices) lines_.Fail(fmt::format("more than {} vertices", limits_.vertices));
        values.push_back(value);
    }

    std::string Checked(std::string_view name) const {
        if (name.size() > limits_.nameLength) lines_.Fail(fmt::format("a name is longer than {}", limits_.nameLength));
        return std::string(name);
    }

    // Makes the part of this name the current one. A name that comes back continues its old part,
    // so it takes up no further room under the limit.
    void UseMaterial(const std::string& name) {
        const auto known = std::ranges::find(model_.mesh.parts, name, &Mesh::Part::material);
        if (known == model_.mesh.parts.end() && model_.mesh.parts.size() >= limits_.materials) {
            lines_.Fail(fmt::format("more than {} materials", limits_.materials));
        }
        // Must come before `push_back`, which would invalidate `known`. For a new name `known` is
        // the end, so with two parts this gives 2, the place that the new part then takes.
        part_ = known - model_.mesh.parts.begin();
        if (known == model_.mesh.parts.end()) model_.mesh.parts.push_back({name, {}});
    }

    /// A polygon becomes a fan of triangles about its first corner.
    void AddFace() {
        const std::vector<std::string_view> words = lines_.Words();
        if (words.size() < 3) lines_.Fail("a face needs three corners");
        if (words.size() > limits_.polygonCorners) {
            lines_.Fail(fmt::format("a face has more than {} corners", limits_.polygonCorners));
        }
        // Counts corners after the split into triangles: one with four corners gives (4 - 2) * 3 =
        // 6. The check above for three corners keeps the subtraction from wrapping.
        triangleCorners_ += (words.size() - 2) * 3;
        if (triangleCorners_ > limits_.corners) lines_.Fail(fmt::format("more than {} corners", limits_.corners));
        // Faces before the first "usemtl" go into a part with an empty name.
        if (part_ == kNoPart) UseMaterial("");

        std::vector<std::uint32_t> vertices;
        for (const std::string_view word : words) vertices.push_back(VertexOf(ReadCorner(word)));
        // Taken after `UseMaterial`, which may move the parts in memory.
        std::vector<std::uint32_t>& indices = model_.mesh.parts[part_].indices;
        // The corners 0, 1, 2, 3 give the triangles 0, 2, 1 and 0, 3, 2.
        for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
            // Mirrored x turns the winding, so it is turned back.
            indices.insert(indices.end(), {vertices[0], vertices[i + 1], vertices[i]});
        }
    }

    // Reads "7", "7/2", "7/2/3" or "7//3"; the last has no texture coordinate, and what is left
    // out stays `kNone`.
    Corner ReadCorner(std::string_view word) const {
        const std::vector<std::string> pieces = Split(word, '/');
        if (pieces.size() > 3 || pieces[0].empty())
            lines_.Fail(fmt::format("\"{}\" is no corner", EscapeControls(word)));
        Corner corner{Index(pieces[0], positions_.size())};
        if (pieces.size() > 1 && !pieces[1].empty()) corner.uv = Index(pieces[1], uvs_.size());
        if (pieces.size() > 2 && !pieces[2].empty()) corner.normal = Index(pieces[2], normals_.size());
        return corner;
    }

    /// From 1 on, or back from the last one read for a negative number.
    int Index(std::string_view text, std::size_t count) const {
        const std::optional<int> number = ParseInt(text);
        if (!number || *number == 0) lines_.Fail(fmt::format("\"{}\" is no index", EscapeControls(text)));
        // With 8 values read, "3" gives 2, "-1" gives 7, and "-9" gives -1, which fails below.
        // Since `count` is what has been read so far, a face cannot refer to values further down.
        // The wider type keeps the sum from overflowing.
        const long long index = *number > 0 ? *number - 1LL : static_cast<long long>(count) + *number;
        if (index < 0 || index >= static_cast<long long>(count)) {
            lines_.Fail(fmt::format("the index {} is out of range", *number));
        }
        return static_cast<int>(index);
    }

    // Gives equal corners the same vertex, and a new one the next number. A position used with two
    // normals thus becomes two vertices. A face adds at least as much to `triangleCorners_` as it
    // has corners, so `corners_` stays within the same limit.
    std::uint32_t VertexOf(const Corner& corner) {
        const auto [entry, added] = vertices_.try_emplace(corner, static_cast<std::uint32_t>(corners_.size()));
        if (added) corners_.push_back(corner);
        return entry->second;
    }

    // Writes one vertex for each entry of `corners_`, in order, so the indices stored by `AddFace`
    // fit. Positions that no face uses are left out.
    void Finish() {
        Mesh& mesh = model_.mesh;
        // All or nothing: a single corner without a normal discards those of the file, and all are
        // worked out from the triangles.
        const bool everyNormal = std::ranges::none_of(corners_, [](const Corner& c) { return c.normal == kNone; });
        // One corner with texture coordinates is enough to write them for all; the others get (0,
        // 0), as the array must be as long as `positions`.
        const bool anyUv = std::ranges::any_of(corners_, [](const Corner& c) { return c.uv != kNone; });
        for (const Corner& corner : corners_) {
            mesh.positions.push_back(positions_[corner.position]);
            if (everyNormal) mesh.normals.push_back(normals_[corner.normal]);
            if (anyUv) mesh.uvs.push_back(corner.uv == kNone ? Vec2() : uvs_[corner.uv]);
        }
        if (!everyNormal) mesh.RecalculateNormals();
        mesh.Changed();
    }

    static constexpr std::size_t kNoPart = SIZE_MAX;

    LineReader lines_;
    // Only borrowed, so the limits must outlive the reader.
    const ObjLimits& limits_;
    ObjModel model_;
    std::vector<Vec3> positions_, normals_;
    std::vector<Vec2> uvs_;
    // From a corner to its place in `corners_`.
    std::unordered_map<Corner, std::uint32_t, CornerHash> vertices_;
    std::vector<Corner> corners_;  ///< of each vertex of the mesh
    std::size_t part_ = kNoPart;
    std::size_t triangleCorners_ = 0;
};

}  // namespace

ObjModel ReadObj(std::string_view text, std::string_view fileName, const ObjLimits& limits) {
    return ObjReader(text, fileName, limits).Read();
}

// Values belong to the last "newmtl" before them. Names are not compared, so one that is defined
// twice appears twice.
std::vector<ObjMaterial> ReadMtl(std::string_view text, std::string_view fileName, const ObjLimits& limits) {
    LineReader lines(text, fileName, limits);
    std::vector<ObjMaterial> materials;
    // Looked up afresh each time, as adding a material may move the others in memory.
    const auto current = [&]() -> ObjMaterial& {
        if (materials.empty()) lines.Fail(fmt::format("\"{}\" comes before any \"newmtl\"", lines.Keyword()));
        return materials.back();
    };
    while (lines.Next()) {
        const std::string_view keyword = lines.Keyword();
        if (keyword == "newmtl") {
            if (materials.size() >= limits.materials)
                lines.Fail(fmt::format("more than {} materials", limits.materials));
            materials.push_back({lines.Name(limits)});
        } else if (keyword == "Kd") {
            // One number is a grey.
            const std::vector<std::string_view> words = lines.Words();
            // Rejects none and two; anything past the third is ignored.
            if (words.size() != 1 && words.size() < 3) lines.Fail("\"Kd\" needs one number or three");
            const float r = lines.Number(words[0]);
            current().diffuse =
                words.size() == 1 ? Color{r, r, r, 1} : Color{r, lines.Number(words[1]), lines.Number(words[2]), 1};
        } else if (keyword == "map_Kd") {
            // Options such as "-s 1 1 1" come first, and the file name last.
            const std::vector<std::string_view> words = lines.Words();
            if (words.empty()) lines.Fail("\"map_Kd\" needs a file name");
            if (words.back().size() > limits.nameLength) lines.Fail("a name is too long");
            current().diffuseMap = std::string(words.back());
        }
        // Specular, ambient and the rest are not drawn.
    }
    return materials;
}

}  // namespace marvek
