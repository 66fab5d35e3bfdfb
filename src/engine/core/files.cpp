/*
 * Reads and writes whole files, makes folders and works out paths. `OpenFile` owns one descriptor
 * and reports failed calls through `Check`; `ReadBoundedFile` builds on it, looking at the path
 * first, then at what was really opened, and counting bytes as it reads. `ReadFile` and
 * `WriteFile` are the plain stream versions without a limit.
 */
#include "engine/core/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marvek {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTooLong = "longer than the game reads";

[[noreturn]] void FailToRead(const fs::path& file, std::string_view problem) {
    throw UnreadableFile(file.string() + ": " + std::string(problem));
}

/// Whether the file is one to read at all. Looked at before it is opened, since opening a device or a pipe may
/// already do something, or wait.
bool CheckBeforeOpening(const fs::path& file, std::size_t maxBytes) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        // Only a missing file counts as absent; one that may not be looked at, for instance,
        // throws.
        if (errno == ENOENT) return false;
        FailToRead(file, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) FailToRead(file, "not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) FailToRead(file, kTooLong);
    return true;
}

}  // namespace

// The mode 0600 matters only when `flags` create the file. If opening fails, the constructor
// throws and the destructor does not run, so no bad descriptor is closed.
OpenFile::OpenFile(const fs::path& path, int flags)
    : path_(path), descriptor_(open(path.c_str(), flags | O_CLOEXEC, 0600)) {
    Check(descriptor_ >= 0);
}

OpenFile::~OpenFile() {
    close(descriptor_);
}

void OpenFile::Write(std::string_view bytes) const {
    while (!bytes.empty()) {
        // One call may take only part: when 4 of 10 bytes are written, the loop goes on with the
        // other 6. An interrupted call returns -1, which the clamp below turns into no progress.
        const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        Check(written > 0 || errno == EINTR);
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
}

std::string OpenFile::Read(std::size_t maxBytes) const {
    std::string bytes;
    char chunk[1 << 16];
    for (ssize_t got; (got = read(descriptor_, chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        Check(got > 0);
        const auto count = static_cast<std::size_t>(got);
        // Tested before appending, so the result never grows past the limit, even when the file
        // grows while it is read. Exactly `maxBytes` still passes.
        if (bytes.size() + count > maxBytes)
            throw std::system_error(std::make_error_code(std::errc::file_too_large), path_);
        bytes.append(chunk, count);
    }
    return bytes;
}

void OpenFile::Sync() const {
    Check(fsync(descriptor_) == 0);
}

void OpenFile::TryToLock() const {
    flock(descriptor_, LOCK_EX);
}

bool OpenFile::IsRegular() const {
    struct stat status {};
    Check(fstat(descriptor_, &status) == 0);
    return S_ISREG(status.st_mode);
}

// Reads `errno`, so it must directly follow the system call that it judges.
void OpenFile::Check(bool succeeded) const {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), path_);
}

std::optional<std::string> ReadBoundedFile(const fs::path& file, std::size_t maxBytes) {
    if (!CheckBeforeOpening(file, maxBytes)) return {};
    try {
        // If a pipe has taken the file's place, O_NONBLOCK keeps the open from waiting for a
        // writer.
        const OpenFile opened(file, O_RDONLY | O_NOCTTY | O_NONBLOCK);
        // It may have been swapped for something else since it was looked at, or have grown.
        if (!opened.IsRegular()) FailToRead(file, "not a regular file");
        return opened.Read(maxBytes);
    } catch (const std::system_error& error) {
        // A file that vanishes after the first look also ends here, and not as an empty result.
        throw UnreadableFile(error.what());
    }
}

std::optional<fs::path> FileInsideFolder(const fs::path& folder, std::string_view path) {
    std::error_code error;
    const fs::path root = fs::weakly_canonical(folder, error);
    if (error || path.empty()) return {};
    // Resolves links and ".." before the comparison, and the file need not exist. An absolute
    // `path` replaces `root` altogether, and so is refused below unless it leads back inside.
    const fs::path file = fs::weakly_canonical(root / fs::path(path), error);
    if (error) return {};
    // With the root /data, "a/../b" gives "b" and is accepted, "../etc" gives "../etc" and is
    // refused, and "." is the folder itself, refused too.
    const fs::path inside = file.lexically_relative(root);
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") return {};
    return file;
}

std::string ReadFile(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::string bytes(error ? 0 : size, '\0');
    // A short read also sets the fail bit, so a file that shrank since it was measured throws.
    if (error || !std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return bytes;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // Without the flush, the last bytes would be written in the destructor, where an error goes
    // unnoticed.
    if (!std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Makes the missing parents first. For "a/b" with neither there, it makes "a" and syncs ".", then
// makes "b" and syncs "a".
void MakePrivateFolders(const fs::path& folder) {
    constexpr mode_t kOwnerOnly = 0700;
    if (folder.empty() || fs::is_directory(folder)) return;
    const fs::path parent = folder.parent_path();
    if (parent != folder) MakePrivateFolders(parent);
    // Another process may make the folder after the check above, which is no failure.
    if (mkdir(folder.c_str(), kOwnerOnly) != 0 && errno != EEXIST) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + folder.string());
    }
    // A new folder is an entry in its parent, so the parent is synced for the entry to outlast a
    // crash.
    OpenFile(parent.empty() ? "." : parent, O_RDONLY | O_DIRECTORY).Sync();
}

fs::path ProgramFolder() {
    // The link leads to the running program, whatever the working directory is.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

TemporaryFolder::TemporaryFolder() {
    std::string name = fs::temp_directory_path() / "marvek-XXXXXX";
    // Replaces the X's in place, so `name` holds the real path afterwards.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    fs::remove_all(path_, ignored);
}

}  // namespace marvek
