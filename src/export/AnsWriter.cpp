#include "export/AnsWriter.h"

#include <algorithm>

#include "export/ColourRuns.h"
#include "export/Palette.h"
#include "export/Sauce.h"

namespace {
constexpr char endOfFile = 26;

// A bright background is the blink attribute with its base colour, which a
// viewer shows as the bright colour when the record asks for iCE colours.
void appendColours(std::string& out, const Cell& cell) {
    out += "\x1b[0;";
    if (cell.fg >= 8) out += "1;";
    if (cell.blink || cell.bg >= 8) out += "5;";
    out += std::to_string(30 + ansiColour(cell.fg));
    out += ';';
    out += std::to_string(40 + ansiColour(cell.bg));
    out += 'm';
}
}  // namespace

void AnsWriter::rows(const CellGrid& grid, std::string&) {
    width_ = std::max(width_, grid.width());
    blocks_.push_back(grid);
}

void AnsWriter::finish(const Caption& caption, std::string& out) {
    SauceFields fields;
    std::size_t start = out.size();
    for (const CellGrid& grid : blocks_) {
        for (int row = 1; row <= grid.rows(); ++row) {
            forEachColourRun(grid, row, [&](const Cell& colours, int from, int to) {
                appendColours(out, colours);
                blinks_ = blinks_ || colours.blink;
                brightBackground_ = brightBackground_ || colours.bg >= 8;
                for (int col = from; col <= to; ++col) out += static_cast<char>(shownCode(grid.at(row, col)));
            });
            out += grid.width() == width_ ? "\x1b[0m" : "\x1b[0m\r\n";
            ++fields.lines;
        }
    }
    fields.title = caption.title.empty() ? caption.text : caption.title;
    fields.author = caption.author;
    fields.group = caption.group;
    fields.date = date_;
    fields.fileSize = static_cast<std::uint32_t>(out.size() - start);
    fields.width = width_;
    fields.iceColours = brightBackground_ || !blinks_;
    out += endOfFile;
    out += Sauce::record(fields);
    blocks_.clear();
}

std::string AnsWriter::shortcomings() const {
    if (!blinks_ || !brightBackground_) return {};
    return "an ans file cannot both blink and show backgrounds 8-15: its blinking shows as a bright background";
}
