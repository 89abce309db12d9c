#include <algorithm>
#include <array>

#include "console/Console.h"
#include "editor/PenLoan.h"
#include "editor/Program.h"
#include "font/Glyph.h"

namespace {
// Line, box and shade characters: they never cast a shadow and cancel a pending one.
constexpr std::array<int, 11> shadowStoppers = {186, 187, 188, 200, 201, 205, 176, 221, 220, 47, 92};
constexpr int lightShade = 176;

bool stopsShadow(int code) {
    return std::find(shadowStoppers.begin(), shadowStoppers.end(), code) != shadowStoppers.end();
}
}  // namespace

// F9: scans the drawing area in reading order and puts a light shade into the
// first blank after every run of solid characters, rewriting every visited
// cell in the colours in force.
void Program::shadowTool() {
    PenLoan pen{st};
    st.penRow = 1;
    st.penCol = 1;
    con.tone(900, 1);
    st.shadowPending = 0;
    for (st.loopIndex = 1;; ++st.loopIndex) {
        if (st.penRow == 24 && st.penCol == 79) break;
        st.workValue = con.charAt(st.penRow, st.penCol);
        if (st.shadowPending == 0 && st.workValue != 32) st.shadowPending = 1;
        con.locate(st.penRow, st.penCol);
        con.printText(std::string(1, static_cast<char>(st.workValue)));
        if (stopsShadow(st.workValue)) st.shadowPending = 0;
        if (st.shadowPending == 1 && st.workValue == 32) {
            con.locate(st.penRow, st.penCol);
            con.printText(std::string(1, static_cast<char>(lightShade)));
            st.shadowPending = 0;
        }
        ++st.penCol;
        if (st.penCol == 80) {
            st.penCol = 1;
            ++st.penRow;
        }
    }
    con.tone(300, 1);
    con.closeAll();
    pen.kept = true;
    st.penRow = bandTopRow;
    st.penCol = 1;
    con.locate(st.savedRow, st.savedCol);
    throw ResumeAt{FixedPoint::keyStep};
}
