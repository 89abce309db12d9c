#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The code page's own table: the Unicode character each code's glyph is, and
// back. In a header and constexpr, so that text written in the source in
// Unicode (the font, the title) becomes code page bytes when the program is
// built, from this one table.
namespace Cp437 {

namespace table {
// Unicode of codes 0-31 (0 is a blank) and 128-255; 32-127 follow below.
inline constexpr std::array<char32_t, 32> low = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

inline constexpr char32_t house = 0x2302;  // code 127

inline constexpr std::array<char32_t, 128> high = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};
}  // namespace table

constexpr char32_t toUnicode(std::uint8_t code) {
    if (code < 32) return table::low[code];
    if (code == 127) return table::house;
    if (code < 128) return code;
    return table::high[code - 128];
}

namespace table {
struct CodeOf {
    char32_t ch;
    std::uint8_t code;
};

// Codes 1 to 31, 127 and 128 to 255 sorted by their character, for a binary
// search: the build turns every character of the font through it, and a
// search of the whole table for each would outrun the compilers' limits.
inline constexpr std::array<CodeOf, 160> codesByCharacter = [] {
    std::array<CodeOf, 160> out{};
    std::size_t n = 0;
    for (int code = 1; code < 256; ++code) {
        if (code >= 32 && code < 127) continue;
        out[n++] = {toUnicode(static_cast<std::uint8_t>(code)), static_cast<std::uint8_t>(code)};
    }
    std::sort(out.begin(), out.end(),
              [](CodeOf a, CodeOf b) { return a.ch < b.ch || (a.ch == b.ch && a.code < b.code); });
    return out;
}();
}  // namespace table

// The code whose glyph is exactly ch, or nothing when the code page has none
// (no look-alikes). Codes 0 to 127 of Unicode map to themselves.
constexpr std::optional<std::uint8_t> codeShowing(char32_t ch) {
    if (ch < 128) return static_cast<std::uint8_t>(ch);
    const auto& codes = table::codesByCharacter;
    auto found = std::lower_bound(codes.begin(), codes.end(), ch,
                                  [](table::CodeOf entry, char32_t wanted) { return entry.ch < wanted; });
    if (found == codes.end() || found->ch != ch) return std::nullopt;
    return found->code;
}

}  // namespace Cp437
