/*
 * Checks which of three colour palettes is chosen for a terminal, which SGR numbers each PC colour
 * becomes in it, and that the writer sends those numbers. The first two tests call the choice and
 * the conversion directly, with no terminal description. The last reads a real description, draws
 * one glyph on a screen and searches the bytes sent before that glyph.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/screen/PcPalette.h"
#include "console/screen/TextScreen.h"
#include "platform/terminal/TerminalPalette.h"
#include "platform/terminal/TerminalStrings.h"
#include "platform/terminal/TerminalWriter.h"

TEST(TerminalPalette, ThePcColoursWhereTheTerminalCanShowThemUnlessTheUserSaysNot) {
    struct Case {
        const char* choice;
        const char* colourTerm;
        int colours;
        bool direct;
        PcColours chosen;
        bool xtermItself = false;
    };
    // A choice of "terminal" overrules every sign of more colours, while "pc" gives at least the
    // 256-colour match even on 8 colours. Any other word counts as no choice, so the number of
    // colours, the direct flag and colourTerm decide.
    const Case cases[] = {
        {"", "", 256, false, PcColours::nearest256},
        {"", "", 16777216, false, PcColours::exact},  // xterm-direct
        {"", "", 256, true, PcColours::exact},        // RGB or Tc
        {"", "truecolor", 8, false, PcColours::exact},
        {"", "24bit", 256, false, PcColours::exact},
        {"", "", 16, false, PcColours::terminal},
        {"", "", 8, false, PcColours::terminal},
        {"", "yes", 8, false, PcColours::terminal},
        {"terminal", "truecolor", 256, true, PcColours::terminal},
        {"pc", "", 8, false, PcColours::nearest256},
        {"pc", "truecolor", 8, false, PcColours::exact},
        {"other", "", 8, false, PcColours::terminal},
        {"other", "", 256, false, PcColours::nearest256},
        {"", "", 8, false, PcColours::nearest256, true},  // xterm's own TERM=xterm
        {"terminal", "", 8, false, PcColours::terminal, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choosePcColours(c.choice, c.colourTerm, c.colours, c.direct, c.xtermItself),
                  c.chosen)
            << c.choice << " " << c.colourTerm << " " << c.colours << " " << c.direct;
    }
}

TEST(TerminalPalette, TheNearestOfThe256ColoursAndTheExactValues) {
    // Brown is 170,85,0: the nearest cube levels are 175, 95 and 0, steps 3, 1 and 0, so 16 + 36*3
    // + 6*1 + 0 = 130. The two greys fall on the grey ramp instead, at 248 and 240.
    const int nearest[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(PcPalette::nearest256(pc), nearest[pc]) << pc;
    // The flag picks the foreground (38) or the background (48).
    EXPECT_EQ(PcPalette::sgrParameters(PcColours::nearest256, true, 6), "38;5;130");
    EXPECT_EQ(PcPalette::sgrParameters(PcColours::exact, false, 6), "48;2;170;85;0");
    EXPECT_EQ(PcPalette::sgrParameters(PcColours::exact, true, 15), "38;2;255;255;255");
}

// The title's yellow on brown, as each palette sends it.
TEST(TerminalPalette, TheWriterSendsThePenInThePalette) {
    struct Case {
        const char* term;
        PcColours colours;
        std::string pen;
    };
    const Case cases[] = {
        {"xterm-256color", PcColours::terminal, "\x1b[93m\x1b[43m"},
        {"xterm-256color", PcColours::nearest256, "\x1b[38;5;227m\x1b[48;5;130m"},
        {"xterm-256color", PcColours::exact, "\x1b[38;2;255;255;85m\x1b[48;2;170;85;0m"},
        // Asked for on a terminal whose description has 8 colours: no bold for the bright half.
        {"xterm", PcColours::nearest256, "\x1b[38;5;227m\x1b[48;5;130m"},
        {"vt100", PcColours::exact, ""},  // no colours at all: bold for the bright half
    };
    for (const auto& c : cases) {
        TerminalStrings strings;
        ASSERT_TRUE(TerminalStrings::readType(c.term, strings));
        // The depth comes from the description alone, so "xterm" pairs depth eight with a
        // 256-colour palette.
        ColourDepth depth = strings.colours >= 16  ? ColourDepth::sixteen
                            : strings.colours >= 8 ? ColourDepth::eight
                                                   : ColourDepth::mono;
        // A new writer for each case has no pen kept from an earlier frame, so the colours must go
        // out in full.
        TerminalWriter writer(strings, depth, c.colours);
        TextScreen screen;
        screen.setColor(14, 6);
        screen.locate(3, 3);
        screen.printText("x", false);
        std::string frame = writer.frame(screen);
        std::string pen = frame.substr(0, frame.find('x'));
        EXPECT_NE(pen.find(c.pen), std::string::npos)
            << c.term << " " << testing::PrintToString(frame);
        if (!c.pen.empty()) {
            EXPECT_EQ(pen.find("\x1b[1m"), std::string::npos) << c.term;
        }
    }
}
