#include "export/SvgWriter.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "console/screen/Cp437.h"
#include "console/screen/PcPalette.h"
#include "export/CellShapes.h"
#include "export/ColourRuns.h"

namespace {
constexpr int cellWidth = CellShapes::width;
constexpr int cellHeight = CellShapes::height;
// Where the text's baseline lies in a cell, and its size: a monospace font
// of this size fits its letters in the cell, and each run of text is
// stretched to exactly its cells' width.
constexpr int baseline = 12;
constexpr int fontSize = 14;
constexpr char fontFamily[] = "DejaVu Sans Mono, Cascadia Mono, Consolas, monospace";

std::string fill(int colour) {
    const Rgb& c = pcPalette[static_cast<std::size_t>(colour & 15)];
    char text[24];
    std::snprintf(text, sizeof text, " fill=\"#%02x%02x%02x\"", c.r, c.g, c.b);
    return text;
}

std::string rect(int x, int y, int width, int height) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
}

// A shape's pixels as rectangles: the runs of each pixel row, a run joined
// with the same run of the rows below it.
std::string shapeRects(std::uint8_t code) {
    std::string rects;
    std::vector<bool> taken(cellWidth * cellHeight, false);
    auto on = [&](int x, int y) {
        return CellShapes::pixel(code, x, y) && !taken[y * cellWidth + x];
    };
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
            if (!on(x, y)) continue;
            int end = x;
            while (end + 1 < cellWidth && on(end + 1, y)) ++end;
            int bottom = y;
            auto sameRun = [&](int row) {
                for (int i = x; i <= end; ++i) {
                    if (!on(i, row)) return false;
                }
                return (x == 0 || !CellShapes::pixel(code, x - 1, row)) &&
                       (end + 1 == cellWidth || !CellShapes::pixel(code, end + 1, row));
            };
            while (bottom + 1 < cellHeight && sameRun(bottom + 1)) ++bottom;
            for (int row = y; row <= bottom; ++row) {
                for (int i = x; i <= end; ++i) taken[row * cellWidth + i] = true;
            }
            rects += rect(x, y, end - x + 1, bottom - y + 1) + "/>";
            x = end;
        }
    }
    return rects;
}

std::string shapeId(std::uint8_t code) {
    return "c" + std::to_string(code);
}

// The row's background where it is not the picture's own colour (`base`, one
// rectangle under the whole picture, so that no seam shows between rows at
// any zoom): a rectangle for each run of another background colour; the
// last run reaches the picture's right edge.
void appendBackground(const PictureRow& row, int columns, int top, int base, std::string& out) {
    int from = 1;
    for (int col = 1; col <= std::max(row.width, 1); ++col) {
        int bg = row.width == 0 ? row.blank.bg : row.at(col).bg;
        bool last = col >= row.width;
        if (!last && row.at(col + 1).bg == bg) continue;
        int end = last ? columns : col;
        if (bg != base) {
            out += rect((from - 1) * cellWidth, top, (end - from + 1) * cellWidth, cellHeight) +
                   fill(bg) + "/>\n";
        }
        from = col + 1;
    }
}

bool isText(std::uint8_t code) {
    return code != 32 && !CellShapes::isShape(code);
}

// The blocks that fill a band across the whole cell (full, lower and upper
// half): a run of them in one colour is one rectangle.
struct Band {
    int top, height;
};
std::optional<Band> bandOf(std::uint8_t code) {
    switch (code) {
        case 219:
            return Band{0, cellHeight};
        case 220:
            return Band{cellHeight / 2, cellHeight / 2};
        case 223:
            return Band{0, cellHeight / 2};
        default:
            return std::nullopt;
    }
}

// The last column of the run that starts at `col`: cells of the same kind.
template <class Same>
int runEnd(const PictureRow& row, int col, Same same) {
    int last = col;
    while (last < row.width && same(row.at(last + 1))) ++last;
    return last;
}

// The shapes placed at single cells, which the picture defines once each.
std::set<std::uint8_t> placedShapes(const PictureCells& cells) {
    std::set<std::uint8_t> shapes;
    for (int index = 0; index < cells.rows(); ++index) {
        PictureRow row = cells.row(index);
        for (int col = 1; col <= row.width; ++col) {
            std::uint8_t code = shownCode(row.at(col));
            if (CellShapes::isShape(code) && !bandOf(code)) shapes.insert(code);
        }
    }
    return shapes;
}

// The row's characters: a rectangle for each run of one band block in one
// colour, a defined shape placed at each other block's cell, and a text for
// each run of other characters of one colour.
void appendCells(const PictureRow& row, int top, std::string& out) {
    for (int col = 1; col <= row.width; ++col) {
        const Cell& cell = row.at(col);
        std::uint8_t code = shownCode(cell);
        int x = (col - 1) * cellWidth;
        if (std::optional<Band> band = bandOf(code)) {
            int last = runEnd(row, col, [&](const Cell& next) {
                return shownCode(next) == code && next.fg == cell.fg;
            });
            out += rect(x, top + band->top, (last - col + 1) * cellWidth, band->height) +
                   fill(cell.fg) + "/>\n";
            col = last;
        } else if (CellShapes::isShape(code)) {
            out += "<use xlink:href=\"#" + shapeId(code) + "\" x=\"" + std::to_string(x) +
                   "\" y=\"" + std::to_string(top) + "\"" + fill(cell.fg) + "/>\n";
        } else if (isText(code)) {
            int last = runEnd(row, col, [&](const Cell& next) {
                return isText(shownCode(next)) && next.fg == cell.fg;
            });
            std::string text;
            for (int i = col; i <= last; ++i) {
                Cp437::appendUtf8(text, Cp437::toUnicode(shownCode(row.at(i))));
            }
            out += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(top + baseline) +
                   "\" textLength=\"" + std::to_string((last - col + 1) * cellWidth) +
                   "\" lengthAdjust=\"spacingAndGlyphs\"" + fill(cell.fg) + ">" + escapeXml(text) +
                   "</text>\n";
            col = last;
        }
    }
}
}  // namespace

std::string escapeXml(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        Cp437::Utf8Character character = Cp437::utf8At(text);
        std::size_t used = std::max<std::size_t>(character.used, 1);
        char32_t ch = character.ch.value_or(0xFFFD);
        text.remove_prefix(std::min(used, text.size()));
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                if (ch < 32 && ch != '\t' && ch != '\n') break;
                if (ch == 0x7F || ch == 0xFFFE || ch == 0xFFFF) break;
                Cp437::appendUtf8(out, ch);
        }
    }
    return out;
}

void SvgWriter::rows(const CellGrid& grid, std::string&) {
    cells_.add(grid);
}

void SvgWriter::finish(const Caption& caption, std::string& out) {
    int columns = cells_.widest();
    int rows = cells_.rows();
    std::string width = std::to_string(columns * cellWidth);
    std::string height = std::to_string(std::max(rows, 1) * cellHeight);
    std::string title = escapeXml(caption.title.empty() ? caption.text : caption.title);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
        "\" shape-rendering=\"crispEdges\" role=\"img\" aria-labelledby=\"title desc\">\n";
    out += "<title id=\"title\">" + title + "</title>\n<desc id=\"desc\">" +
           escapeXml(caption.text) + "</desc>\n<defs>\n";
    for (std::uint8_t code : placedShapes(cells_)) {
        out += "<g id=\"" + shapeId(code) + "\">" + shapeRects(code) + "</g>\n";
    }
    out += "</defs>\n";
    if (!terminalBackground_) {
        int base = rows == 0 ? 0 : cells_.row(0).blank.bg;
        out += "<g class=\"background\">\n" +
               rect(0, 0, columns * cellWidth, std::max(rows, 1) * cellHeight) + fill(base) +
               "/>\n";
        forEachRow([&](const PictureRow& row, int top) {
            appendBackground(row, columns, top, base, out);
            drain();
        });
        out += "</g>\n";
    }
    out += "<g class=\"cells\" font-family=\"" + std::string(fontFamily) + "\" font-size=\"" +
           std::to_string(fontSize) + "\">\n";
    forEachRow([&](const PictureRow& row, int top) {
        appendCells(row, top, out);
        drain();
    });
    out += "</g>\n</svg>\n";
    cells_.clear();
}
