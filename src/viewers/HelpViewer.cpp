#include "viewers/HelpViewer.h"

#include <algorithm>
#include <string>

#include "console/Console.h"
#include "console/ErrorCode.h"
#include "console/screen/TextColour.h"

namespace {
constexpr std::size_t helpLineWidth = 74;

// A whole row of blanks in the colours in force, one blank at a time.
void blankRow(Console& con, int row) {
    con.locate(row, 1);
    for (int i = 0; i < 80; ++i) con.printText(" ");
}

// Two blank columns from `col` on rows top..bottom, in the colours in force:
// one edge of the frame.
void frameEdge(Console& con, int col, int top, int bottom) {
    for (int row = top; row <= bottom; ++row) {
        con.locate(row, col);
        con.printText("  ");
    }
}

void drawFrame(Console& con) {
    // F6 at a prompt of the read-file command finds the screen at 40 columns;
    // F6 taken while another command leaves a help viewer finds its text area.
    con.setWidth(80);
    con.setPrintArea(1, 24);
    con.setColor(15, 2);
    con.setCursor(0);
    con.clearScreen();
    con.setColor(4, 4);
    blankRow(con, 25);
    con.setColor(14, 4);
    con.locate(25, 1);
    con.printText("    ESC key to exit, any other key to scroll...");
    con.tone(300, 1);
    blankRow(con, 1);
    con.locate(1, 35);
    con.setColor(14, 0);
    con.printText(" [HELP] ");
    con.setColor(4, 4);
    frameEdge(con, 1, 1, 24);
    frameEdge(con, 79, 1, 24);
}

// The line end on row 24 scrolls the frame columns with the text; put them back.
void restoreFrameRow(Console& con) {
    con.setColor(4, 4);
    frameEdge(con, 1, 24, 24);
    frameEdge(con, 79, 24, 24);
    con.setColor(15, 2);
}

const std::string helpFile = "$$$.$$$";

// The help text of the current directory, which a user may write, else the
// installed copy's. A help text that cannot be opened ends the viewer.
void openHelpText(Console& con) {
    try {
        con.openInput(helpFile, 3);
    } catch (const ServiceError& error) {
        if (error.code != ErrorCode::fileNotFound || !con.openDataInput(helpFile, 3)) throw;
    }
}

void leave(Console& con) {
    con.closeAll();
    con.setPrintArea(1, 24);
}
}  // namespace

void helpViewer(Console& con) {
    drawFrame(con);
    con.setColor(15, 2);
    int helpRow = 2;
    con.setPrintArea(2, 24);
    int pageCount = 1;
    std::string helpLine;
    openHelpText(con);
    while (!con.fileAtEnd(3)) {
        helpLine = con.fileReadLine(3);
        ++pageCount;
        helpLine.resize(std::min(helpLine.size(), helpLineWidth));
        con.locate(helpRow, 4);
        con.printLine(helpLine);
        helpRow = con.cursorRow();
        if (helpRow == 24) restoreFrameRow(con);
        if (pageCount == 23) {
            pageCount = 2;
            helpLine = std::string(1, con.waitKey());
            if (helpLine == "\x1b") return leave(con);
        }
    }
    con.setColor(TextColour::blinkingLightRed);
    con.tone(300, 1);
    con.locate(helpRow, 4);
    con.printText("===> End of file <===");
    con.setColor(TextColour::drawingForeground, TextColour::drawingBackground, 0);
    con.waitKey();
    leave(con);
}
