#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/net/wire.h"

/// How a type travels. A message type also has `static constexpr std::uint16_t kNetId`, which goes ahead of it.
namespace marvek {

/// Specialise with `static void Write(NetWriter&, const T&)` and `static T Read(NetReader&)`.
template <class T>
struct NetCodec;

template <class T>
concept NetEncodable = requires(NetWriter& writer, NetReader& reader, const T& value) {
    NetCodec<T>::Write(writer, value);
    { NetCodec<T>::Read(reader) } -> std::same_as<T>;
};

template <class T>
concept NetMessage = NetEncodable<T> && requires {
    { T::kNetId } -> std::convertible_to<std::uint16_t>;
};

template <>
struct NetCodec<std::int32_t> {
    static void Write(NetWriter& writer, std::int32_t value) { writer.WriteInt(value); }
    static std::int32_t Read(NetReader& reader) { return reader.ReadInt(); }
};

template <>
struct NetCodec<std::uint8_t> {
    static void Write(NetWriter& writer, std::uint8_t value) { writer.WriteByte(value); }
    static std::uint8_t Read(NetReader& reader) { return reader.ReadByte(); }
};

template <>
struct NetCodec<bool> {
    static void Write(NetWriter& writer, bool value) { writer.WriteBool(value); }
    static bool Read(NetReader& reader) { return reader.ReadBool(); }
};

template <>
struct NetCodec<float> {
    static void Write(NetWriter& writer, float value) { writer.WriteFloat(value); }
    static float Read(NetReader& reader) { return reader.ReadFloat(); }
};

template <>
struct NetCodec<double> {
    static void Write(NetWriter& writer, double value) { writer.WriteDouble(value); }
    static double Read(NetReader& reader) { return reader.ReadDouble(); }
};

template <>
struct NetCodec<Vec3> {
    static void Write(NetWriter& writer, const Vec3& value) { writer.WriteVector(value); }
    static Vec3 Read(NetReader& reader) { return reader.ReadVector(); }
};

template <>
struct NetCodec<Quat> {
    static void Write(NetWriter& writer, const Quat& value) { writer.WriteQuaternion(value); }
    static Quat Read(NetReader& reader) { return reader.ReadQuaternion(); }
};

/// Every string of a record may be missing, which a peer tells apart from an empty one.
template <>
struct NetCodec<std::optional<std::string>> {
    static void Write(NetWriter& writer, const std::optional<std::string>& value) { writer.WriteString(value); }
    static std::optional<std::string> Read(NetReader& reader) { return reader.ReadString(); }
};

/// A text whose owner keeps no difference between a missing one and an empty one: a missing one reads as empty.
template <>
struct NetCodec<std::string> {
    static void Write(NetWriter& writer, const std::string& value) { writer.WriteString(value); }
    static std::string Read(NetReader& reader) { return reader.ReadString().value_or(std::string()); }
};

/// An enumeration travels as its integer, any integer, so a handler must expect values outside its list.
template <class T>
requires std::is_enum_v<T> && std::same_as<std::underlying_type_t<T>, std::int32_t>
struct NetCodec<T> {
    static void Write(NetWriter& writer, T value) { writer.WriteInt(static_cast<std::int32_t>(value)); }
    static T Read(NetReader& reader) { return static_cast<T>(reader.ReadInt()); }
};

template <class Member>
struct NetMemberOf;

template <class Record, class Field>
struct NetMemberOf<Field Record::*> {
    using RecordType = Record;
    using FieldType = Field;
};

/// A record that travels as its fields, each by its own codec, in the order given:
/// `struct NetCodec<Hit> : NetFields<&Hit::point, &Hit::force> {};`.
template <auto kFirst, auto... kRest>
struct NetFields {
    using Record = typename NetMemberOf<decltype(kFirst)>::RecordType;

    static void Write(NetWriter& writer, const Record& record) {
        WriteField<kFirst>(writer, record);
        (WriteField<kRest>(writer, record), ...);
    }

    static Record Read(NetReader& reader) {
        Record record;
        ReadField<kFirst>(reader, record);
        (ReadField<kRest>(reader, record), ...);  // a fold over the comma reads them in order
        return record;
    }

    /// Calls `visit` with each field of the record, in order.
    template <class Visit>
    static void ForEachField(Record& record, Visit&& visit) {
        visit(record.*kFirst);
        (visit(record.*kRest), ...);
    }

private:
    template <auto kField>
    static void WriteField(NetWriter& writer, const Record& record) {
        NetCodec<typename NetMemberOf<decltype(kField)>::FieldType>::Write(writer, record.*kField);
    }

    template <auto kField>
    static void ReadField(NetReader& reader, Record& record) {
        record.*kField = NetCodec<typename NetMemberOf<decltype(kField)>::FieldType>::Read(reader);
    }
};

/// The 2-byte id, little-endian, then the fields.
template <NetMessage T>
std::string EncodeMessage(const T& message) {
    std::string bytes;
    NetWriter writer(bytes);
    writer.WriteUInt16(T::kNetId);
    NetCodec<T>::Write(writer, message);
    return bytes;
}

/// The fields alone, as the room layer sends them after the message's id.
template <NetEncodable T>
std::string EncodeFields(const T& value) {
    std::string bytes;
    NetWriter writer(bytes);
    NetCodec<T>::Write(writer, value);
    return bytes;
}

/// The fields alone, as they follow the id. Bytes left over are refused as well.
template <NetEncodable T>
T DecodeFields(std::string_view payload) {
    NetReader reader(payload);
    T value = NetCodec<T>::Read(reader);
    if (!reader.AtEnd()) throw NetReadError(std::to_string(reader.BytesLeft()) + " bytes follow the last field");
    return value;
}

/// For a compile-time check that a set of message types shares no id.
template <NetMessage... Messages>
consteval bool NetIdsDistinct() {
    std::array<std::uint16_t, sizeof...(Messages)> ids{Messages::kNetId...};
    std::ranges::sort(ids);
    return std::ranges::adjacent_find(ids) == ids.end();
}

}  // namespace marvek
