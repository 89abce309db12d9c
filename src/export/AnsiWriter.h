#pragma once

#include "export/CellWriter.h"

// Unicode text with colours for a terminal: an SGR sequence before each run
// of one colour (bright foregrounds as 90-97, bright backgrounds as 100-107),
// each line ended by a reset and LF. With the terminal's background, no
// background colour is sent.
class AnsiWriter : public CellWriter {
public:
    explicit AnsiWriter(bool terminalBackground) : terminalBackground_(terminalBackground) {}
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption&, std::string&) override {}

private:
    bool terminalBackground_;
};
