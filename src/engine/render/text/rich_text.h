#pragma once

#include "engine/render/text/font.h"

namespace marvek {

/// A character with what the tags around it say.
struct StyledCharacter {
    char32_t character = 0;
    FontStyle style = FontStyle::Normal;
    float scale = 1;  ///< of the text's own size
    std::optional<Color32> color;
};

/// Understands <b>, <i>, <size=20> and <color=red> or <color=#RGB[A] | #RRGGBB[AA]>, in any letter case. Texts come
/// from other players too, so nothing is an error: a tag that is never closed holds to the end, a closing tag without
/// its opening is dropped, anything else in angle brackets is plain text, and sizes are kept within reason.
std::vector<StyledCharacter> ParseRichText(std::string_view text, float size, FontStyle style = FontStyle::Normal);

/// What is left to read when the tags are taken out.
std::string StripRichText(std::string_view text);

}  // namespace marvek
