#include "engine/store/durable_file.h"

#include <fcntl.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/store/crypto.h"

namespace marvek {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSignature = "Marvek1\n";
constexpr std::size_t kChecksumSize = 32;
/// Far beyond any store the game writes, and small enough that reading one at the start takes no time worth telling.
constexpr std::size_t kMaxFileBytes = 16 << 20;

bool Exists(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(file, ignored);
}

void SetAside(const fs::path& file) {
    fs::path aside;
    for (int number = 1; aside.empty() || Exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", file.string(), number);
    }
    std::error_code error;
    fs::rename(file, aside, error);
    LogError("{} is damaged; {}", file.string(), error ? error.message() : "it is set aside as " + aside.string());
}

}  // namespace

DurableFile::DurableFile(fs::path path, std::string key) : path_(std::move(path)), key_(std::move(key)) {}

std::optional<std::string> DurableFile::Load() const {
    const fs::path files[] = {path_, GoodCopy()};
    // Both are read before either is judged, so that a file that cannot be read leaves everything as it is.
    std::optional<std::string> sealed[std::size(files)];
    for (std::size_t i = 0; i < std::size(files); ++i) sealed[i] = ReadBoundedFile(files[i], kMaxFileBytes);

    std::optional<std::string> newest;
    for (std::size_t i = 0; i < std::size(files); ++i) {
        if (!sealed[i]) continue;
        // A damaged copy is set aside even behind an intact file, since the next save would replace it unseen.
        std::optional<std::string> contents = UnsealOrSetAside(files[i], *sealed[i]);
        if (!newest) newest = std::move(contents);
    }
    return newest;
}

void DurableFile::Save(std::string_view contents) const {
    MakePrivateFolders(path_.parent_path());
    const OpenFile folder(path_.parent_path(), O_RDONLY | O_DIRECTORY);
    folder.TryToLock();

    const fs::path fresh = path_.string() + ".new";
    fs::remove(fresh);
    try {
        const OpenFile file(fresh, O_WRONLY | O_CREAT | O_EXCL);
        file.Write(Seal(contents));
        file.Sync();
    } catch (const std::exception&) {
        // What did fit of it would only take room that a later save needs.
        std::error_code ignored;
        fs::remove(fresh, ignored);
        throw;
    }
    // Between these two there is no file, and `Load` takes the copy, which is then the last save.
    if (Exists(path_)) fs::rename(path_, GoodCopy());
    fs::rename(fresh, path_);
    folder.Sync();
}

bool DurableFile::Doubled() const {
    return Exists(path_) && Exists(GoodCopy());
}

std::string DurableFile::Seal(std::string_view contents) const {
    const std::string body = key_.empty() ? Crypto::Sha256(contents).append(contents) : Crypto::Encrypt(key_, contents);
    return std::string(kSignature) + body;
}

std::optional<std::string> DurableFile::UnsealOrSetAside(const fs::path& file, std::string_view sealed) const {
    std::optional<std::string> contents;
    try {
        contents = Unseal(sealed);
    } catch (const std::exception& error) {
        LogError("{}", error.what());
    }
    if (!contents) SetAside(file);
    return contents;
}

std::optional<std::string> DurableFile::Unseal(std::string_view sealed) const {
    if (!sealed.starts_with(kSignature)) return {};
    sealed.remove_prefix(kSignature.size());
    if (!key_.empty()) return Crypto::Decrypt(key_, sealed);
    const std::string_view contents = sealed.substr(std::min(kChecksumSize, sealed.size()));
    if (!sealed.starts_with(Crypto::Sha256(contents))) return {};
    return std::string(contents);
}

fs::path DurableFile::GoodCopy() const {
    return path_.string() + ".good";
}

}  // namespace marvek
