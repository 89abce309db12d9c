// Switching the pen: attributes and colours, only what differs.
#include "platform/terminal/TerminalWriter.h"

// The terminal's own colour string is filled in only for nearest256 on a terminal with at least
// 256 colours; otherwise the escape sequence is built directly, without the terminal's strings.
std::string TerminalWriter::pcColourSequence(const TerminalStrings& strings, PcColours colours,
                                             bool foreground, int pc) {
    const std::string& ansi = foreground ? strings.foreground : strings.background;
    if (colours == PcColours::nearest256 && strings.colours >= 256 && !ansi.empty()) {
        return filled(ansi, PcPalette::nearest256(pc));
    }
    return "\x1b[" + PcPalette::sgrParameters(colours, foreground, pc) + "m";
}

// Fills the table once for both grounds, so that colour() can hand out views of it; in terminal
// mode colour() never reads it.
void TerminalWriter::makePcColours() {
    if (colours_ == PcColours::terminal) return;
    for (int foreground = 0; foreground < 2; ++foreground) {
        for (int pc = 0; pc < 16; ++pc) {
            pcColours_[foreground][pc] = pcColourSequence(strings_, colours_, foreground == 1, pc);
        }
    }
}

std::string_view TerminalWriter::colour(FilledStrings& kept, bool foreground, int n) {
    // Terminal colour numbers swap the PC's red and blue bits both ways.
    if (colours_ != PcColours::terminal) return pcColours_[foreground ? 1 : 0][terminalColour(n)];
    const std::string& ansi = foreground ? strings_.foreground : strings_.background;
    if (!ansi.empty()) return kept.at(n, ansi, n);
    // The older strings count the colours as the PC does, blue as 1 and red as 4.
    const std::string& legacy = foreground ? strings_.legacyForeground : strings_.legacyBackground;
    // Kept under n but filled with the swapped number: for n = 1, red, the string is given 4.
    return kept.at(n, legacy, terminalColour(n));
}

void TerminalWriter::resetColours() {
    if (!strings_.originalColours.empty()) {
        out_ += strings_.originalColours;
        pen_.fg = pen_.bg = -1;
        return;
    }
    // Plain also ends bold, blink and reverse, so those that were on are sent again; the colours
    // stay reset.
    Pen keep = pen_;
    out_ += strings_.plain;
    pen_ = Pen{};
    if (keep.bold) out_ += strings_.bold;
    if (keep.blink) out_ += strings_.blink;
    if (keep.reverse) out_ += strings_.reverse;
    pen_.bold = keep.bold;
    pen_.blink = keep.blink;
    pen_.reverse = keep.reverse;
}

// Sets the pen for a cell, switching only what differs.
void TerminalWriter::penTo(const TerminalCell& cell) {
    if (penKnown_ && inPen(cell)) return;
    // An attribute is ended only through plain, which ends the others too: going from bold and
    // blinking to blinking sends plain, then blink.
    bool turnOff = !penKnown_ || (pen_.reverse && !cell.reverse) || (pen_.bold && !cell.bold) ||
                   (pen_.blink && !cell.blink);
    if (turnOff) {
        out_ += strings_.plain;
        pen_ = Pen{};
        penKnown_ = true;
    }
    if (cell.reverse && !pen_.reverse) out_ += strings_.reverse;
    pen_.reverse = cell.reverse;
    if (cell.bold && !pen_.bold) out_ += strings_.bold;
    if (cell.blink && !pen_.blink) out_ += strings_.blink;
    // Recorded before resetColours(), which restores the attributes from pen_ and would otherwise
    // lose those just sent.
    pen_.bold = cell.bold;
    pen_.blink = cell.blink;
    // A reset drops both colours, so it comes before either is set: from fg 2, bg 4 to fg -1, bg
    // 4, it leaves bg at -1 and the background is sent again.
    if ((cell.fg != pen_.fg && cell.fg < 0) || (cell.bg != pen_.bg && cell.bg < 0)) resetColours();
    if (cell.fg != pen_.fg) out_ += colour(foregrounds_, true, cell.fg);
    if (cell.bg != pen_.bg) out_ += colour(backgrounds_, false, cell.bg);
    pen_.fg = cell.fg;
    pen_.bg = cell.bg;
}
