#pragma once

#include "export/CellWriter.h"

// The raw code page 437 bytes, trailing blanks cut, CR LF line ends: what a
// viewer of the PC's own character set expects.
class Cp437Writer : public CellWriter {
public:
    void rows(const CellGrid& grid, std::string& out) override;
    void finish(const Caption&, std::string&) override {}
};
