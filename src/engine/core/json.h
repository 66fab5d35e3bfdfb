#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/color.h"

namespace marvek {

/// Bad data. The message begins with the file and the place.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value that keeps the order of members and exact 64-bit integers, and remembers where it was written.
/// Reading it as what it is not throws a `DataError` that names that place.
class Json {
public:
    struct Member;
    using ItemList = std::vector<Json>;
    using MemberList = std::vector<Member>;

    Json() = default;
    Json(std::same_as<bool> auto value);
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) Json(Integer value);
    Json(float value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(const Vec2& value);
    Json(const Vec3& value);
    Json(const Vec4& value);
    Json(const Color& value);

    static Json Array(ItemList items);
    static Json Array();
    static Json Object(MemberList members);
    static Json Object();

    /// Comments are allowed; repeated members and nesting deeper than 128 are not. `file` is used in errors. Takes
    /// time in proportion to the text, however many members an object has.
    static Json Parse(std::string_view text, std::string_view file);

    /// Far more than a stored or sent setting needs, and read in a few milliseconds.
    static constexpr std::size_t kMaxTextBytes = 64 << 10;

    /// For text from a store, a player or a peer. Text longer than `maxBytes` is refused unread.
    static std::optional<Json> TryParse(std::string_view text, std::size_t maxBytes = kMaxTextBytes);

    /// On one line, without spaces. What is not finite is written as null.
    std::string Dump() const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsArray() const { return std::holds_alternative<ItemList>(value_); }
    bool IsObject() const { return std::holds_alternative<MemberList>(value_); }

    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    Vec2 AsVec2() const;
    Vec3 AsVec3() const;
    Vec4 AsVec4() const;

    /// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
    Color AsColor() const;

    const ItemList& Items() const;
    ItemList& Items();

    /// The items of an array that must have exactly `count`.
    const ItemList& Items(std::size_t count) const;

    /// Appends to an array; null becomes an array.
    Json& Push(Json item);

    const MemberList& Members() const;
    MemberList& Members();
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);

    /// A member that must be there.
    const Json& At(std::string_view key) const;

    /// A member, added as null when it is missing; null becomes an object.
    Json& operator[](std::string_view key);

    /// Removes a member and returns it.
    std::optional<Json> Take(std::string_view key);

    /// Lays `other` over this: objects are merged member by member, anything else is replaced. Takes time in
    /// proportion to the members of both.
    void Merge(Json other);

    /// Fails on a member that is not one of `keys`.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// The file that this was read from; empty for a value made in code.
    std::string_view File() const { return file_ ? *file_ : std::string_view(); }

    [[noreturn]] void Fail(std::string_view problem) const;

    /// Numbers are equal by value, whether written as integers or not.
    bool operator==(const Json& other) const;

private:
    friend class JsonReader;

    template <class T>
    const T& Expect(std::string_view what) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, ItemList, MemberList> value_;
    const std::string* file_ = nullptr;
    int line_ = 0;
};

struct Json::Member {
    std::string key;
    Json value;

    bool operator==(const Member&) const = default;
};

// Defined here, where `Member` is complete: building the value may destroy a list of members, which clang checks
// as soon as it reads the definition.
Json::Json(std::same_as<bool> auto value) : value_(value) {}
template <std::integral Integer>
requires(!std::same_as<Integer, bool>) Json::Json(Integer value) : value_(static_cast<std::int64_t>(value)) {}
inline Json::Json(double value) : value_(value) {}
inline Json::Json(std::string value) : value_(std::move(value)) {}
inline Json::Json(std::string_view value) : value_(std::string(value)) {}
inline Json::Json(const char* value) : value_(std::string(value)) {}

}  // namespace marvek
