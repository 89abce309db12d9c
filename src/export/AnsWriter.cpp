#include "export/AnsWriter.h"

#include <algorithm>

#include "export/ColourRuns.h"
#include "export/Palette.h"
#include "export/Sauce.h"

namespace {
constexpr char endOfFile = 26;

void appendColours(std::string& out, const Cell& cell) {
    out += "\x1b[0;";
    if (cell.fg >= 8) out += "1;";
    if (cell.blink) out += "5;";
    out += std::to_string(30 + ansiColour(cell.fg));
    out += ';';
    out += std::to_string(40 + ansiColour(cell.bg));
    out += 'm';
}
}  // namespace

void AnsWriter::rows(const CellGrid& grid, std::string& out) {
    std::size_t start = out.size();
    for (int row = 1; row <= grid.rows(); ++row) {
        forEachColourRun(grid, row, [&](const Cell& colours, int from, int to) {
            appendColours(out, colours);
            blinks_ = blinks_ || colours.blink;
            for (int col = from; col <= to; ++col) out += static_cast<char>(shownCode(grid.at(row, col)));
        });
        out += "\x1b[0m\r\n";
    }
    size_ += static_cast<std::uint32_t>(out.size() - start);
    width_ = std::max(width_, grid.width());
    lines_ += grid.rows();
}

void AnsWriter::finish(const Caption& caption, std::string& out) {
    SauceFields fields;
    fields.title = caption.title.empty() ? caption.text : caption.title;
    fields.author = caption.author;
    fields.group = caption.group;
    fields.date = date_;
    fields.fileSize = size_;
    fields.width = width_;
    fields.lines = lines_;
    fields.iceColours = !blinks_;
    out += endOfFile;
    out += Sauce::record(fields);
}
