#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "font/Glyph.h"

// One key of the font and its glyph.
struct GlyphEntry {
    char key;
    Glyph glyph;
};

// The whole font, 72 glyphs: the capitals, the lower-case letters, the digits,
// then the punctuation marks and the space, in that order.
std::span<const GlyphEntry> glyphTable();

// The glyph of a key text, or null. Only a text of exactly one character that
// equals a key matches, case and all: the empty text and the two-character
// texts of extended keys never do.
const Glyph* findGlyph(std::string_view keyText);

// The place in glyphTable() of the glyph of the key c, or noGlyph.
inline constexpr std::uint8_t noGlyph = 0xFF;
std::uint8_t glyphIndex(char c);
