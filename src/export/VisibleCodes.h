#pragma once

#include <array>
#include <cstdint>
#include <string>

// The formats that write code page 437 bytes as they are (cp437, ans) never
// write a byte that a terminal or an ANSI-art reader acts on instead of
// showing: the C0 codes that terminals interpret (26 ends an ANSI-art body,
// 27 starts a sequence) and 155, the 8-bit CSI. Such a cell is written as a
// visible look-alike: ∙ for 7, o for 9, * for 15, ^ for 24, > for 26, < for
// 27, c for 155, and ■ for 5, 8, 10 to 14. The other codes below 32 are the
// PC's graphic glyphs (☺, ♥, ...) that every such reader shows.
namespace VisibleCodes {

inline constexpr std::array<std::uint8_t, 256> substitutes = [] {
    std::array<std::uint8_t, 256> table{};
    for (int code = 0; code < 256; ++code) table[code] = static_cast<std::uint8_t>(code);
    constexpr std::uint8_t square = 254;
    for (int code : {5, 8, 10, 11, 12, 13, 14}) table[code] = square;
    table[7] = 249;
    table[9] = 'o';
    table[15] = '*';
    table[24] = '^';
    table[26] = '>';
    table[27] = '<';
    table[155] = 'c';
    return table;
}();

// The byte a cell's code is written as.
inline std::uint8_t visible(std::uint8_t code) {
    return substitutes[code];
}

// Writes codes as visible bytes and counts the cells that needed a look-alike.
class Substitution {
public:
    char byteFor(std::uint8_t code) {
        std::uint8_t shown = substitutes[code];
        if (shown != code) ++cells_;
        return static_cast<char>(shown);
    }
    // The note for standard error; empty when no cell was changed.
    std::string note() const {
        if (cells_ == 0) return {};
        return std::to_string(cells_) + (cells_ == 1 ? " cell holds" : " cells hold") +
               " a control code, written as a visible look-alike";
    }

private:
    std::size_t cells_ = 0;
};

}  // namespace VisibleCodes
