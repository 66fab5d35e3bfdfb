#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

/// The names of an `enum class` whose values lie in 0..47, taken from the compiler so that no list can fall behind.
namespace marvek {
namespace detail {

template <auto Value>
constexpr std::string_view EnumeratorName() {
    std::string_view text = __PRETTY_FUNCTION__;  // "... [with auto Value = marvek::Kind::Name; ...]"
    text.remove_prefix(text.find("Value = ") + 8);
    text = text.substr(0, text.find_first_of(";]"));
    const std::string_view name = text.substr(text.find_last_of(":)") + 1);
    return name.front() >= '0' && name.front() <= '9' ? std::string_view() : name;
}

template <class Enum>
inline constexpr auto kEnumNames = []<int... Values>(std::integer_sequence<int, Values...>) {
    return std::array{EnumeratorName<static_cast<Enum>(Values)>()...};
}
(std::make_integer_sequence<int, 48>());

}  // namespace detail

/// Empty for a value without a name.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    const auto index = static_cast<std::size_t>(value);
    return index < detail::kEnumNames<Enum>.size() ? detail::kEnumNames<Enum>[index] : std::string_view();
}

template <class Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
    for (std::size_t i = 0; !name.empty() && i < detail::kEnumNames<Enum>.size(); ++i) {
        if (detail::kEnumNames<Enum>[i] == name) return static_cast<Enum>(i);
    }
    return {};
}

}  // namespace marvek
