#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/net/codec.h"

/// Synchronised values: a record whose fields travel as a whole (the initial state) or as the fields of a dirty
/// mask (a change), with a hook for each field that runs when a received value differs from the one it replaces.
namespace marvek {

/// Takes a received value for storing, or refuses it: a NaN or an infinity never reaches the game, so the value
/// keeps what it held; an all-zero quaternion, which turns nothing into nothing, reads as no rotation.
template <class T>
bool NetAcceptValue(T&) {
    return true;
}

inline bool NetAcceptValue(float& value) {
    return std::isfinite(value);
}

inline bool NetAcceptValue(double& value) {
    return std::isfinite(value);
}

inline bool NetAcceptValue(Vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

inline bool NetAcceptValue(Quat& value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z) || !std::isfinite(value.w))
        return false;
    if (value.x == 0 && value.y == 0 && value.z == 0 && value.w == 0) value = Quat(1, 0, 0, 0);
    return true;
}

/// `NetAcceptValue` of every field of a record that travels as its fields: false when one is refused.
template <class T>
requires requires(T& record) {
    NetCodec<T>::ForEachField(record, [](auto&) {});
}
bool NetAcceptFields(T& record) {
    bool accepted = true;
    NetCodec<T>::ForEachField(record, [&](auto& field) { accepted = NetAcceptValue(field) && accepted; });
    return accepted;
}

/// A call's arguments, none when a number among them is not finite, which never reaches the game. Throws
/// `NetReadError` on bytes that do not read, bytes left over included.
template <NetEncodable T>
std::optional<T> DecodeArguments(std::string_view arguments) {
    T record = DecodeFields<T>(arguments);
    if (!NetAcceptFields(record)) return std::nullopt;
    return record;
}

/// How the hooks run while values are read.
struct NetValueReading {
    /// The hooks wait until `RunQueuedHooks`, as for an object of a first batch.
    bool deferHooks = false;
    /// The hooks run for every value read, changed or not, as on a host during an object's first spawn for its own
    /// client.
    bool everyValue = false;
};

template <class T>
using NetHook = std::function<void(const T& old, const T& now)>;

/// The synchronised fields of a record, in their wire order: the n-th field's dirty bit is 1 << (n - 1).
/// `using CarFields = NetSyncFields<&Car::id, &Car::nick>;`
template <auto... kFields>
struct NetSyncFields {
    static constexpr std::size_t kCount = sizeof...(kFields);
    static_assert(kCount >= 1 && kCount <= 64, "a dirty mask has 64 bits");

    using Record = typename NetMemberOf<std::tuple_element_t<0, std::tuple<decltype(kFields)...>>>::RecordType;
    template <std::size_t kIndex>
    using FieldType = typename NetMemberOf<std::tuple_element_t<kIndex, std::tuple<decltype(kFields)...>>>::FieldType;
    using Hooks = std::tuple<NetHook<typename NetMemberOf<decltype(kFields)>::FieldType>...>;

    static constexpr std::uint64_t kAllBits = kCount == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << kCount) - 1;

    template <std::size_t kIndex>
    static constexpr auto Field() {
        return std::get<kIndex>(std::tuple{kFields...});
    }

    /// The index of a field, which must be one of them.
    template <auto kField>
    static constexpr std::size_t IndexOf() {
        std::size_t index = 0, found = kCount;
        ((Same<kField, kFields>() ? found = index : 0, ++index), ...);
        return found;
    }

    template <auto kField>
    static constexpr std::uint64_t Bit() {
        constexpr std::size_t index = IndexOf<kField>();
        static_assert(index < kCount, "not a synchronised field of the record");
        return std::uint64_t{1} << index;
    }

    /// Every field in order, without a mask.
    static void WriteInitial(NetWriter& writer, const Record& record) { (Write<kFields>(writer, record), ...); }

    /// The mask as an unsigned variable-length integer, then the fields of its bits in bit order.
    static void WriteChanges(NetWriter& writer, const Record& record, std::uint64_t mask) {
        mask &= kAllBits;
        writer.WriteVarUInt(mask);
        WriteMasked(writer, record, mask, std::make_index_sequence<kCount>());
    }

    /// Stores each value as it is read and then calls `onValue(std::integral_constant<std::size_t, I>, old, now)`;
    /// a value that `NetAcceptValue` refuses is skipped, without a call.
    template <class OnValue>
    static void ReadInitial(NetReader& reader, Record& record, OnValue&& onValue) {
        ReadMasked(reader, record, kAllBits, onValue, std::make_index_sequence<kCount>());
    }

    /// The same for a change; returns its mask. A bit beyond the fields is refused.
    template <class OnValue>
    static std::uint64_t ReadChanges(NetReader& reader, Record& record, OnValue&& onValue) {
        const std::uint64_t mask = reader.ReadVarUInt();
        if ((mask & ~kAllBits) != 0)
            throw NetReadError("a change marks a value beyond the " + std::to_string(kCount) + " of its record");
        ReadMasked(reader, record, mask, onValue, std::make_index_sequence<kCount>());
        return mask;
    }

private:
    template <auto kA, auto kB>
    static constexpr bool Same() {
        if constexpr (std::is_same_v<decltype(kA), decltype(kB)>) {
            return kA == kB;
        } else {
            return false;
        }
    }

    template <auto kField>
    static void Write(NetWriter& writer, const Record& record) {
        NetCodec<typename NetMemberOf<decltype(kField)>::FieldType>::Write(writer, record.*kField);
    }

    template <std::size_t... kIndices>
    static void WriteMasked(NetWriter& writer, const Record& record, std::uint64_t mask,
                            std::index_sequence<kIndices...>) {
        ((mask & (std::uint64_t{1} << kIndices) ? Write<Field<kIndices>()>(writer, record) : void()), ...);
    }

    template <std::size_t kIndex, class OnValue>
    static void ReadOne(NetReader& reader, Record& record, OnValue& onValue) {
        using T = FieldType<kIndex>;
        constexpr auto field = Field<kIndex>();
        T value = NetCodec<T>::Read(reader);
        if (!NetAcceptValue(value)) return;
        T old = std::exchange(record.*field, std::move(value));
        onValue(std::integral_constant<std::size_t, kIndex>(), old, record.*field);
    }

    template <class OnValue, std::size_t... kIndices>
    static void ReadMasked(NetReader& reader, Record& record, std::uint64_t mask, OnValue& onValue,
                           std::index_sequence<kIndices...>) {
        ((mask & (std::uint64_t{1} << kIndices) ? ReadOne<kIndices>(reader, record, onValue) : void()), ...);
    }
};

/// One copy of a record's values with its dirty mask and hooks. Every write from outside goes through `Set`, which
/// compares before it marks.
template <class Fields>
class NetSyncValues {
public:
    using Record = typename Fields::Record;

    explicit NetSyncValues(Record initial = {}) : values_(std::move(initial)) {}

    const Record& Values() const { return values_; }

    template <auto kField>
    const auto& Get() const {
        return values_.*kField;
    }

    /// Stores and marks a value that differs from the stored one; when setters run hooks (`SetHooksOnSet`), it then
    /// runs the field's hook, unless that hook is the one running.
    template <auto kField>
    void Set(const typename NetMemberOf<decltype(kField)>::FieldType& value) {
        constexpr std::size_t index = Fields::template IndexOf<kField>();
        constexpr std::uint64_t bit = Fields::template Bit<kField>();
        if (values_.*kField == value) return;
        auto old = std::exchange(values_.*kField, value);
        dirty_ |= bit;
        if (hooksOnSet_ && (running_ & bit) == 0) RunHook<index>(old, values_.*kField);
    }

    /// Replaces the field's hook.
    template <auto kField>
    void OnChange(NetHook<typename NetMemberOf<decltype(kField)>::FieldType> hook) {
        std::get<Fields::template IndexOf<kField>()>(hooks_) = std::move(hook);
    }

    std::uint64_t Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = 0; }

    /// A host's copy of an object that is spawned for its own client, where setters run the hooks as well.
    void SetHooksOnSet(bool on) { hooksOnSet_ = on; }

    void WriteInitial(NetWriter& writer) const { Fields::WriteInitial(writer, values_); }
    void WriteChanges(NetWriter& writer, std::uint64_t mask) const { Fields::WriteChanges(writer, values_, mask); }

    /// The reader holds the block alone: a block that does not read to its end throws `NetReadError` and changes
    /// nothing.
    void ReadInitial(NetReader& reader, NetValueReading reading) {
        Probe(reader, [](NetReader& probe, Record& scratch) { Fields::ReadInitial(probe, scratch, Ignore()); });
        Fields::ReadInitial(reader, values_, Hooker{*this, reading});
    }

    std::uint64_t ReadChanges(NetReader& reader, NetValueReading reading) {
        Probe(reader, [](NetReader& probe, Record& scratch) { Fields::ReadChanges(probe, scratch, Ignore()); });
        return Fields::ReadChanges(reader, values_, Hooker{*this, reading});
    }

    /// The hooks that a deferred reading queued, in the order of their values.
    void RunQueuedHooks() {
        auto queued = std::exchange(queued_, {});
        for (auto& hook : queued) hook();
    }

private:
    struct Ignore {
        template <class Index, class T>
        void operator()(Index, const T&, const T&) const {}
    };

    /// Reads the block once into a blank record, so that one that does not read stores none of its values.
    template <class Read>
    static void Probe(const NetReader& reader, Read read) {
        NetReader probe = reader;
        Record scratch{};
        read(probe, scratch);
        if (!probe.AtEnd()) throw NetReadError(std::to_string(probe.BytesLeft()) + " bytes follow the values");
    }

    struct Hooker {
        NetSyncValues& values;
        NetValueReading reading;

        template <std::size_t kIndex, class T>
        void operator()(std::integral_constant<std::size_t, kIndex>, const T& old, const T& now) const {
            if (!std::get<kIndex>(values.hooks_)) return;
            if (!reading.everyValue && old == now) return;
            if (reading.deferHooks) {
                values.queued_.push_back([&values = values, old, now] { values.template RunHook<kIndex>(old, now); });
            } else {
                values.template RunHook<kIndex>(old, now);
            }
        }
    };

    template <std::size_t kIndex, class T>
    void RunHook(const T& old, const T& now) {
        // Held, so that a hook may replace itself.
        const auto hook = std::get<kIndex>(hooks_);
        if (!hook) return;
        constexpr std::uint64_t bit = std::uint64_t{1} << kIndex;
        const bool outer = (running_ & bit) == 0;
        running_ |= bit;
        hook(old, now);
        if (outer) running_ &= ~bit;
    }

    Record values_;
    std::uint64_t dirty_ = 0;
    std::uint64_t running_ = 0;
    bool hooksOnSet_ = false;
    typename Fields::Hooks hooks_;
    std::vector<std::function<void()>> queued_;
};

}  // namespace marvek
