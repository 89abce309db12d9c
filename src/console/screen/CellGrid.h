#pragma once

#include <vector>

#include "console/screen/TextScreen.h"

// A grid of cells of any width that no terminal shows: the command line lays
// banners out on it and the output formats write it. Rows and columns count
// from 1, as on the screen.
class CellGrid {
public:
    CellGrid(int rows, int width, Cell blank);

    // Rows top to bottom of a screen, at its full width.
    static CellGrid fromScreen(const TextScreen& screen, int top, int bottom);

    int rows() const { return rows_; }
    int width() const { return width_; }
    Cell blank() const { return blank_; }
    Cell& at(int row, int col) { return cells_[index(row, col)]; }
    const Cell& at(int row, int col) const { return cells_[index(row, col)]; }

    // Makes the grid at least this wide; the new cells are blanks.
    void widen(int width);
    // Cuts the grid to this width (no wider than it is).
    void cut(int width);
    // The last column holding anything but a blank (code 32 or 0), 0 when none.
    int usedWidth() const;

    // A piece of one row too wide to be held at once: its row goes on in the
    // next grid, which a writer takes as more of the same row.
    bool continues() const { return continues_; }
    void setContinues(bool continues) { continues_ = continues; }

private:
    std::size_t index(int row, int col) const {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(col - 1);
    }

    int rows_;
    int width_;
    Cell blank_;
    bool continues_ = false;
    std::vector<Cell> cells_;
};

// The widest piece a row too wide to hold is handed on in.
inline constexpr int widestPiece = 4096;

inline bool isBlankCode(int code) {
    return code == 32 || code == 0;
}
