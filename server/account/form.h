#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marvek::account {

/// The text fields of a request, in the order in which they came. Each name appears once.
class Form {
public:
    /// Empty when the request has no such field.
    const std::string* Find(std::string_view name) const;

    /// False when `name` is already there.
    bool Add(std::string name, std::string value);

    std::size_t Count() const { return fields_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

/// What a request's fields may hold. A real request of the game stays far below each.
struct FormLimits {
    std::size_t maxBytes = 16 << 10;  ///< of the whole body
    std::size_t maxFields = 16;
    std::size_t maxNameBytes = 64;
    std::size_t maxValueBytes = 4 << 10;  ///< decoded
};

/// A request that was refused, and why, for one line of the log.
struct FormProblem {
    std::string what;
};

/// Reads an URL-encoded form body: "name=value" pairs joined by "&", "+" for a space and "%" with two hexadecimal
/// digits for any byte. Refuses a body or a field beyond the limits, a broken escape, a repeated or empty name, and
/// any name or value that is not UTF-8.
std::optional<Form> ReadForm(std::string_view body, FormProblem& problem, const FormLimits& limits = {});

}  // namespace marvek::account
