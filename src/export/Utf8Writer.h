#pragma once

#include "export/CellWriter.h"
#include "export/TextRows.h"

// Plain Unicode text: each cell's code page 437 character (the graphic glyphs
// of codes 1 to 31 and 127 included), trailing blanks cut, LF line ends.
class Utf8Writer : public CellWriter {
public:
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption&, std::string&) override {}

private:
    HeldBlanks held_;
};
