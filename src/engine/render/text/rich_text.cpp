/*
 * Turns text with tags into a flat list of characters that each carry their style, scale and
 * colour. `ParseRichText` walks the decoded text: `LeadingTag` cuts a candidate from the front,
 * and `OpenTags::Apply` either takes it into its state or refuses it. After a refusal the angle
 * bracket is kept as an ordinary character and reading goes on right behind it.
 */
#include "engine/render/text/rich_text.h"

#include "engine/core/numbers.h"
#include "engine/core/text.h"

namespace marvek {
namespace {

// Counts the opening bracket. A closing one further off is not found, which also bounds the search
// at each "<".
constexpr std::size_t kLongestTag = 64;
constexpr float kSmallestScale = 0.1f;
constexpr float kLargestScale = 8;

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"aqua", "00ffff"},  {"black", "000000"},    {"blue", "0000ff"},      {"brown", "a52a2a"},  {"cyan", "00ffff"},
    {"gray", "808080"},  {"darkblue", "00008b"}, {"fuchsia", "ff00ff"},   {"green", "008000"},  {"grey", "808080"},
    {"lime", "00ff00"},  {"magenta", "ff00ff"},  {"lightblue", "add8e6"}, {"maroon", "800000"}, {"navy", "000080"},
    {"olive", "808000"}, {"orange", "ffa500"},   {"purple", "800080"},    {"red", "ff0000"},    {"silver", "c0c0c0"},
    {"teal", "008080"},  {"white", "ffffff"},    {"yellow", "ffff00"},
};

std::optional<Color32> ParseColor(std::string_view value) {
    for (const auto& [name, digits] : kColorNames) {
        if (value == name) return ParseHexColor(digits);
    }
    if (!value.starts_with('#')) return {};
    value.remove_prefix(1);
    if (value.size() > 4) return ParseHexColor(value);

    // Short forms double their digits: "f80" becomes "ff8800", and "f808" becomes "ff880088".
    std::string doubled;
    for (const char digit : value) doubled.append(2, digit);
    return ParseHexColor(doubled);
}

std::string_view Unquoted(std::string_view value) {
    // Both ends must be the same quote, and the length check keeps a single quote from counting as
    // both.
    const bool quoted = value.size() >= 2 && value.front() == value.back() && Contains("\"'", value.substr(0, 1));
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// The tags that are open. Each kind nests by itself, so tags that cross do no harm.
class OpenTags {
public:
    OpenTags(float size, FontStyle style)
        : size_(size),
          alwaysBold_(style == FontStyle::Bold || style == FontStyle::BoldItalic),
          alwaysItalic_(style == FontStyle::Italic || style == FontStyle::BoldItalic) {}

    /// Takes what stands between the angle brackets, in lower case. False when that is no tag.
    bool Apply(std::string_view tag) {
        if (tag == "b" || tag == "/b") {
            // Stopping at zero keeps a stray closing tag from cancelling the next opening one.
            bold_ = std::max(0, bold_ + (tag == "b" ? 1 : -1));
        } else if (tag == "i" || tag == "/i") {
            italic_ = std::max(0, italic_ + (tag == "i" ? 1 : -1));
        } else if (tag.starts_with("color=")) {
            const std::optional<Color32> color = ParseColor(ValueOf(tag));
            // An unreadable colour repeats the current one, so that its closing tag removes this
            // entry and not the one around it.
            colors_.push_back(color ? color : colors_.back());
        } else if (tag.starts_with("size=")) {
            const std::optional<float> size = ParseFloat(ValueOf(tag));
            // Scales are relative to the text's size. At size 20, "size=40" gives 2, while
            // "size=1000" gives 50 and is held to 8. An unreadable size repeats the current scale,
            // as with colours.
            scales_.push_back(size && size_ > 0 ? Clamp(*size / size_, kSmallestScale, kLargestScale) : scales_.back());
        } else if (tag == "/color") {
            // The bottom entry stays, since `Style` reads the last one without asking.
            if (colors_.size() > 1) colors_.pop_back();
        } else if (tag == "/size") {
            if (scales_.size() > 1) scales_.pop_back();
        } else {
            return false;
        }
        return true;
    }

    StyledCharacter Style(char32_t character) const {
        // Bold from the text's own style is kept apart from the count, so no tag can close it.
        const bool bold = alwaysBold_ || bold_ > 0;
        const FontStyle upright = bold ? FontStyle::Bold : FontStyle::Normal;
        const FontStyle slanted = bold ? FontStyle::BoldItalic : FontStyle::Italic;
        return {character, alwaysItalic_ || italic_ > 0 ? slanted : upright, scales_.back(), colors_.back()};
    }

private:
    static std::string_view ValueOf(std::string_view tag) { return Unquoted(Trim(tag.substr(tag.find('=') + 1))); }

    float size_;
    bool alwaysBold_, alwaysItalic_;
    int bold_ = 0, italic_ = 0;
    std::vector<float> scales_{1};
    std::vector<std::optional<Color32>> colors_{std::nullopt};
};

/// What stands between the angle brackets that `text` begins with.
std::optional<std::u32string_view> LeadingTag(std::u32string_view text) {
    if (text.front() != U'<') return {};
    // The search starts behind the opening bracket, and another "<" ends it: in "<b <i>" the first
    // bracket is plain text and "<i>" is still read as a tag.
    const std::size_t end = text.substr(0, kLongestTag).find_first_of(U"<>", 1);
    if (end == text.npos || text[end] != U'>') return {};
    return text.substr(1, end - 1);
}

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, float size, FontStyle style) {
    const std::u32string characters = DecodeUtf8(text);
    std::vector<StyledCharacter> styled;
    styled.reserve(characters.size());
    OpenTags open(size, style);
    for (std::u32string_view rest = characters; !rest.empty();) {
        if (const auto tag = LeadingTag(rest); tag && open.Apply(ToLower(EncodeUtf8(*tag)))) {
            // The tag and its two brackets.
            rest.remove_prefix(tag->size() + 2);
        } else {
            styled.push_back(open.Style(rest.front()));
            rest.remove_prefix(1);
        }
    }
    return styled;
}

std::string StripRichText(std::string_view text) {
    std::u32string plain;
    // The size affects only the scales, which are dropped here, so any would do.
    for (const StyledCharacter& styled : ParseRichText(text, 1)) plain += styled.character;
    return EncodeUtf8(plain);
}

}  // namespace marvek
