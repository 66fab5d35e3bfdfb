/*
 * Stands between the jobs and the disk: a read leaves a digest of its bytes in the inputs, a write
 * leaves its file name in the outputs. The typed writers add a suffix and end in Write, so nothing
 * they make escapes the record.
 */
#include "bake/recipe.h"

#include "bake/svg.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/mesh.h"
#include "engine/core/files.h"

namespace marvek {

namespace fs = std::filesystem;

std::string ContentReader::Read(const std::string& file) {
    std::string bytes = ReadFile(content_ / file);
    inputs_[file] = Digest(bytes);
    return bytes;
}

const Json& ContentReader::Table(const std::string& name) {
    const std::string file = "tables/" + name + ".json";
    // Parsed once per reader. Later tables leave earlier references valid, since a std::map never
    // moves its elements.
    if (!tables_.contains(name)) tables_[name] = Json::Parse(Read(file), "content/" + file);
    return tables_[name];
}

std::vector<std::string> ContentReader::List(const std::string& folder) const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(content_ / folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(content_));
    }
    // The file system gives no fixed order, and a job's bytes must not depend on it.
    std::ranges::sort(files);
    return files;
}

void Job::Write(const std::string& file, std::string_view bytes) {
    WriteFile(data_ / file, bytes);
    outputs_.push_back(file);
}

void Job::WriteMesh(const std::string& path, const Mesh& mesh) {
    Write(path + std::string(Mesh::kSuffix), mesh.ToGltf());
}

void Job::WritePicture(const std::string& path, const Bitmap& picture) {
    Write(path + ".png", picture.EncodePng());
}

void Job::WriteSvgPicture(const std::string& path, std::string_view svg) {
    Write(path + ".png", SvgToPng(svg));
}

std::vector<Recipe>& Recipe::Registered() {
    // Made at the first call, because recipes register while the program's statics are still being
    // set up, in no fixed order between source files.
    static std::vector<Recipe> recipes;
    return recipes;
}

std::string Digest(std::string_view bytes) {
    return fmt::format("{:016x}", std::hash<std::string_view>()(bytes));
}

}  // namespace marvek
