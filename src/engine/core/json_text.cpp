// Json to and from text.

#include <mutex>
#include <set>
#include <unordered_set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"

namespace marvek {
namespace {

// Write calls itself once per level, so a bound on the depth of parsed text also bounds the stack
// that writing it takes.
constexpr std::size_t kMaxDepth = 128;

/// Up to this many members, a new key is compared with each earlier one; beyond it they go into a hash set.
constexpr std::size_t kMembersComparedInTurn = 16;

/// File names live as long as the program, so that every value can point at its own.
const std::string* Intern(std::string_view file) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    const std::scoped_lock lock(mutex);
    // The nodes of a set stay put when others are added, so the pointer holds, and the same name
    // gives the same pointer again.
    return &*names.emplace(file).first;
}

/// Feeds the parser, and tells on which line the last character other than a line break stood.
struct LineCountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* position;
    // Shared by all copies of the iterator, while each copy counts `line` for itself.
    int* tokenLine;
    int line = 1;

    reference operator*() const { return *position; }
    bool operator==(const LineCountingIterator& other) const { return position == other.position; }
    LineCountingIterator& operator++() {
        if (*position++ == '\n') {
            ++line;
        } else {
            *tokenLine = line;
        }
        return *this;
    }
};

std::string Quote(const std::string& text) {
    // Bytes that are not valid UTF-8 become the replacement character; by default the library
    // would throw on them.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Write(const Json& json, std::string& out) {
    // No written value ends in an opening bracket, so only the first entry finds the opener right
    // before it and gets no comma: 1 and 2 give [1,2].
    const auto separate = [&out](char opener) { out.append(out.back() == opener ? "" : ","); };
    if (json.IsArray()) {
        out += '[';
        for (const Json& item : json.Items()) {
            separate('[');
            Write(item, out);
        }
        out += ']';
    } else if (json.IsObject()) {
        out += '{';
        for (const auto& [key, value] : json.Members()) {
            separate('{');
            // append returns `out`, so the key and its colon are in place before the value is
            // written.
            Write(value, out.append(Quote(key)).append(":"));
        }
        out += '}';
    } else if (json.IsString()) {
        out += Quote(json.AsString());
    } else if (json.IsInteger()) {
        out += std::to_string(json.AsInt64());
    } else if (json.IsNumber() && std::isfinite(json.AsDouble())) {
        // The library keeps a fraction on whole doubles, so 1.0 is written as 1.0 and is read back
        // as a double, not as an integer.
        out += nlohmann::json(json.AsDouble()).dump();
    } else {
        out += json.IsBool() ? (json.AsBool() ? "true" : "false") : "null";
    }
}

}  // namespace

/// Builds values from the parser's events; the lower-case names are the parser's.
class JsonReader {
public:
    explicit JsonReader(std::string_view file) : file_(Intern(file)) {}

    Json Read(std::string_view text) {
        // Both point at `line_`, which thus follows the parser, and each event stamps its value
        // with the line reached. Nothing resets it, so a reader serves one text.
        const LineCountingIterator begin{text.data(), &line_}, end{text.data() + text.size(), &line_};
        // The result needs no check, since errors end in Fail, which throws out through the
        // parser.
        nlohmann::json::sax_parse(begin, end, this, nlohmann::json::input_format_t::json, /*strict=*/true,
                                  /*ignore_comments=*/true);
        return std::move(root_);
    }

    bool null() { return Add({}); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(std::int64_t value) { return Add(value); }
    bool number_unsigned(std::uint64_t value) {
        // Above 2^63 - 1 exactness gives way to range: 18446744073709551615 is kept as a double,
        // about 1.8e19.
        return Add(std::in_range<std::int64_t>(value) ? Json(value) : Json(static_cast<double>(value)));
    }
    bool number_float(double value, const std::string&) { return Add(value); }
    bool string(std::string& value) { return Add(std::move(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Json::Object()); }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& key) {
        if (!IsNew(key)) Fail(fmt::format("\"{}\" is given twice", key));
        // The value is null until Store fills this last member with what follows the key.
        open_.back().value.Members().push_back({std::move(key), {}});
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const std::exception& error) {
        const std::string_view message = error.what();
        // Cuts off the library's own error name, which stands in brackets before the message.
        Fail(message.substr(message.find("] ") + 2));
    }

private:
    /// An array or object being read, and for a large object the keys it has so far.
    struct Container {
        Json value;
        // Holds copies, since the members' own strings move when their vector grows.
        std::unordered_set<std::string> keys;
    };

    // An empty value stamped with the current place lends its Fail, which puts the file and line
    // before the problem.
    [[noreturn]] void Fail(std::string_view problem) const { Placed({}).Fail(problem); }

    bool IsNew(const std::string& key) {
        const Json::MemberList& members = open_.back().value.Members();
        std::unordered_set<std::string>& keys = open_.back().keys;
        if (members.size() < kMembersComparedInTurn) return !std::ranges::count(members, key, &Json::Member::key);
        // The 17th key finds 16 members and an empty set, and puts the earlier keys in. From then
        // on each accepted key joins the set, so this happens once per object.
        if (keys.empty()) {
            for (const Json::Member& member : members) keys.insert(member.key);
        }
        return keys.insert(key).second;
    }

    Json Placed(Json value) const {
        value.file_ = file_;
        value.line_ = line_;
        return value;
    }

    bool Add(Json value) { return Store(Placed(std::move(value))); }

    bool Open(Json container) {
        // With 128 containers open, the 129th fails.
        if (open_.size() == kMaxDepth) Fail("nested too deeply");
        // Stamped here, at the opening bracket. Close stores the container without stamping it
        // again, so errors on it name the line where it begins.
        open_.push_back({Placed(std::move(container)), {}});
        return true;
    }

    bool Close() {
        // Moved out before the pop destroys it, then stored in its parent like any other finished
        // value.
        Json container = std::move(open_.back().value);
        open_.pop_back();
        return Store(std::move(container));
    }

    bool Store(Json value) {
        // With no container open, this value is the whole document.
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (open_.back().value.IsArray()) {
            open_.back().value.Push(std::move(value));
        } else {
            open_.back().value.Members().back().value = std::move(value);
        }
        return true;
    }

    const std::string* file_;
    int line_ = 1;
    Json root_;
    std::vector<Container> open_;
};

Json Json::Parse(std::string_view text, std::string_view file) {
    return JsonReader(file).Read(text);
}

std::optional<Json> Json::TryParse(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) return {};
    try {
        // One fixed name, so that Intern does not gather a new one with each call. Only bad data
        // gives an empty result; other exceptions, such as a lack of memory, pass through.
        return Parse(text, "text");
    } catch (const DataError&) {
        return {};
    }
}

std::string Json::Dump() const {
    std::string text;
    Write(*this, text);
    return text;
}

}  // namespace marvek
