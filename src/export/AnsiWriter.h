#pragma once

#include "console/screen/PcPalette.h"
#include "export/CellWriter.h"

// Unicode text with colours for a terminal: an SGR sequence before each run
// of one colour, each line ended by a reset and LF. In the terminal's own
// 16 colours bright foregrounds are 90-97 and bright backgrounds 100-107;
// in the PC's, each colour is the nearest of the 256 colours or its 24-bit
// value. With the terminal's background, no background colour is sent.
class AnsiWriter : public CellWriter {
public:
    explicit AnsiWriter(bool terminalBackground, PcColours palette = PcColours::terminal)
        : terminalBackground_(terminalBackground), palette_(palette) {}
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption&, std::string&) override {}

private:
    bool terminalBackground_;
    PcColours palette_;
};
