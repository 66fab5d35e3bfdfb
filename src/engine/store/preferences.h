#pragma once

#include <filesystem>

#include "engine/scene/system.h"
#include "engine/store/store.h"

namespace marvek {

/// Keeps the two stores in the player's folder.
class Preferences final : public Service<Preferences> {
public:
    explicit Preferences(const std::filesystem::path& playerFolder);

    Store& Plain() { return plain_; }
    Store& Protected() { return protected_; }

private:
    Store plain_;
    Store protected_;
};

}  // namespace marvek
