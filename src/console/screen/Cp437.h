#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen/Cp437Table.h"

// Code page 437, the character set of the text screen, and its Unicode
// equivalents. Codes 1 to 31 and 127 are the graphic glyphs a PC screen shows
// for them (smiley, card suits, arrows, house); code 0 shows as a blank.
namespace Cp437 {

// The code page 437 code showing the character (its own, or the code of a
// character that keyboards and fonts commonly use for the same glyph, such as
// Greek beta for sharp s), or nothing when it has none.
std::optional<std::uint8_t> fromUnicode(char32_t ch);

// The bytes of a character in UTF-8.
inline int utf8Length(char32_t ch) {
    if (ch < 0x80) return 1;
    if (ch < 0x800) return 2;
    return ch < 0x10000 ? 3 : 4;
}

inline constexpr int maxUtf8Bytes = 4;

// Puts the UTF-8 bytes of a character at `at` (room for maxUtf8Bytes);
// returns the place after them. Inline: the terminal writer puts every
// glyph of a frame through it.
inline char* putUtf8(char* at, char32_t ch) {
    int length = utf8Length(ch);
    if (length == 1) {
        *at = static_cast<char>(ch);
        return at + 1;
    }
    // The bytes after the lead byte hold six bits each, the last the lowest;
    // the lead byte marks the length and holds the highest.
    constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    char32_t high = ch;
    for (int i = length - 1; i > 0; --i) {
        at[i] = static_cast<char>(0x80 | (high & 0x3F));
        high >>= 6;
    }
    *at = static_cast<char>(leads[length] | high);
    return at + length;
}

// A code page 437 code that stands in for ch, one cell wide, where the code
// page has none for it or its code is a control code in a line of text:
// the nearest block, line, letter or sign ("▖" as "▄", "━" as "─", "ł" as
// "l", "—" as "-"). Nothing when no character comes close.
std::optional<std::uint8_t> lookAlike(char32_t ch);

void appendUtf8(std::string& out, char32_t ch);

// One UTF-8 character at the start of the bytes (at least one): the bytes
// it takes, and the character, or nothing where they are no well-formed
// character (a stray byte, a cut sequence, an overlong form, a surrogate).
// used 0: the bytes end inside a character that may still be completed.
struct Utf8Character {
    std::size_t used = 0;
    std::optional<char32_t> ch;
};
constexpr Utf8Character utf8At(std::string_view bytes) {
    auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {1, lead};
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return {1, std::nullopt};
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t ch = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) return {0, std::nullopt};
        auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return {i, std::nullopt};  // cut short: the bytes so far
        ch = ch << 6 | (next & 0x3F);
    }
    bool wellFormed = ch >= smallest[length] && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
    if (!wellFormed) return {length, std::nullopt};
    return {length, ch};
}

}  // namespace Cp437

// Code page 437 bytes as UTF-8 text for a host device: every code becomes its
// glyph except CR (13), LF (10) and form feed (12), which stay the control
// bytes they are.
std::string cp437ToUtf8(std::string_view bytes);

// A host's UTF-8 text in code page 437: each character as its code, a
// character without one (or a byte that is no UTF-8) as "?". Codes 0 to 127
// stay themselves, control codes included.
std::string utf8ToCp437(std::string_view text);

// The UTF-8 text of one code's glyph, as the screen shows it.
std::string cp437Glyph(std::uint8_t code);

// Code page 437 bytes as the screen shows them: every code, control codes
// included, as its glyph.
std::string cp437ToUtf8Glyphs(std::string_view bytes);
