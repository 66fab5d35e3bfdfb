#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace marvek {

/// Throws when the file cannot be read.
std::string ReadFile(const std::filesystem::path& file);

/// Makes the folders on the way. Throws when the file cannot be written.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// The folder of the running program.
std::filesystem::path ProgramFolder();

/// A new empty folder that is removed, with all it holds, when this is destroyed.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace marvek
