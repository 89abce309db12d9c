#include "effects/CurtainTransition.h"

#include "console/Console.h"
#include "console/screen/TextColour.h"

namespace {

constexpr int lastRow = 25;
constexpr int meetingCol = 40;

// Closes the files and switches the traps off until a read finds the keyboard
// empty, so nothing typed before the wipe reaches the code after it.
void drain(Console& con) {
    std::string key;
    do {
        con.closeAll();
        for (int n = 1; n <= 10; ++n) con.trapOff(n);
        key = con.inkey();
    } while (!key.empty());
}

void blankColumn(Console& con, int col) {
    for (int row = 1; row <= lastRow; ++row) {
        con.locate(row, col);
        con.printText(" ");
    }
}

}  // namespace

void curtainTransition(Console& con, int& curtainMode) {
    drain(con);
    int rightCol = 81;
    int leftCol = 0;
    con.setColor(0, 9, 0);
    // Each tick tone waits for the one before, which paces the wipe.
    while (--rightCol != meetingCol) {
        con.tone(50, 1);
        blankColumn(con, rightCol);
        ++leftCol;
        blankColumn(con, leftCol);
    }
    con.tone(900, 1);
    con.setColor(TextColour::drawingForeground, TextColour::drawingBackground, 0);
    curtainMode = 0;
}
