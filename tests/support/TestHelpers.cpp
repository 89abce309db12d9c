/*
 * Builds the key lists that tests feed to the program and the rows they expect back. Screen text
 * is handled as code page 437 bytes, one per cell, and is converted to or from UTF-8 look-alikes
 * just for readability. Expected banner drawings are painted from the program's own glyph table
 * into blank rows, in the same form that bandRows() reads off the screen. Rows and columns count
 * from 1 throughout.
 */
#include "support/TestHelpers.h"

#include <stdexcept>

#include "console/keyboard/KeyInput.h"
#include "console/screen/Cp437.h"
#include "editor/Program.h"
#include "font/GlyphTable.h"

namespace {

// Writes the key's glyph into the rows from `col` on, cut at their end.
// Returns the glyph's advance.
int paintGlyph(std::vector<std::string>& rows, std::string_view key, int col) {
    // The key must have a glyph, as the result is dereferenced unchecked.
    const Glyph& glyph = *findGlyph(key);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // In a row of 80, a glyph at column 75 keeps 80 - 74 = 6 characters. Column 81 keeps none,
        // and beyond that replace() throws std::out_of_range.
        std::string_view part = glyph.rows[r].substr(0, rows[r].size() - (col - 1));
        rows[r].replace(col - 1, part.size(), part);
    }
    return glyph.advance;
}

}  // namespace

std::vector<std::string> repeated(int n, const std::string& key) {
    return std::vector<std::string>(static_cast<std::size_t>(n), key);
}

std::vector<std::string> joinKeys(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

std::vector<std::string> typed(std::string_view text) {
    std::vector<std::string> keys;
    // One press per byte, so a multi-byte UTF-8 character would be split.
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}

std::vector<std::string> smallTextCursorTo(int row, int col) {
    // Relies on the cursor stopping at column 1 and row 24, which makes the start position
    // irrelevant. For (10, 20) it then takes 14 Ups and 19 Rights. Row must not exceed 24 nor col
    // be below 1, since a negative count turns into a huge size in repeated().
    return joinKeys({repeated(80, Key::extended(Key::left)), repeated(24, Key::extended(Key::down)),
                     repeated(24 - row, Key::extended(Key::up)),
                     repeated(col - 1, Key::extended(Key::right))});
}

std::vector<std::string> smallTextAt(int row, int col) {
    return joinKeys({{Key::function(3)}, smallTextCursorTo(row, col)});
}

std::string rowText(const TextScreen& screen, int row, int from, int to) {
    std::string out;
    for (int col = from; col <= to; ++col) out += static_cast<char>(screen.cell(row, col).code);
    return out;
}

std::string rowGlyphs(const TextScreen& screen, int row, int from, int to) {
    return cp437ToUtf8Glyphs(rowText(screen, row, from, to));
}

std::string cp437FromGlyphs(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        int code = 1;
        // Code 0 also looks like a blank; a blank stands for 32.
        if (utf8.front() == ' ') code = 32;
        // Takes the lowest code whose look-alike begins the remaining text. Stopping at 256 means
        // that none did.
        for (; code < 256 && !utf8.starts_with(cp437Glyph(static_cast<unsigned char>(code)));
             ++code) {
        }
        if (code == 256) throw std::invalid_argument("no code page 437 look-alike");
        out += static_cast<char>(code);
        // A look-alike may take several bytes: "█" is three in UTF-8 but becomes the single byte
        // 219.
        utf8.remove_prefix(cp437Glyph(static_cast<unsigned char>(code)).size());
    }
    return out;
}

std::string statusRow() {
    std::string row{Program::statusLine};
    // The key summary fills columns 1 to 76; the blanks bring the row to 80.
    row.append(4, ' ');
    return row;
}

std::string withLineEnds(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

::testing::AssertionResult hasColours(const TextScreen& screen, int top, int bottom, int from,
                                      int to, Colours colours) {
    for (int row = top; row <= bottom; ++row) {
        for (int col = from; col <= to; ++col) {
            const Cell& c = screen.cell(row, col);
            // The first differing cell is reported and ends the check. An empty rectangle passes.
            if (c.fg != colours.fg || c.bg != colours.bg || c.blink != colours.blink) {
                return ::testing::AssertionFailure()
                       << "cell " << row << "," << col << " is " << int{c.fg} << " on " << int{c.bg}
                       << (c.blink ? " blinking" : "");
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult isBlank(const TextScreen& screen, int top, int bottom, Colours colours) {
    for (int row = top; row <= bottom; ++row) {
        std::string text = rowText(screen, row);
        // Compares codes, so a cell with code 0 fails although it looks blank. Colours are checked
        // once all the rows have passed.
        if (text != std::string(80, ' ')) {
            return ::testing::AssertionFailure() << "row " << row << " holds \"" << text << "\"";
        }
    }
    return hasColours(screen, top, bottom, 1, 80, colours);
}

std::vector<std::string> glyphRows(std::string_view key) {
    const Glyph& glyph = *findGlyph(key);
    return {glyph.rows.begin(), glyph.rows.end()};
}

std::vector<std::string> bandWith(std::initializer_list<std::pair<const char*, int>> glyphs,
                                  int width) {
    std::vector<std::string> rows(6, std::string(width, ' '));
    // Where glyphs overlap, the later one wins, its blanks included.
    for (const auto& [key, col] : glyphs) paintGlyph(rows, key, col);
    return rows;
}

std::vector<std::string> bannerLine(std::string_view keys, int width) {
    std::vector<std::string> rows(6, std::string(width, ' '));
    int col = 1;
    // The advance counts in full even for a glyph cut at the edge. With an advance of 10 the
    // second glyph starts at column 11. The one-character view points at the loop variable, so it
    // is valid just for this call.
    for (char key : keys) col += paintGlyph(rows, std::string_view(&key, 1), col);
    return rows;
}

std::vector<std::string> bandRows(const TextScreen& screen, int top, int from, int to) {
    std::vector<std::string> rows;
    // A top of 18 gives rows 18 to 23.
    for (int r = top; r < top + 6; ++r) rows.push_back(rowText(screen, r, from, to));
    return rows;
}
