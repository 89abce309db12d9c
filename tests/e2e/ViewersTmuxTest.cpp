/*
 * Drives the editor through tmux as a user would, and checks the file player, the help pager and
 * the shell from what the pane shows. Each test builds its own Editor, which owns a scratch
 * directory and a pane, and goes through startEditing before pressing a function key. Keys are
 * sent blind, so the tests wait for the expected text before the next key that depends on it.
 * Colours are read from a separate capture, taken once the text has arrived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TmuxSession.h"
#include "support/Gcc12Restrict.h"
#include "support/ScratchDir.h"

namespace {

using namespace std::chrono_literals;

// An upper limit for each single wait, not a delay: a wait ends as soon as its text appears.
constexpr auto patience = 10s;

const std::string statusText = "F1=restart, F2=save, F3=big/small/erase, F4=make box, F5=read file, F6=help.";

// The editor in an 80x25 tmux pane, started in a scratch directory with the
// help text beside it and /bin/sh as its interpreter.
struct Editor {
    // Must stay declared before pane, whose initializer already calls dir.path().
    ScratchDir dir;
    // COMSPEC is removed so that a value inherited from the caller cannot reach the editor; PS1
    // gives the shell test a prompt it can recognise.
    TmuxSession pane{{"env", "-C", dir.path().string(), "-u", "COMSPEC", "SHELL=/bin/sh",
                      "PS1=shell> ", "TERM=tmux-256color", BANNERIX_BINARY}};

    // The pane has already been started when this body runs, but no key is sent until the copy is
    // done.
    Editor() {
        std::filesystem::copy_file(std::filesystem::path(BANNERIX_SOURCE_DIR) / "data" / "$$$.$$$",
                                   dir.path() / "$$$.$$$");
    }

    std::vector<std::string> rows() const { return pane.capture(); }
    // Rows count from 1, as on the editor's screen. A row beyond the capture reads as empty, so a
    // polling caller simply tries again.
    std::string row(int n) const {
        std::vector<std::string> lines = rows();
        return n <= static_cast<int>(lines.size()) ? lines[n - 1] : std::string{};
    }
    // Takes a fresh capture on every try and compares only the start of the row, so whatever
    // follows the text is ignored.
    bool rowIs(int n, const std::string& text) const {
        return TmuxSession::waitFor([&] { return row(n).starts_with(text); }, patience);
    }
    // Past the title and the curtain, at the edit loop.
    bool startEditing() const {
        if (!pane.waitForText("BANNERIX version", patience)) return false;
        pane.sendKeys({"Space"});
        return pane.waitForText(statusText, patience);
    }
    // The scratch directory as typed after the prompt's backslash.
    std::string typedDirectory() const {
        // For example, /tmp/ab becomes \tmp\ab and then tmp\ab, since the prompt already supplies
        // the first backslash.
        std::string path = dir.path().string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path.substr(1);
    }
};

// The lines of a CR LF text.
std::vector<std::string> helpLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        // A last line without CR LF runs to the end of the text; start then lands past the end and
        // stops the loop. A closing CR LF adds no empty line.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A 40-column screen shows each character across two terminal columns.
std::string wide(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The blank goes between characters only, so "HI" becomes "H I" with nothing after it and
        // still matches as a prefix. It works byte by byte, so the text must be ASCII.
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

}  // namespace

TEST(ViewersTmux, F5ListsTheDirectoryPlaysTheFileAndRestarts) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Editor e;
    e.dir.write("HI.TXT", "HI\r\n");
    ASSERT_TRUE(e.startEditing()) << "the editor does not reach its edit loop";
    e.pane.sendKeys({"F5"});
    ASSERT_TRUE(e.rowIs(22, wide("Default directory = ROOT.")));
    ASSERT_TRUE(e.rowIs(23, wide("Enter directory.  \\")));
    e.pane.sendKeys({e.typedDirectory()}, true);
    e.pane.sendKeys({"Enter"});
    // The listing pads the name to eight columns: HI and six blanks, then the extension.
    ASSERT_TRUE(e.pane.waitForText(wide("HI      .TXT"), patience)) << e.row(2);
    EXPECT_TRUE(e.rowIs(1, wide("C:\\" + e.typedDirectory())));
    ASSERT_TRUE(e.pane.waitForText(wide("Enter filename.  \\"), patience));
    e.pane.sendKeys({"HI.TXT"}, true);
    e.pane.sendKeys({"Enter"});

    ASSERT_TRUE(e.pane.waitForText(" End of file ", patience));
    // GCC 12 can wrongly report overlapping copies when a literal is joined to a std::string,
    // hence the bracket around this one statement.
    GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
    std::string path = "\\" + e.typedDirectory() + "\\HI.TXT";
    GCC12_RESTRICT_FALSE_POSITIVE_END
    EXPECT_TRUE(e.rowIs(25, " Space bar to pause    >>>  " + path + "   >>>  speed (+  -  *) "));
    // H and I, moved up by the CR LF break and the end message's two line ends.
    EXPECT_TRUE(e.rowIs(9, " ███   ███ ")) << e.row(9);
    EXPECT_TRUE(e.rowIs(14, " ███   ███ ")) << e.row(14);
    auto cells = parseCapture(e.pane.capture(true));
    ASSERT_GE(cells.size(), 25u);
    // Cells count from 0, so this is row 9, column 2, the first block of the H. The numbers are
    // the terminal's palette, where 4 is blue and 1 is red, the reverse of the editor's own
    // colours.
    EXPECT_EQ(cells[8][1].fg, 11) << "glyphs in yellow";
    EXPECT_EQ(cells[8][1].bg, 4) << "on blue";
    EXPECT_EQ(cells[24][0].bg, 1) << "the path row is red";

    e.pane.sendKeys({"x"}, true);  // taken by the title of the restart
    EXPECT_TRUE(e.pane.waitForText(statusText, patience)) << "the restart reaches the editor";
    e.pane.sendKeys({"Escape"});
}

TEST(ViewersTmux, F6PagesThroughTheShippedHelpAndEscapeReturns) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Editor e;
    ASSERT_TRUE(e.startEditing()) << "the editor does not reach its edit loop";
    e.pane.sendKeys({"F6"});
    ASSERT_TRUE(e.pane.waitForText(" [HELP] ", patience));
    EXPECT_TRUE(e.rowIs(2, "   BANNERIX 1.0 - a text-screen editor"));
    EXPECT_TRUE(e.rowIs(25, "    ESC key to exit, any other key to scroll..."));
    auto cells = parseCapture(e.pane.capture(true));
    ASSERT_GE(cells.size(), 25u);
    EXPECT_EQ(cells[0][36].bg, 0) << "the label on black";
    EXPECT_EQ(cells[0][10].bg, 1) << "the red band";
    EXPECT_EQ(cells[5][10].bg, 2) << "the text on green";

    // A key scrolls in the next 21 lines: line 22 comes to row 2, line 43 to row 23.
    std::vector<std::string> help = helpLines(e.dir.read("$$$.$$$"));
    // Guards the index 42 used below.
    ASSERT_GE(help.size(), 43u);
    e.pane.sendKeys({"Space"});
    // Waiting for the bottom row first lets the scroll finish before row 2 is compared.
    EXPECT_TRUE(e.rowIs(23, "   " + help[42])) << e.row(23);
    EXPECT_TRUE(e.rowIs(2, "   " + help[21])) << e.row(2);
    e.pane.sendKeys({"Escape"});
    EXPECT_TRUE(e.pane.waitForText(statusText, patience)) << "the curtain and the restore";
    // Here a timeout is the pass, so the limit is short; the usual patience would cost ten seconds
    // on every good run.
    EXPECT_FALSE(e.pane.waitForText("[HELP]", 100ms));
    e.pane.sendKeys({"Escape"});
}

TEST(ViewersTmux, F10OpensTheShellAndExitBringsTheEditorBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    Editor e;
    ASSERT_TRUE(e.startEditing()) << "the editor does not reach its edit loop";
    e.pane.sendKeys({"F10"});
    ASSERT_TRUE(e.pane.waitForText("shell> ", patience)) << "the interpreter's prompt";
    EXPECT_TRUE(e.rowIs(1, "Type EXIT to return to BANNERIX...")) << "shown above the interpreter: " << e.row(1);
    // The typed line shows the sum unsolved, so VIEWERS-42 can only come from a shell that really
    // ran the command.
    e.pane.sendKeys({"echo VIEWERS-$((6*7))"}, true);
    e.pane.sendKeys({"Enter"});
    EXPECT_TRUE(e.pane.waitForText("VIEWERS-42", patience));
    e.pane.sendKeys({"exit"}, true);
    e.pane.sendKeys({"Enter"});
    ASSERT_TRUE(e.pane.waitForText("BANNERIX version", patience)) << "the restart shows the title";
    e.pane.sendKeys({"Space"});
    EXPECT_TRUE(e.pane.waitForText(statusText, patience));
    e.pane.sendKeys({"Escape"});
}
