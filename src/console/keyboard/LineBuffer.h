#pragma once

#include <cstddef>
#include <string>

// The line being edited: its text (at most maxLength characters), the edit
// position (0 to the length) and the insert mode. Overwrite is the default.
class LineBuffer {
public:
    static constexpr std::size_t maxLength = 255;

    const std::string& text() const { return text_; }
    std::size_t position() const { return position_; }
    bool insertMode() const { return insert_; }

    // Places c at the edit position and advances. False (and nothing changes)
    // when that would make the line longer than maxLength.
    bool type(char c);
    // Spaces up to the next position that is a multiple of 8, at least one.
    // False when the line filled up on the way.
    bool tab();
    void backspace();
    void erase();
    void left();
    // One right; at the end of the line it types a space (false when full).
    bool right();
    void home() { position_ = 0; }
    void end() { position_ = text_.size(); }
    void wordLeft();
    void wordRight();
    void clear();
    void eraseToEnd() { text_.erase(position_); }
    void toggleInsert() { insert_ = !insert_; }
    void insertOff() { insert_ = false; }

private:
    std::string text_;
    std::size_t position_ = 0;
    bool insert_ = false;
};
