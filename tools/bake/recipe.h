#pragma once

#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/json.h"

/// A recipe makes one family of the game's data. It plans jobs, which run side by side, and again only when its code
/// or a file that they or their recipe read has changed:
///
///     RECIPE(Signs) {
///         for (const Json& row : plan.Table("signs").Items()) {
///             plan.Add(row.At("name").AsString(), [row](Job& job) { job.WriteMesh("Signs/...", MakeSign(row)); });
///         }
///     }
///
/// A job must give the same bytes every time, and shares nothing that it changes. Bad data throws.
namespace marvek {

class Bitmap;
class Mesh;

/// Reads the files under content/ and remembers which.
class ContentReader {
public:
    using Digests = std::map<std::string, std::string>;

    explicit ContentReader(std::filesystem::path content) : content_(std::move(content)) {}

    /// `file` is relative to content/, or an absolute path of the system.
    std::string Read(const std::string& file);

    /// content/tables/`name`.json. The reference lasts as long as this reader.
    const Json& Table(const std::string& name);

    /// The files under a folder of content/, relative to content/, sorted.
    std::vector<std::string> List(const std::string& folder) const;

    const Digests& Inputs() const { return inputs_; }

private:
    std::filesystem::path content_;
    Digests inputs_;
    std::map<std::string, Json> tables_;
};

class Job : public ContentReader {
public:
    Job(std::filesystem::path content, std::filesystem::path data)
        : ContentReader(std::move(content)), data_(std::move(data)) {}

    /// `file` includes its suffix.
    void Write(const std::string& file, std::string_view bytes);

    /// These take the resource's path and add the suffix.
    void WriteMesh(const std::string& path, const Mesh& mesh);
    void WritePicture(const std::string& path, const Bitmap& picture);
    void WriteSvgPicture(const std::string& path, std::string_view svg);
    void WriteMaterial(const std::string& path, const Json& json) { Write(path + ".material.json", json.Dump()); }
    void WriteTemplate(const std::string& path, const Json& json) { Write(path + ".template.json", json.Dump()); }
    void WriteScene(const std::string& name, const Json& json) { Write("Scenes/" + name + ".scene.json", json.Dump()); }

    const std::vector<std::string>& Outputs() const { return outputs_; }

private:
    std::filesystem::path data_;
    std::vector<std::string> outputs_;
};

class Plan : public ContentReader {
public:
    struct Entry {
        std::string name;
        std::function<void(Job&)> run;
        bool dependsOnCode = true;
    };

    using ContentReader::ContentReader;

    /// `name` is unique within the recipe. The plan, and so its tables, lasts until all jobs have run.
    void Add(std::string name, std::function<void(Job&)> run) { entries_.push_back({std::move(name), std::move(run)}); }

    /// For a job that only copies or converts a file, and need not run again when the code changes.
    void AddConversion(std::string name, std::function<void(Job&)> run) {
        entries_.push_back({std::move(name), std::move(run), false});
    }

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

struct Recipe {
    std::string name;
    std::function<void(Plan&)> plan;
    std::string source;      ///< the file in which it stands
    std::string codeDigest;  ///< changes with the code that it runs

    /// Every `RECIPE` of the program.
    static std::vector<Recipe>& Registered();
};

/// A short fingerprint, to tell whether a file has changed.
std::string Digest(std::string_view bytes);

}  // namespace marvek

#define RECIPE(Name)                                                                             \
    static void Plan##Name##Recipe(::marvek::Plan& plan);                                        \
    [[maybe_unused]] static const bool kHas##Name##Recipe =                                      \
        (::marvek::Recipe::Registered().push_back({#Name, Plan##Name##Recipe, __FILE__}), true); \
    static void Plan##Name##Recipe(::marvek::Plan& plan)
