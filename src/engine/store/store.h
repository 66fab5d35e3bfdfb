#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/color.h"

namespace marvek {

/// Preferences by key. A key that is missing or holds another type reads as the fallback; bool and int read each other.
/// A text longer than `kMaxTextBytes` is not kept, whether it is set or read from a file.
class Store {
public:
    /// Far longer than any text that the game stores, and short enough that a label shows it whole without a stall.
    static constexpr std::size_t kMaxTextBytes = 64 << 10;

    /// Saved files hold the index of the type, so a new one goes at the end.
    using Value = std::variant<int, std::int64_t, float, bool, std::string, Color32>;
    using Values = std::map<std::string, Value, std::less<>>;

    int GetInt(std::string_view key, int fallback = 0) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    Color32 GetColor(std::string_view key, Color32 fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetInt64(std::string_view key, std::int64_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetBool(std::string_view key, bool value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void SetColor(std::string_view key, Color32 value) { Set(key, value); }
    void Set(std::string_view key, Value value);

    bool HasKey(std::string_view key) const { return values_.contains(key); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Has the changes written with this frame rather than within two seconds. It does not wait for the disk.
    void Save() { saveRequested_ = true; }

    const Values& All() const { return values_; }

    /// False for a text, or a key, longer than `kMaxTextBytes`.
    static bool Keeps(std::string_view key, const Value& value);

private:
    friend class SavedStore;

    template <class T>
    const T* Find(std::string_view key) const;

    Values values_;
    bool changed_ = false;
    bool saveRequested_ = false;
};

/// The language, a few flags and the paint.
Store& PlainStore();

/// Settings, progress and money: encrypted, and not accepted when edited.
Store& ProtectedStore();

}  // namespace marvek
