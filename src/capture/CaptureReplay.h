#pragma once

#include <string>

// The replay of a capture as the start-up lays it on the screen: each line is
// printed at the cursor with no line end, so the screen's fit rule starts a
// line that does not fit in the rest of a row on the next row, long lines
// wrap, and control codes act as they do when typed. After each line the
// position of the next character is kept in (savedRow, savedCol).
// Lines is any reader with atEnd() and readLine(); the file's end-of-file
// byte ends it.
template <class Screen, class Lines>
void replayCapture(Screen& screen, Lines& lines, std::string& line, int& savedRow, int& savedCol) {
    while (!lines.atEnd()) {
        line = lines.readLine();
        screen.printText(line, false);
        savedRow = screen.cursorRow();
        savedCol = screen.cursorCol();
    }
}
