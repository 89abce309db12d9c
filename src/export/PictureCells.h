#pragma once

#include <string>
#include <vector>

#include "console/screen/CellGrid.h"

// One row of a picture's kept cells, columns from 1.
struct PictureRow {
    const Cell* cells;
    int width;
    Cell blank;

    const Cell& at(int col) const { return cells[col - 1]; }
};

// The cells of a picture whose size must be known before its first byte: the
// rows as they come (a row in pieces joined up), 4 bytes a cell. A picture
// wider or taller than maxSide pixels (8x16 a cell) or larger than maxCells
// cells fails as soon as its rows pass the limit, before anything is drawn.
class PictureCells {
public:
    static constexpr long long maxSide = 1000000;
    static constexpr long long maxCells = 4LL * 1024 * 1024;

    // What the message of a picture too big calls it ("a PNG picture").
    explicit PictureCells(std::string picture) : picture_(std::move(picture)) {}

    // Keeps the grid's rows; throws CliFailure past the limit.
    void add(const CellGrid& grid);
    int rows() const { return static_cast<int>(rows_.size()); }
    // The widest row, at least 1 column.
    int widest() const { return static_cast<int>(widest_); }
    PictureRow row(int index) const;  // from 0
    void clear();

private:
    struct Kept {
        std::size_t start;  // in cells_
        std::size_t width;
        Cell blank;
    };
    void checkSize(std::size_t widest, std::size_t rows) const;

    std::string picture_;
    std::vector<Cell> cells_;
    std::vector<Kept> rows_;
    std::size_t widest_ = 1;
    bool continuing_ = false;  // the last row goes on in the next grid
};
