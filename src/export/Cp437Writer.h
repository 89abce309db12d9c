#pragma once

#include "export/CellWriter.h"
#include "export/TextRows.h"
#include "export/VisibleCodes.h"

// The raw code page 437 bytes, trailing blanks cut, CR LF line ends: what a
// viewer of the PC's own character set expects. A control code in a cell is
// written as its visible look-alike.
class Cp437Writer : public CellWriter {
public:
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption&, std::string&) override {}
    std::string shortcomings() const override { return substitution_.note(); }

private:
    VisibleCodes::Substitution substitution_;
    HeldBlanks held_;
};
