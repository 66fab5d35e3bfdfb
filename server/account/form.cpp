/*
 * Turns an URL-encoded body into a Form. ReadForm cuts the body at each "&", ReadPair cuts a piece
 * at its first "=", and Unescape decodes the two halves before they are checked and added. The
 * first problem refuses the whole body, and its reason goes into FormProblem.
 */
#include "form.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/text.h"

namespace marvek::account {
namespace {

std::optional<int> HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return {};
}

/// Empty when an escape is broken or the text would grow past `maxBytes`.
std::optional<std::string> Unescape(std::string_view text, std::size_t maxBytes) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Tested before each decoded byte is added, so a text of exactly `maxBytes` passes and one
        // byte more is refused. An escape counts as the one byte it stands for.
        if (plain.size() >= maxBytes) return {};
        if (text[at] == '+') {
            plain += ' ';
        } else if (text[at] != '%') {
            plain += text[at];
        } else {
            // An escape needs three characters from here on. In a text that ends in "%4" only two
            // are left.
            if (text.size() - at < 3) return {};
            const auto high = HexDigit(text[at + 1]), low = HexDigit(text[at + 2]);
            if (!high || !low) return {};
            // "%2B" gives 2 * 16 + 11 = 43, a "+". It goes straight into the result, so it is not
            // turned into a space.
            plain += static_cast<char>(*high * 16 + *low);
            at += 2;
        }
    }
    return plain;
}

bool ReadPair(std::string_view pair, Form& form, FormProblem& problem, const FormLimits& limits) {
    // Cutting comes before decoding, so an escaped "=" cannot split a pair. Only the first "="
    // counts: "a=b=c" is the name "a" with the value "b=c".
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return problem.what = "a field without \"=\"", false;
    auto name = Unescape(pair.substr(0, equals), limits.maxNameBytes);
    auto value = Unescape(pair.substr(equals + 1), limits.maxValueBytes);
    if (!name || !value) return problem.what = "a broken escape or an overlong field", false;
    if (name->empty()) return problem.what = "a field without a name", false;
    // Checked on the decoded text, since an escape such as "%FF" can produce any byte.
    if (!IsUtf8(*name) || !IsUtf8(*value)) return problem.what = "a field that is not UTF-8", false;
    if (!form.Add(std::move(*name), std::move(*value))) return problem.what = "a repeated field", false;
    return true;
}

}  // namespace

// The pointer leads into the vector, so a later Add may leave it dangling.
const std::string* Form::Find(std::string_view name) const {
    const auto field =
        std::ranges::find(fields_, name, [](const auto& field) { return std::string_view(field.first); });
    return field == fields_.end() ? nullptr : &field->second;
}

bool Form::Add(std::string name, std::string value) {
    if (Find(name)) return false;
    fields_.emplace_back(std::move(name), std::move(value));
    return true;
}

std::optional<Form> ReadForm(std::string_view body, FormProblem& problem, const FormLimits& limits) {
    if (body.size() > limits.maxBytes)
        return problem.what = fmt::format("a body of {} bytes", body.size()), std::nullopt;
    Form form;
    // Without this an empty body would be read as one pair that lacks its "=" and be refused.
    if (body.empty()) return form;
    for (std::size_t start = 0;;) {
        // When no "&" is left, find gives npos and min turns that into the end of the body. A
        // trailing "&" is refused: after "a=1&" an empty piece without "=" remains.
        const std::size_t end = std::min(body.find('&', start), body.size());
        // Tested before the next pair is read, so exactly `maxFields` pairs pass.
        if (form.Count() == limits.maxFields) return problem.what = "too many fields", std::nullopt;
        if (!ReadPair(body.substr(start, end - start), form, problem, limits)) return {};
        if (end == body.size()) return form;
        start = end + 1;
    }
}

}  // namespace marvek::account
