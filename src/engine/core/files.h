#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace marvek {

/// Throws when the file cannot be read.
std::string ReadFile(const std::filesystem::path& file);

/// A file that is there but cannot be read, or that is no regular file, or is too large to read.
class UnreadableFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// For files that anyone may have put in the player's folder: empty when there is no file. Throws `UnreadableFile` for
/// a folder, a device or a pipe, without opening it, for a file longer than `maxBytes`, and when reading fails.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes);

/// The file that `path` names when, with its links and ".." followed, it lies inside `folder` (a relative path
/// starts there); empty otherwise, so that a path that a player or a store hands in cannot reach other files.
std::optional<std::filesystem::path> FileInsideFolder(const std::filesystem::path& folder, std::string_view path);

/// Makes the folders on the way. Throws when the file cannot be written.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

/// Makes the folders on the way that are missing, for their owner's eyes alone, and syncs the folder that holds each,
/// so that a crash cannot lose a folder whose files were synced. Throws when it cannot.
void MakePrivateFolders(const std::filesystem::path& folder);

/// A file descriptor that is closed when this goes. Every failure throws a `std::system_error` that names the file.
class OpenFile {
public:
    /// `flags` as for open(2); a file that it makes is its owner's alone.
    OpenFile(const std::filesystem::path& path, int flags);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    void Write(std::string_view bytes) const;

    /// Until the end of the file, and no further than `maxBytes`; throws beyond it.
    std::string Read(std::size_t maxBytes) const;

    void Sync() const;

    /// Until it is closed. Not every file system can, and one game at a time needs no lock.
    void TryToLock() const;

    /// Not a folder, a device or a pipe.
    bool IsRegular() const;

private:
    void Check(bool succeeded) const;

    std::filesystem::path path_;
    int descriptor_;
};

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
