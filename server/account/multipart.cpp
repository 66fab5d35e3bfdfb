/*
 * Reads multipart form bodies in two steps: `BoundaryOf` takes the boundary out of the content
 * type, and `ReadMultipart` uses it to walk the body from delimiter to delimiter. For each part
 * `ReadHeaders` fills a `PartHeaders`, and `AddPart` checks it and copies the content into the
 * form as a file or a text field. The body is a view that shrinks from the front as it is read.
 * The first broken rule ends the reading with a reason in `problem` and no form.
 */
#include "multipart.h"

#include <algorithm>
#include <cctype>

#include <fmt/core.h>

#include "engine/core/text.h"

namespace marvek::account {
namespace {

constexpr std::size_t kMaxBoundaryLength = 70;  // as the standard of multipart bodies says
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadersEnd = "\r\n\r\n";

/// The parameters of a header value such as `form-data; name="car"; filename="tmp_name"`, after its first word.
struct Disposition {
    std::string kind;
    std::optional<std::string> name;
    std::optional<std::string> fileName;
};

// Ignores case, as header and parameter names do. The bytes are taken as unsigned because
// `std::tolower` is undefined for most negative values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

/// Reads one `key=value` or `key="value"` from the front of `text`; a quoted value may hold ";" and escapes with "\".
std::optional<std::pair<std::string, std::string>> TakeParameter(std::string_view& text) {
    text = Trim(text);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    std::string key(Trim(text.substr(0, equals)));
    text.remove_prefix(equals + 1);
    std::string value;
    if (!text.empty() && text.front() == '"') {
        std::size_t at = 1;
        for (; at < text.size() && text[at] != '"'; ++at) {
            // A backslash takes the next character as it is: `"a\"b"` gives `a"b`, and the escaped
            // quote does not end the value.
            if (text[at] == '\\' && at + 1 < text.size()) ++at;
            value += text[at];
        }
        if (at == text.size()) return {};
        text.remove_prefix(at + 1);
    } else {
        const std::size_t end = std::min(text.find(';'), text.size());
        value = std::string(Trim(text.substr(0, end)));
        text.remove_prefix(end);
    }
    text = Trim(text);
    // After a value only `;` or the end may follow, so `name="a"b` is refused. The `;` is taken
    // too, which leaves the next call at the next key.
    if (!text.empty() && text.front() != ';') return {};
    if (!text.empty()) text.remove_prefix(1);
    return std::pair{std::move(key), std::move(value)};
}

std::optional<Disposition> ReadDisposition(std::string_view value) {
    Disposition disposition;
    const std::size_t end = std::min(value.find(';'), value.size());
    disposition.kind = std::string(Trim(value.substr(0, end)));
    value.remove_prefix(std::min(end + 1, value.size()));
    while (!Trim(value).empty()) {
        auto parameter = TakeParameter(value);
        if (!parameter) return {};
        const bool isName = SameLetters(parameter->first, "name");
        if (!isName && !SameLetters(parameter->first, "filename")) continue;
        auto& slot = isName ? disposition.name : disposition.fileName;
        // A repeated name or file name is refused, so the result never depends on which one was
        // kept.
        if (slot) return {};
        slot = std::move(parameter->second);
    }
    return disposition;
}

struct PartHeaders {
    std::optional<Disposition> disposition;
    std::string contentType;
};

bool ReadHeaders(std::string_view headers, PartHeaders& part, FormProblem& problem) {
    while (!headers.empty()) {
        // The caller cuts the block before its closing blank line, so the last header has no line
        // end and runs to the end of the view.
        const std::size_t lineEnd = std::min(headers.find(kLineEnd), headers.size());
        const std::string_view text = headers.substr(0, lineEnd);
        headers.remove_prefix(std::min(lineEnd + kLineEnd.size(), headers.size()));
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) return problem.what = "a part header without \":\"", false;
        const std::string_view name = Trim(text.substr(0, colon)), value = Trim(text.substr(colon + 1));
        if (SameLetters(name, "Content-Disposition")) {
            if (part.disposition) return problem.what = "two dispositions in one part", false;
            part.disposition = ReadDisposition(value);
            if (!part.disposition) return problem.what = "a broken disposition", false;
        } else if (SameLetters(name, "Content-Type")) {
            part.contentType = std::string(value);
        }
    }
    // Checked after the loop since the headers may come in any order. `AddPart` dereferences both
    // the disposition and the name without a test and relies on this.
    if (!part.disposition || !SameLetters(part.disposition->kind, "form-data") || !part.disposition->name)
        return problem.what = "a part without a form-data disposition and a name", false;
    return true;
}

bool AddPart(PartHeaders headers, std::string_view content, Multipart& form, FormProblem& problem,
             const MultipartLimits& limits) {
    std::string name = std::move(*headers.disposition->name);
    if (name.empty() || name.size() > limits.fields.maxNameBytes || !IsUtf8(name))
        return problem.what = "a part with a bad name", false;
    // A file name, even an empty one, makes the part a file. Its content may be any bytes, bounded
    // only by the limit on the whole body.
    if (headers.disposition->fileName) {
        if (form.FindFile(name)) return problem.what = "a repeated file part", false;
        form.files.push_back({std::move(name), std::move(*headers.disposition->fileName),
                              std::move(headers.contentType), std::string(content)});
        return true;
    }
    if (content.size() > limits.fields.maxValueBytes || !IsUtf8(content))
        return problem.what = "an overlong text part or one that is not UTF-8", false;
    if (!form.fields.Add(std::move(name), std::string(content))) return problem.what = "a repeated field", false;
    return true;
}

}  // namespace

// The pointer goes into `files`, so adding a file later may invalidate it.
const FilePart* Multipart::FindFile(std::string_view name) const {
    const auto file = std::ranges::find(files, name, &FilePart::name);
    return file == files.end() ? nullptr : &*file;
}

// For `multipart/form-data; boundary=abc`, `end` is 19, the type before it matches whatever its
// case, and the parameter loop returns `abc`. Other parameters are passed over.
std::optional<std::string> BoundaryOf(std::string_view contentType) {
    const std::size_t end = std::min(contentType.find(';'), contentType.size());
    if (!SameLetters(Trim(contentType.substr(0, end)), "multipart/form-data")) return {};
    std::string_view rest = contentType.substr(std::min(end + 1, contentType.size()));
    while (!Trim(rest).empty()) {
        const auto parameter = TakeParameter(rest);
        if (!parameter) return {};
        if (!SameLetters(parameter->first, "boundary")) continue;
        const std::string& boundary = parameter->second;
        if (boundary.empty() || boundary.size() > kMaxBoundaryLength) return {};
        return boundary;
    }
    return {};
}

std::optional<Multipart> ReadMultipart(std::string_view body, std::string_view boundary, FormProblem& problem,
                                       const MultipartLimits& limits) {
    if (body.size() > limits.maxBytes)
        return problem.what = fmt::format("a body of {} bytes", body.size()), std::nullopt;
    // The first delimiter opens the body and has no line break before it. Later ones include the
    // CR LF, so that it is not counted as content: with the boundary `ab`, `hi\r\n--ab` gives the
    // content `hi`.
    const std::string first = fmt::format("--{}", boundary), delimiter = fmt::format("\r\n--{}", boundary);
    if (boundary.empty() || !body.starts_with(first)) return problem.what = "no first delimiter", std::nullopt;
    body.remove_prefix(first.size());

    Multipart form;
    // At the top of each round `body` stands just after a boundary: `--` there closes the form, CR
    // LF opens another part.
    for (std::size_t parts = 0;; ++parts) {
        if (body.starts_with("--")) {
            body.remove_prefix(2);
            if (!body.empty() && body != kLineEnd) return problem.what = "bytes after the last delimiter", std::nullopt;
            return form;
        }
        // Tested after the closing mark, so with a limit of 8 a form of eight parts passes and a
        // ninth part is refused.
        if (parts == limits.maxParts) return problem.what = "too many parts", std::nullopt;
        if (!body.starts_with(kLineEnd)) return problem.what = "a delimiter without CR LF", std::nullopt;
        body.remove_prefix(kLineEnd.size());

        const std::size_t headersEnd = body.find(kHeadersEnd);
        if (headersEnd == std::string_view::npos || headersEnd > limits.maxHeaderBytes)
            return problem.what = "part headers without an end or too long", std::nullopt;
        PartHeaders headers;
        if (!ReadHeaders(body.substr(0, headersEnd), headers, problem)) return {};
        body.remove_prefix(headersEnd + kHeadersEnd.size());

        const std::size_t contentEnd = body.find(delimiter);
        if (contentEnd == std::string_view::npos) return problem.what = "a part without a delimiter", std::nullopt;
        if (!AddPart(std::move(headers), body.substr(0, contentEnd), form, problem, limits)) return {};
        body.remove_prefix(contentEnd + delimiter.size());
    }
}

}  // namespace marvek::account
