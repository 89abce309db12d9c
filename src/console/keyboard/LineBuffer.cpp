/*
 * Edits one line by moving position_ through text_ and keeps it between 0 and the length.
 * Characters are added only through type, also for tab and for a right move at the end, so the
 * length limit is tested in one place.
 */
#include "console/keyboard/LineBuffer.h"

namespace {
// Words are runs of letters A to Z, a to z and digits.
bool inWord(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
}  // namespace

bool LineBuffer::type(char c) {
    // Overwriting inside the line does not lengthen it, so it still works when the line is full.
    bool grows = insert_ || position_ == text_.size();
    if (grows && text_.size() >= maxLength) return false;
    if (insert_) {
        text_.insert(position_, 1, c);
    } else if (position_ < text_.size()) {
        text_[position_] = c;
    } else {
        text_ += c;
    }
    ++position_;
    return true;
}

bool LineBuffer::tab() {
    // From position 5 this types three spaces, from 8 it types eight; in overwrite mode they
    // replace characters.
    do {
        if (!type(' ')) return false;
    } while (position_ % 8 != 0);
    return true;
}

void LineBuffer::backspace() {
    // With nothing to the left, the character at the edit position goes instead.
    if (position_ == 0) {
        erase();
        return;
    }
    --position_;
    text_.erase(position_, 1);
}

void LineBuffer::erase() {
    if (position_ < text_.size()) text_.erase(position_, 1);
}

void LineBuffer::left() {
    if (position_ > 0) --position_;
}

bool LineBuffer::right() {
    if (position_ < text_.size()) {
        ++position_;
        return true;
    }
    return type(' ');
}

// In "ab cd" from position 3, the first loop skips the space and the second stops at 0.
void LineBuffer::wordLeft() {
    while (position_ > 0 && !inWord(text_[position_ - 1])) --position_;
    while (position_ > 0 && inWord(text_[position_ - 1])) --position_;
}

void LineBuffer::wordRight() {
    while (position_ < text_.size() && inWord(text_[position_])) ++position_;
    while (position_ < text_.size() && !inWord(text_[position_])) ++position_;
}

void LineBuffer::clear() {
    text_.clear();
    position_ = 0;
}
