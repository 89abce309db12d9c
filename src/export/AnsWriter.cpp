/*
 * Collects blocks of cells and turns them into ANSI art in one go. Each call to rows stores a copy
 * of the block and raises the running width; finish then walks the stored blocks, writes their
 * bytes and appends the record that describes them. Nothing reaches the output before finish.
 */
#include "export/AnsWriter.h"

#include <algorithm>

#include "export/ColourRuns.h"
#include "export/Palette.h"
#include "export/Sauce.h"

namespace {
constexpr char endOfFile = 26;

// The leading 0 resets bold and blink from the run before, since this code only ever switches them
// on.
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

void AnsWriter::rows(const CellGrid& grid, std::string&) {
    width_ = std::max(width_, grid.width());
    blocks_.push_back(grid);
}

void AnsWriter::finish(const Caption& caption, std::string& out) {
    SauceFields fields;
    bool blinks = false;
    // The output may already hold bytes; the record's size counts from here.
    std::size_t start = out.size();
    for (const CellGrid& grid : blocks_) {
        for (int row = 1; row <= grid.rows(); ++row) {
            forEachColourRun(grid, row, [&](const Cell& colours, int from, int to) {
                appendColours(out, colours);
                blinks = blinks || colours.blink;
                for (int col = from; col <= to; ++col) out += static_cast<char>(shownCode(grid.at(row, col)));
            });
            // With blocks 80 and 100 columns wide the picture is 100 wide, so rows of the first
            // get CR LF and rows of the second only the reset.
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
    fields.iceColours = !blinks;
    out += endOfFile;
    out += Sauce::record(fields);
    blocks_.clear();
}
