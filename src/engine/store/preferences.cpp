#include "engine/store/preferences.h"

namespace marvek {

Preferences::Preferences(const std::filesystem::path&) {}

Store& PlainStore() {
    return Preferences::Get().Plain();
}

Store& ProtectedStore() {
    return Preferences::Get().Protected();
}

}  // namespace marvek
