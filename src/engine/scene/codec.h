/*
 * Maps C++ types to their JSON form through specialisations of `Codec`, chosen at compile time.
 * The free functions are the way in, and containers call them again for their elements, so nested
 * types work without code of their own. Reading gets `Links` to resolve references, and copying
 * gets `Copies` to redirect them to the new objects. Listing resources and copying are optional
 * parts of a codec: without them nothing is listed, and a copy is a plain assignment.
 */
#pragma once

#include <array>

#include "engine/core/curve.h"
#include "engine/core/enum_names.h"
#include "engine/scene/members.h"

namespace marvek {

/// How a field's type is read from JSON and written to it. One that holds references also has a `Copy`.
template <class T>
struct Codec;

// The default `links` is for values that hold no references; containers pass theirs on to their
// elements.
template <class T>
void ReadValue(T& value, const Json& json, const Links& links = {}) {
    Codec<T>::Read(value, json, links);
}

template <class T>
Json WriteValue(const T& value) {
    return Codec<T>::Write(value);
}

/// For a type that can name resources, such as `Asset<Mesh>` or a list of them.
template <class T>
void ListResourcesOf(const Json& json, ResourceList& list) {
    if constexpr (requires { Codec<T>::ListResources(json, list); }) Codec<T>::ListResources(json, list);
}

template <class T>
void CopyValue(T& value, const T& original, const Copies& copies) {
    // Detected at compile time, so a codec whose `Copy` has a signature that does not fit falls
    // back to assignment without an error.
    if constexpr (requires { Codec<T>::Copy(value, original, copies); }) {
        Codec<T>::Copy(value, original, copies);
    } else {
        value = original;
    }
}

/// For the types that `Json` converts by itself.
template <class T, auto As>
struct DirectCodec {
    // `As` is the `Json` member that reads a T. Writing relies on the implicit conversion from T
    // to `Json`.
    static void Read(T& value, const Json& json, const Links&) { value = (json.*As)(); }
    static Json Write(const T& value) { return value; }
};

// clang-format off
template <> struct Codec<bool> : DirectCodec<bool, &Json::AsBool> {};
template <> struct Codec<float> : DirectCodec<float, &Json::AsFloat> {};
template <> struct Codec<double> : DirectCodec<double, &Json::AsDouble> {};
template <> struct Codec<std::string> : DirectCodec<std::string, &Json::AsString> {};
template <> struct Codec<Vec2> : DirectCodec<Vec2, &Json::AsVec2> {};
template <> struct Codec<Vec3> : DirectCodec<Vec3, &Json::AsVec3> {};
template <> struct Codec<Vec4> : DirectCodec<Vec4, &Json::AsVec4> {};
template <> struct Codec<Color> : DirectCodec<Color, &Json::AsColor> {};
// clang-format on

template <std::integral T>
struct Codec<T> {
    // `bool` counts as integral too, but its full specialisation above takes precedence.
    static void Read(T& value, const Json& json, const Links&) {
        // Checked before the cast, which would wrap: for an 8-bit unsigned field 255 passes, while
        // 300 fails instead of becoming 44.
        if (!std::in_range<T>(json.AsInt64())) json.Fail("the number is out of range");
        value = static_cast<T>(json.AsInt64());
    }
    static Json Write(T value) { return value; }
};

/// Read by name or by number; written as a number.
template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(T& value, const Json& json, const Links&) {
        // Both branches become an optional, and only an unknown name leaves it empty; a number is
        // taken without looking for an enumerator.
        const auto known = json.IsString() ? ParseEnum<T>(json.AsString()) : static_cast<T>(json.AsInt());
        if (!known) json.Fail(fmt::format("unknown choice {}", json.Dump()));
        value = *known;
    }
    // Since numbers are stored, renaming an enumerator keeps written files valid, but reordering
    // the enumerators changes what they mean.
    static Json Write(T value) { return static_cast<int>(value); }
};

// Declares a full specialisation whose `Read` and `Write` are defined in codec.cpp; a type added
// here needs both there.
#define MARVEK_DECLARE_CODEC(T)                                     \
    template <>                                                     \
    struct Codec<T> {                                               \
        static void Read(T& value, const Json& json, const Links&); \
        static Json Write(const T& value);                          \
    }

MARVEK_DECLARE_CODEC(Json);      ///< as it stands
MARVEK_DECLARE_CODEC(Quat);      ///< Euler angles, [x, y, z]
MARVEK_DECLARE_CODEC(Rect);      ///< [x, y, width, height]
MARVEK_DECLARE_CODEC(Color32);   ///< like a colour
MARVEK_DECLARE_CODEC(Curve);     ///< [[time, value], ...], or {"smooth": [[time, value], ...]}
MARVEK_DECLARE_CODEC(Gradient);  ///< [[time, colour], ...]

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& values, const Json& json, const Links& links) {
        // The list replaces what was there, and each element is read into a fresh value, so
        // nothing of the old elements shows through.
        values.clear();
        for (const Json& item : json.Items()) {
            T value{};
            ReadValue(value, item, links);
            values.push_back(std::move(value));
        }
    }
    static Json Write(const std::vector<T>& values) {
        Json list = Json::Array();
        for (const T& value : values) list.Push(WriteValue(value));
        return list;
    }
    static void ListResources(const Json& json, ResourceList& list) {
        // Anything but a list is passed over here, as `Read` is where the form of the value
        // matters.
        if (!json.IsArray()) return;
        for (const Json& item : json.Items()) ListResourcesOf<T>(item, list);
    }
    static void Copy(std::vector<T>& values, const std::vector<T>& originals, const Copies& copies) {
        values = originals;
        // The assignment has already copied numbers completely. Other elements go through
        // `CopyValue`, so that references inside them can be redirected. The test also keeps out
        // `std::vector<bool>`, whose elements cannot bind to a `bool&`.
        if constexpr (!std::is_arithmetic_v<T>) {
            for (std::size_t i = 0; i < values.size(); ++i) CopyValue(values[i], originals[i], copies);
        }
    }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static void Read(std::array<T, N>& values, const Json& json, const Links& links) {
        // Reads into the existing elements, unlike the vector's codec, which starts from new ones.
        for (std::size_t i = 0; i < N; ++i) ReadValue(values[i], json.Items(N)[i], links);
    }
    static Json Write(const std::array<T, N>& values) {
        // Goes through a vector so that both containers have the same JSON form.
        return WriteValue(std::vector<T>(values.begin(), values.end()));
    }
    static void ListResources(const Json& json, ResourceList& list) {
        Codec<std::vector<T>>::ListResources(json, list);
    }
    static void Copy(std::array<T, N>& values, const std::array<T, N>& originals, const Copies& copies) {
        for (std::size_t i = 0; i < N; ++i) CopyValue(values[i], originals[i], copies);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const Json& json, const Links& links) {
        if (json.IsNull()) return value.reset();
        // A present value is read over in place; an absent one is first created with its defaults.
        // Null never gets this far, so it means "no value" for any T.
        ReadValue(value ? *value : value.emplace(), json, links);
    }
    static Json Write(const std::optional<T>& value) { return value ? WriteValue(*value) : Json(); }
    static void ListResources(const Json& json, ResourceList& list) { ListResourcesOf<T>(json, list); }
    static void Copy(std::optional<T>& value, const std::optional<T>& original, const Copies& copies) {
        // Settles first whether there is a value; then the value itself is copied again through
        // its codec, which may redirect references.
        value = original;
        if (value) CopyValue(*value, *original, copies);
    }
};

/// The path from the top of the scene to an object, or to the object of a component; null for none.
Json WriteReference(const Tracked* target);

/// A reference as `Links` describes it, or null.
template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& ref, const Json& json, const Links& links) {
        // Cleared first, so that null leaves no old target behind.
        ref = {};
        if (json.IsNull()) return;
        if constexpr (std::same_as<T, Object>) {
            ref = links.FindObject(json);
        } else {
            for (Component* component : links.FindComponents(json)) {
                // The first component that is a T wins, derived types included, so the order from
                // `FindComponents` decides when several fit.
                if ((ref = dynamic_cast<T*>(component))) return;
            }
            json.Fail(fmt::format("{} has no component of the kind that this field takes", json.Dump()));
        }
    }
    // A null reference stays null through the cast and is written as JSON null.
    static Json Write(const Ref<T>& ref) { return WriteReference(dynamic_cast<const Tracked*>(ref.Pointer())); }
    static void Copy(Ref<T>& ref, const Ref<T>& original, const Copies& copies) {
        const auto copy = copies.find(dynamic_cast<const Tracked*>(original.Pointer()));
        // A target that was copied along is replaced by its copy, and one outside the copied set
        // is kept: in a copied car, a reference to its wheel leads to the new wheel, while one to
        // the road still leads to the same road.
        ref = copy == copies.end() ? original : Ref<T>(dynamic_cast<T*>(copy->second));
    }
};

}  // namespace marvek
