/*
 * Reads, changes, merges and compares values that hold one JSON kind at a time in a variant. The
 * typed readers come down to Expect, which hands out the held value or ends in Fail, where the
 * error gets its file and line. Lists and objects are plain vectors, so a lookup scans them in
 * order, and a reference to an item or a member can go stale once its vector grows or shrinks.
 */
#include "engine/core/json.h"

#include <charconv>
#include <unordered_map>
#include <utility>

#include <fmt/core.h>

namespace marvek {
namespace {

/// The double that is written like the float, so that 0.1f is saved as 0.1.
double WidenAsWritten(float value) {
    double wide = value;
    char text[32];
    // The shortest digits that give the float back are read again as a double: 0.1f yields 0.1,
    // where a plain cast yields about 0.10000000149.
    std::from_chars(text, std::to_chars(text, std::end(text), value).ptr, wide);
    return wide;
}

/// Objects with up to this many members are merged by looking up each key in turn.
constexpr std::size_t kMembersLookedUpInTurn = 16;

template <int N>
Vec<N> ReadVector(const Json& json) {
    Vec<N> vector;
    // Items(N) throws unless the list has exactly N entries, so no index runs past its end.
    for (int i = 0; i < N; ++i) vector[i] = json.Items(N)[i].AsFloat();
    return vector;
}

}  // namespace

Json::Json(float value) : value_(WidenAsWritten(value)) {}
Json::Json(const Vec2& value) : value_(ItemList{value.x, value.y}) {}
Json::Json(const Vec3& value) : value_(ItemList{value.x, value.y, value.z}) {}
Json::Json(const Vec4& value) : value_(ItemList{value.x, value.y, value.z, value.w}) {}
Json::Json(const Color& value) : value_(ItemList{value.r, value.g, value.b, value.a}) {}

Json Json::Array(ItemList items) {
    Json array;
    array.value_ = std::move(items);
    return array;
}

Json Json::Object(MemberList members) {
    Json object;
    object.value_ = std::move(members);
    return object;
}

Json Json::Object() {
    return Object({});
}

Json Json::Array() {
    return Array({});
}

template <class T>
const T& Json::Expect(std::string_view what) const {
    if (const T* value = std::get_if<T>(&value_)) return *value;
    // The dump is cut to 40 characters, so that a large value cannot flood the message.
    Fail(fmt::format("expected {}, found {:.40}", what, Dump()));
}

bool Json::AsBool() const {
    return Expect<bool>("true or false");
}

int Json::AsInt() const {
    if (!std::in_range<int>(AsInt64())) Fail("the number does not fit 32 bits");
    return static_cast<int>(AsInt64());
}

std::int64_t Json::AsInt64() const {
    return Expect<std::int64_t>("a whole number");
}

float Json::AsFloat() const {
    const double value = AsDouble();
    // A finite 1e39 is refused because it would turn into infinity; a double that is infinite
    // already passes.
    if (std::isfinite(value) && std::isinf(static_cast<float>(value))) Fail("the number is too large");
    return static_cast<float>(value);
}

double Json::AsDouble() const {
    // Whole numbers are accepted too, though beyond 2^53 in size a double may round them.
    return IsInteger() ? static_cast<double>(AsInt64()) : Expect<double>("a number");
}

const std::string& Json::AsString() const {
    return Expect<std::string>("a text");
}

Vec2 Json::AsVec2() const {
    return ReadVector<2>(*this);
}

Vec3 Json::AsVec3() const {
    return ReadVector<3>(*this);
}

Vec4 Json::AsVec4() const {
    return ReadVector<4>(*this);
}

Color Json::AsColor() const {
    if (IsString()) {
        const auto color = AsString().starts_with('#') ? ParseHexColor(AsString().substr(1)) : std::nullopt;
        if (!color) Fail(fmt::format("expected \"#RRGGBB\" or \"#RRGGBBAA\", found {:.40}", Dump()));
        return ToColor(*color);
    }
    // Three channels get an alpha of 1; any other count goes to AsVec4, which refuses all but
    // four.
    const Vec4 channels = Items().size() == 3 ? Vec4(AsVec3(), 1) : AsVec4();
    return {channels.x, channels.y, channels.z, channels.w};
}

const Json::ItemList& Json::Items() const {
    return Expect<ItemList>("a list");
}

Json::ItemList& Json::Items() {
    // The cast is allowed because this overload runs on an object that is not const.
    return const_cast<ItemList&>(std::as_const(*this).Items());
}

const Json::ItemList& Json::Items(std::size_t count) const {
    if (Items().size() != count) Fail(fmt::format("expected a list of {}, found {:.40}", count, Dump()));
    return Items();
}

Json& Json::Push(Json item) {
    if (IsNull()) value_ = ItemList();
    return Items().emplace_back(std::move(item));
}

const Json::MemberList& Json::Members() const {
    return Expect<MemberList>("an object");
}

Json::MemberList& Json::Members() {
    return const_cast<MemberList&>(std::as_const(*this).Members());
}

const Json* Json::Find(std::string_view key) const {
    const auto member = std::ranges::find(Members(), key, &Member::key);
    // Members has thrown already if this is no object, so a null pointer means only that the key
    // is missing.
    return member == Members().end() ? nullptr : &member->value;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::At(std::string_view key) const {
    if (const Json* value = Find(key)) return *value;
    Fail(fmt::format("\"{}\" is missing", key));
}

Json& Json::operator[](std::string_view key) {
    if (IsNull()) value_ = MemberList();
    if (Json* value = Find(key)) return *value;
    // Adding may move the other members, so references from earlier calls may no longer hold.
    return Members().emplace_back(Member{std::string(key), {}}).value;
}

std::optional<Json> Json::Take(std::string_view key) {
    const auto member = std::ranges::find(Members(), key, &Member::key);
    if (member == Members().end()) return {};
    // Moved out first, because the erase shifts the later members down over it.
    Json value = std::move(member->value);
    Members().erase(member);
    return value;
}

void Json::Merge(Json other) {
    // A null in `other` replaces too; it does not remove. The file and line come along with the
    // value, so later errors name the place that set it.
    if (!IsObject() || !other.IsObject()) {
        *this = std::move(other);
        return;
    }
    if (other.Members().size() <= kMembersLookedUpInTurn) {
        // A missing key is first added as null, which the inner Merge then replaces. Each lookup
        // scans this object, which stays cheap for at most 16 keys.
        for (Member& member : other.Members()) (*this)[member.key].Merge(std::move(member.value));
        return;
    }
    MemberList& members = Members();
    // With room for every member, no key moves while the index looks at it.
    members.reserve(members.size() + other.Members().size());
    // Maps each key to its position, so that a large `other` costs about one hash lookup per
    // member rather than a scan.
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].key, i);
    for (Member& member : other.Members()) {
        if (const auto found = index.find(member.key); found != index.end()) {
            members[found->second].value.Merge(std::move(member.value));
        } else {
            index.emplace(members.emplace_back(std::move(member)).key, members.size() - 1);
        }
    }
}

void Json::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Members()) {
        // Fails on the member's value, so that the error names its line and not the one where the
        // object opens.
        if (std::ranges::find(keys, key) == keys.end()) value.Fail(fmt::format("unknown member \"{}\"", key));
    }
}

void Json::Fail(std::string_view problem) const {
    // A value made in code has no file, so its message is the problem alone.
    throw DataError(file_ ? fmt::format("{}:{}: {}", *file_, line_, problem) : std::string(problem));
}

bool Json::operator==(const Json& other) const {
    // The variant counts different kinds as unequal, so 1 and 1.0 are compared as doubles.
    if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger()) return AsDouble() == other.AsDouble();
    // Objects compare in order, so the same members in another order are not equal. The file and
    // line do not count.
    return value_ == other.value_;
}

}  // namespace marvek
