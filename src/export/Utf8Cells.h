#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/screen/CellGrid.h"
#include "console/screen/Cp437.h"

// The UTF-8 bytes of every code's shown character, worked out once: the text
// formats write millions of cells, and a table look-up and one four-byte copy
// a cell is what keeps render near the speed of copying its output.
class Utf8Cells {
public:
    // The cells from..to of a row, each its code's character (code 0 a blank).
    static void append(std::string& out, const CellGrid& grid, int row, int from, int to) {
        if (to < from) return;
        const Utf8Cells& table = instance();
        std::size_t start = out.size();
        auto count = static_cast<std::size_t>(to - from + 1);
        out.resize(start + count * Cp437::maxUtf8Bytes);
        char* at = out.data() + start;
        const Cell* cell = &grid.at(row, from);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t code = cell[i].code;
            std::memcpy(at, &table.bytes_[code], sizeof(std::uint32_t));
            at += table.lengths_[code];
        }
        out.resize(static_cast<std::size_t>(at - out.data()));
    }

private:
    Utf8Cells() {
        for (int code = 0; code < 256; ++code) {
            char bytes[Cp437::maxUtf8Bytes] = {};
            char32_t ch = Cp437::toUnicode(shownCode(static_cast<std::uint8_t>(code)));
            lengths_[code] = static_cast<std::uint8_t>(Cp437::putUtf8(bytes, ch) - bytes);
            std::memcpy(&bytes_[code], bytes, sizeof(std::uint32_t));
        }
    }
    static const Utf8Cells& instance() {
        static const Utf8Cells table;
        return table;
    }

    std::array<std::uint32_t, 256> bytes_{};
    std::array<std::uint8_t, 256> lengths_{};
};
