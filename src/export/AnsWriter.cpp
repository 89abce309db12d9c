/*
 * Writes cells as code page 437 bytes with escape sequences and gathers on the way what the
 * closing record states: line count, widest row, byte count, and whether blinking or bright
 * backgrounds occurred. These totals live in members across calls, so finish must come after the
 * last call of rows, and shortcomings is complete only then.
 */
#include "export/AnsWriter.h"

#include <algorithm>
#include <limits>

#include "console/screen/PcPalette.h"
#include "export/ColourRuns.h"
#include "export/Sauce.h"

namespace {
constexpr char endOfFile = 26;
constexpr int screenWidth = 80;

// A bright background is the blink attribute with its base colour, which a
// viewer shows as the bright colour when the record asks for iCE colours.
void appendColours(std::string& out, const Cell& cell) {
    // The leading 0 clears bold and blink left by the run before, since the codes below only turn
    // them on.
    out += "\x1b[0;";
    if (cell.fg >= 8) out += "1;";
    if (cell.blink || cell.bg >= 8) out += "5;";
    out += std::to_string(30 + PcPalette::ansiColour(cell.fg));
    out += ';';
    out += std::to_string(40 + PcPalette::ansiColour(cell.bg));
    out += 'm';
}
}  // namespace

void AnsWriter::rows(const CellGrid& grid, std::string& out) {
    std::size_t start = out.size();
    for (int row = 1; row <= grid.rows(); ++row) {
        forEachColourRun(grid, row, [&](const Cell& colours, int from, int to) {
            appendColours(out, colours);
            blinks_ = blinks_ || colours.blink;
            brightBackground_ = brightBackground_ || colours.bg >= 8;
            for (int col = from; col <= to; ++col) out += substitution_.byteFor(shownCode(grid.at(row, col)));
        });
        rowWidth_ += grid.width();
        if (grid.continues()) continue;
        // Pieces add up: with width_ 100, pieces of 60 and 40 columns reach 100 at the second, and
        // the row gets a reset but no CR LF.
        bool full = rowWidth_ == width_;
        out += full ? "\x1b[0m" : "\x1b[0m\r\n";
        unended_ = unended_ || full;
        widest_ = std::max(widest_, rowWidth_);
        rowWidth_ = 0;
        ++lines_;
    }
    size_ += out.size() - start;
}

int AnsWriter::pictureWidth() const {
    if (unended_) return width_;
    // A widest row of 79 gives 80, one of 80 gives 81: the spare column keeps a viewer from
    // wrapping before the CR LF.
    if (widest_ < screenWidth) return screenWidth;
    // The record holds at most 65535 columns.
    return static_cast<int>(std::min<long long>(widest_ + 1, 0xFFFF));
}

void AnsWriter::finish(const Caption& caption, std::string& out) {
    SauceFields fields;
    fields.title = caption.title.empty() ? caption.text : caption.title;
    fields.author = caption.author;
    fields.group = caption.group;
    fields.date = date_;
    // Leaves out the end-of-file byte and the record, and stops at 4294967295 instead of wrapping
    // round.
    fields.fileSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(size_, std::numeric_limits<std::uint32_t>::max()));
    fields.width = pictureWidth();
    fields.lines = lines_;
    fields.iceColours = brightBackground_ || !blinks_;
    out += endOfFile;
    out += Sauce::record(fields);
}

std::string AnsWriter::shortcomings() const {
    std::string note = substitution_.note();
    if (blinks_ && brightBackground_) {
        note += std::string(note.empty() ? "" : "; ") +
                "an ans file cannot both blink and show backgrounds 8-15: its blinking shows as a bright background";
    }
    return note;
}
