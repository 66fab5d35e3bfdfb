/*
 * Converts the engine's own value types and scene references to and from JSON. Curves and
 * gradients share one pair of helpers for their lists of timed keys, and the other types go
 * through a vector or colour that `Json` converts itself.
 */
#include "engine/scene/codec.h"

namespace marvek {
namespace {

template <class Key, class Value>
std::vector<Key> ReadKeys(const Json& json, Value Key::*value) {
    std::vector<Key> keys;
    for (const Json& pair : json.Items()) {
        Key key{pair.Items(2)[0].AsFloat()};
        ReadValue(key.*value, pair.Items(2)[1]);
        // Equal times pass, so a value can jump: 0, 1, 1 is accepted, while 0, 2, 1 fails at the
        // third pair.
        if (!keys.empty() && key.time < keys.back().time) pair.Fail("keys must be in rising order of time");
        keys.push_back(key);
    }
    return keys;
}

template <class Key>
Json WriteKeys(const std::vector<Key>& keys) {
    Json list = Json::Array();
    // Unpacks a key by position, so a key type must have exactly a time and a value, in this
    // order.
    for (const auto& [time, value] : keys) list.Push(Json::Array({time, value}));
    return list;
}

}  // namespace

void Codec<Json>::Read(Json& value, const Json& json, const Links&) {
    value = json;
}

Json Codec<Json>::Write(const Json& value) {
    return value;
}

void Codec<Quat>::Read(Quat& value, const Json& json, const Links&) {
    value = Euler(json.AsVec3());
}

// The angles can differ from those that were read and still describe the same rotation.
Json Codec<Quat>::Write(const Quat& value) {
    return EulerAngles(value);
}

void Codec<Rect>::Read(Rect& value, const Json& json, const Links&) {
    const Vec4 numbers = json.AsVec4();
    value = {{numbers.x, numbers.y}, {numbers.z, numbers.w}};
}

Json Codec<Rect>::Write(const Rect& value) {
    return Vec4(value.position, value.size);
}

void Codec<Color32>::Read(Color32& value, const Json& json, const Links&) {
    value = ToColor32(json.AsColor());
}

Json Codec<Color32>::Write(const Color32& value) {
    return ToColor(value);
}

void Codec<Curve>::Read(Curve& value, const Json& json, const Links&) {
    if (json.IsObject()) json.AllowOnly({"smooth"});
    // The form decides the flag: an object means smooth, a bare list means not.
    value = {ReadKeys(json.IsObject() ? json.At("smooth") : json, &Curve::Key::value), json.IsObject()};
}

Json Codec<Curve>::Write(const Curve& value) {
    return value.smooth ? Json::Object({{"smooth", WriteKeys(value.keys)}}) : WriteKeys(value.keys);
}

void Codec<Gradient>::Read(Gradient& value, const Json& json, const Links&) {
    value.keys = ReadKeys(json, &Gradient::Key::color);
}

Json Codec<Gradient>::Write(const Gradient& value) {
    return WriteKeys(value.keys);
}

// A component is written as its owner's path, and the type of the field finds it again on reading.
// Whatever is not a component must be an `Object`, as the cast does not check.
Json WriteReference(const Tracked* target) {
    if (const auto* component = dynamic_cast<const Component*>(target)) target = &component->Owner();
    return target ? Json("/" + static_cast<const Object*>(target)->Path()) : Json();
}

}  // namespace marvek
