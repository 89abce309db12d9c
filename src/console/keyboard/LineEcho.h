#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TextScreen;

// Shows the line being edited on the screen from the position where it
// started, wrapping and scrolling as output does. It keeps the screen row of
// every row the line has reached, so a redraw rewrites cells in place and only
// a line that grows into a new row moves the screen.
class LineEcho {
public:
    // The line starts at the cursor (a pending line end is made first).
    explicit LineEcho(TextScreen& screen);

    // Redraws the line (blanking characters left over from a longer one) and
    // puts the cursor at the edit position.
    void show(const std::string& text, std::size_t position);
    // Puts the cursor after the line's last character, as writing it would.
    void finish(const std::string& text);

private:
    std::size_t rowOf(std::size_t offset) const;
    int columnOf(std::size_t offset) const;
    void reach(std::size_t offset);
    void addRow();
    void place(std::size_t offset);

    TextScreen& screen_;
    int width_;
    int startCol_;
    std::vector<int> rows_;  // screen row of each row of the line; 0 once scrolled away
    std::size_t shown_ = 0;
};
