/*
 * Computes, from a drawing given as look-alike text, the lines a save should write and the shorter
 * list a reader that stops at byte 26 gets.
 */
#include "capture/CaptureTestSupport.h"

const Drawing& glyphA() {
    static const Drawing glyph = {
        {18, "  ███████  "}, {19, "  █     █  "}, {20, "  █▄▄▄▄▄█  "},
        {21, "  █     █  "}, {22, "  █     █  "}, {23, " ███   ███ "},
    };
    return glyph;
}

std::vector<std::string> captureLines(const Drawing& drawing) {
    std::vector<std::string> lines(23, std::string(78, ' '));
    for (const auto& [row, text] : drawing) {
        // The conversion comes first because look-alike characters can take several bytes in the
        // source, while the replacement must cover one byte per column.
        std::string bytes = cp437FromGlyphs(text);
        lines[row - 1].replace(0, bytes.size(), bytes);
    }
    return lines;
}

std::vector<std::string> linesRead(const std::vector<std::string>& capture) {
    std::vector<std::string> lines;
    for (const std::string& line : capture) {
        std::size_t mark = line.find('\x1a');
        lines.push_back(line.substr(0, mark));
        if (mark != std::string::npos) break;
    }
    return lines;
}
