#pragma once

#include <cstdint>
#include <map>
#include <vector>

// A console font: glyphs of width x height pixels, each row of a glyph in
// (width + 7) / 8 bytes, the leftmost pixel in the highest bit, and the
// Unicode characters each glyph shows (empty when the font has no table: its
// glyphs are then in code page 437 order).
struct BitmapFont {
    int width = 8;
    int height = 16;
    std::vector<std::vector<std::uint8_t>> glyphs;
    std::map<char32_t, std::size_t> unicode;

    // The glyph that shows a character, or null.
    const std::vector<std::uint8_t>* glyphFor(char32_t ch, std::uint8_t cp437Code) const {
        if (!unicode.empty()) {
            auto found = unicode.find(ch);
            return found == unicode.end() ? nullptr : &glyphs[found->second];
        }
        return cp437Code < glyphs.size() ? &glyphs[cp437Code] : nullptr;
    }

    bool pixel(const std::vector<std::uint8_t>& glyph, int x, int y) const {
        int rowBytes = (width + 7) / 8;
        std::uint8_t byte = glyph[static_cast<std::size_t>(y * rowBytes + x / 8)];
        return (byte & (0x80 >> (x % 8))) != 0;
    }
};
