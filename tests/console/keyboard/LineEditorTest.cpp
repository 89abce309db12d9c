/*
 * Checks the line editor from key press to returned text, along with its echo on the screen, its
 * bells and its cursor. Scripted keys pass from the simulated platform through KeyInput to the
 * editor, which edits the line and draws it on the shared TextScreen. readLine returns at Enter; a
 * script without Enter ends in ScriptEnded, which lets a test look at a half-typed line.
 * inputField builds on the same reading and accepts just one field.
 */
#include <gtest/gtest.h>

#include "console/ProgramEnd.h"
#include "console/keyboard/KeyInput.h"
#include "console/keyboard/KeyTrap.h"
#include "console/keyboard/LineEditor.h"
#include "console/screen/TextScreen.h"
#include "support/SimPlatform.h"

namespace {

std::string ext(int scan) {
    return Key::extended(scan);
}
std::string ctrl(char letter) {
    // Control codes count from A as 1, so ctrl('R') is 18.
    return std::string(1, static_cast<char>(letter - 'A' + 1));
}
const std::string enter = "\r", escape = "\x1b", backspace = "\b", tab = "\t";

class LineEditorTest : public ::testing::Test {
protected:
    // Scripts the keys: texts of one character are typed one by one, longer
    // ones (or an extended key) are delivered whole.
    void script(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) {
            // An extended key has two characters, so it must be recognized before the length
            // decides.
            if (Key::isExtended(k) || k.size() <= 1) {
                sim.key(k);
            } else {
                sim.type(k);
            }
        }
    }

    std::string row(int r, int from = 1, int to = 80) const {
        std::string text;
        for (int c = from; c <= to; ++c) text += static_cast<char>(screen.charAt(r, c));
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // Members are built in this order, and keys and editor refer to the ones above them; moving
    // them up would hand out references to objects not yet built.
    SimPlatform sim;
    KeyTrap traps;
    TextScreen screen;
    KeyInput keys{sim, traps, [this] { sim.present(screen); }};
    LineEditor editor{screen, keys, sim};
};

TEST_F(LineEditorTest, EditingKeys) {
    struct Case {
        std::vector<std::string> keys;
        std::string result;
        int bells;
    };
    // Typing overwrites unless Insert or Ctrl-R switches insert mode on, and moving the cursor
    // switches it off: after "X" and Left, "Y" replaces "X" and gives "Yabc". Right past the end
    // adds a blank. A tab pads to the next multiple of 8, so "ab" gets six blanks and "abcdefgh"
    // eight. Up, Down, Page Up and Page Down ring the bell, while Ctrl-J and function keys are
    // ignored silently.
    const std::vector<Case> cases = {
        {{"abc", ext(Key::home), "X"}, "Xbc", 0},
        {{"abc", ext(Key::home), ext(Key::insert), "XY"}, "XYabc", 0},
        {{"abc", ext(Key::home), ctrl('R'), "X", ext(Key::left), "Y"}, "Yabc", 0},
        {{"abc", ext(Key::home), ext(Key::insert), backspace, tab, "X"}, "        Xbc", 0},
        {{"abc", ext(Key::insert), ext(Key::insert), ext(Key::home), "X"}, "Xbc", 0},
        {{"hello", ext(Key::left), ext(Key::left)}, "hello", 0},
        {{"abc", escape, "de"}, "de", 0},
        {{"abc", ext(Key::left), ctrl('U'), "de"}, "de", 0},
        {{"abcdef", ext(Key::home), ext(Key::right), ext(Key::right), ext(Key::ctrlEnd)}, "ab", 0},
        {{"abcdef", ext(Key::left), ext(Key::left), ctrl('E'), "Z"}, "abcdZ", 0},
        {{"ab", ext(Key::right), "c"}, "ab c", 0},
        {{"ab", "\x1c", "\x1c", "c"}, "ab  c", 0},
        {{"abc", ext(Key::home), "\x1d", "\x1c", "X"}, "aXc", 0},
        {{"ab", tab, "c"}, "ab      c", 0},
        {{"abcdefgh", tab, "c"}, "abcdefgh        c", 0},
        {{"one two three", ext(Key::ctrlLeft), "X"}, "one two Xhree", 0},
        {{"one two three", ctrl('B'), ctrl('B'), "X"}, "one Xwo three", 0},
        {{"one, two", ext(Key::home), ext(Key::ctrlRight), "X"}, "one, Xwo", 0},
        {{"one two", ext(Key::home), ctrl('F'), ctrl('F'), "X"}, "one twoX", 0},
        {{"abc", ext(Key::home), ext(Key::del)}, "bc", 0},
        {{"abc", backspace}, "ab", 0},
        {{"abc", ext(Key::left), backspace}, "ac", 0},
        {{"abc", ctrl('K'), "X", ctrl('N'), "Y"}, "XbcY", 0},
        {{"a", ctrl('J'), "b"}, "ab", 0},
        {{"a", ext(Key::up), ext(Key::down), ext(Key::pageUp), ext(Key::pageDown), "b"}, "ab", 4},
        {{"a", ctrl('G'), ctrl('L'), ext(30), "b"}, "ab", 3},
        {{"a", Key::function(1), ext(Key::f11), ext(Key::f12), "b"}, "ab", 0},
        {{"a", ext(Key::insert), ext(Key::f11), ext(Key::home), "b"}, "b", 0},
        {{"a\x1e\x1f\x01\xdb"}, "a\x1e\x1f\x01\xdb", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        // The counter runs on through all cases, so each one is measured by the difference.
        int bellsBefore = sim.bells;
        script(c.keys);
        sim.key(enter);
        EXPECT_EQ(editor.readLine(""), c.result);
        EXPECT_EQ(sim.bells - bellsBefore, c.bells);
    }
}

TEST_F(LineEditorTest, LineHoldsAtMost255Characters) {
    sim.type(std::string(256, 'a')).key(enter);
    EXPECT_EQ(editor.readLine(""), std::string(255, 'a'));
    // The 256th character is dropped with one bell.
    EXPECT_EQ(sim.bells, 1);
    // Overwriting stays possible; growing does not.
    sim.type(std::string(255, 'a')).key(ext(Key::right)).key(ext(Key::home)).key("b");
    sim.key(ext(Key::insert)).key("c").key(tab).key(enter);
    EXPECT_EQ(editor.readLine(""), "b" + std::string(254, 'a'));
    // Three more bells: Right at the end of a full line would add a blank, and "c" and the tab
    // would insert. Overwriting with "b" rings none.
    EXPECT_EQ(sim.bells, 4);
}

TEST_F(LineEditorTest, EchoRedrawsFromTheStartAndEndsWithALineEnd) {
    screen.locate(5, 1);
    // Enter is pressed with the cursor back on "x", and still takes the whole line.
    script({"abcdef", ext(Key::home), ctrl('E'), "xy", ext(Key::left), ext(Key::left), enter});
    EXPECT_EQ(editor.readLine("Name? "), "xy");
    EXPECT_EQ(row(5), "Name? xy");
    EXPECT_EQ(screen.row(), 6);
    EXPECT_EQ(screen.col(), 1);
}

TEST_F(LineEditorTest, PromptIgnoresTheFitRule) {
    screen.locate(3, 75);
    script({"ab", enter});
    EXPECT_EQ(editor.readLine("Enter filename.  \\"), "ab");
    // The 18 characters of the prompt start at column 75 and are split at the edge. Under the fit
    // rule they would all have moved to the next row.
    EXPECT_EQ(row(3, 75), "Enter");
    EXPECT_EQ(row(4), "filename.  \\ab");
}

TEST_F(LineEditorTest, WrappingLineScrollsOnceAndIsRedrawnInPlace) {
    screen.locate(10, 1);
    screen.printText("MARK", false);
    screen.locate(24, 70);
    script({"abcdefghijklmnopqrst", ext(Key::home), "Z", ext(Key::end), backspace});
    EXPECT_THROW(editor.readLine(""), ScriptEnded);
    // The text ran over the end of row 24 and scrolled the screen once, moving MARK from row 10 to
    // 9. Redrawing after Home, "Z" and End must not scroll again.
    EXPECT_EQ(row(9), "MARK");
    // Columns 70 to 80 take the first 11 characters. The other nine go to the last row, and
    // Backspace leaves eight there, with the cursor in column 9.
    EXPECT_EQ(row(23, 70), "Zbcdefghijk");
    EXPECT_EQ(row(24), "lmnopqrs");
    EXPECT_EQ(screen.row(), 24);
    EXPECT_EQ(screen.col(), 9);
}

TEST_F(LineEditorTest, ControlCodesShowAsGlyphs) {
    screen.locate(5, 1);
    script({"\x1e\x1f\x07"});
    EXPECT_THROW(editor.readLine(""), ScriptEnded);
    EXPECT_EQ(screen.cell(5, 1).code, 30);
    EXPECT_EQ(screen.cell(5, 2).code, 31);
    EXPECT_EQ(screen.col(), 3);
    // The third code rings the bell and takes no cell, which is why the cursor stands in column 3.
    EXPECT_EQ(sim.bells, 1);
}

TEST_F(LineEditorTest, CursorShownWhileWaitingInTheModesShape) {
    screen.setCursor(0, 6, 7);
    script({"a"});
    EXPECT_THROW(editor.readLine(""), ScriptEnded);
    ASSERT_TRUE(sim.lastFrame);
    EXPECT_TRUE(sim.lastFrame->cursorVisible());
    EXPECT_EQ(sim.lastFrame->cursorStart(), 6);
    script({"a", ext(Key::insert)});
    EXPECT_THROW(editor.readLine(""), ScriptEnded);
    EXPECT_TRUE(sim.lastFrame->cursorVisible());
    EXPECT_EQ(sim.lastFrame->cursorStart(), 4);
    EXPECT_EQ(sim.lastFrame->cursorEnd(), 7);
    // The saved state comes back even though readLine was left by an exception.
    EXPECT_FALSE(screen.cursorVisible());
    EXPECT_EQ(screen.cursorStart(), 6);
    EXPECT_EQ(screen.cursorEnd(), 7);
}

TEST_F(LineEditorTest, CtrlCEndsTheProgram) {
    screen.setCursor(0, 6, 7);
    script({"ab", ctrl('C'), "cd", enter});
    try {
        editor.readLine("");
        FAIL() << "no program end";
    } catch (const ProgramEnd& end) {
        // Ctrl-C counts as a normal end with status 0, and the rest of the script is not read.
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_FALSE(screen.cursorVisible());
}

TEST_F(LineEditorTest, TrappedKeysWaitUntilTheLineIsRead) {
    bool ran = false;
    traps.setTrapHandler(2, [&] { ran = true; });
    traps.trapOn(2);
    script({"a", Key::function(2), "b", enter});
    EXPECT_EQ(editor.readLine(""), "ab");
    // The press is captured and kept out of the line, but its handler has to wait for a trap
    // point, and readLine gives none.
    EXPECT_FALSE(ran);
    traps.trapPoint(false);
    EXPECT_TRUE(ran);
}

TEST_F(LineEditorTest, InputFieldTakesOneField) {
    struct Case {
        std::vector<std::string> lines;
        std::string field;
    };
    // Blanks and tabs before the field are dropped, and blanks after it too unless it is quoted.
    // An opening quote without a closing one keeps everything to the end of the line. A comma
    // outside quotes, or text after the closing quote, refuses the whole line and the next one is
    // read, so the last case needs three lines.
    const std::vector<Case> cases = {
        {{"  name.txt  "}, "name.txt"},
        {{""}, ""},
        {{"   "}, ""},
        {{"\t x y"}, "x y"},
        {{"\"a, b \""}, "a, b "},
        {{"  \"open, end  "}, "open, end  "},
        {{"\"q\"  "}, "q"},
        {{"word,second", "third"}, "third"},
        {{"name,", "\"q\" x", "ok"}, "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lines));
        screen.clearScreen();
        for (const std::string& line : c.lines) script({line, enter});
        EXPECT_EQ(editor.inputField("P_"), c.field);
        // An empty script shows that each refused line was followed by another read.
        EXPECT_TRUE(sim.scriptDone());
    }
}

TEST_F(LineEditorTest, RefusedFieldIsAskedForAgain) {
    script({"a,b", enter, "c", enter});
    EXPECT_EQ(editor.inputField("Enter NEW name_"), "c");
    EXPECT_EQ(row(1), "Enter NEW name_a,b");
    // The refused line is ended, an empty row follows, then the message, and the prompt is printed
    // anew.
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), "Redo from start");
    EXPECT_EQ(row(4), "Enter NEW name_c");
    EXPECT_EQ(screen.row(), 5);
}

}  // namespace
