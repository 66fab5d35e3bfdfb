#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace marvek {

/// A file that is replaced whole or not at all, and whose last good copy stays beside it as "NAME.good".
/// Only its owner may read it.
class DurableFile {
public:
    /// With a key the contents are encrypted and authenticated; without one they carry a checksum.
    explicit DurableFile(std::filesystem::path path, std::string key = {});

    /// The newest contents that are intact. A damaged file is set aside as "NAME.damaged-N". Throws `UnreadableFile`
    /// when either is there and cannot be read, and then sets nothing aside.
    std::optional<std::string> Load() const;

    /// Throws when the disk refuses, and then leaves what was there.
    void Save(std::string_view contents) const;

    /// True when the file and its copy are both there.
    bool Doubled() const;

private:
    std::string Seal(std::string_view contents) const;
    std::optional<std::string> Unseal(std::string_view sealed) const;
    std::optional<std::string> UnsealOrSetAside(const std::filesystem::path& file, std::string_view sealed) const;
    std::filesystem::path GoodCopy() const;

    std::filesystem::path path_;
    std::string key_;
};

}  // namespace marvek
