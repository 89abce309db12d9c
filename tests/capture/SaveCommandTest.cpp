/*
 * Plays scripted editing sessions on a simulated platform and checks what an F2 save leaves in the
 * session's directory, on the screen and among the tones. The keys and any old capture are set up
 * first, then run() plays the session, and only then are files, frames and tones examined.
 * Expected bytes come from a Drawing: captureLines gives the full capture, and linesRead cuts it
 * at byte 26 for whatever is made by reading the capture back. The later tests make the save fail
 * or interrupt it, and check that the old capture survives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "capture/CaptureTestSupport.h"
#include "console/keyboard/KeyInput.h"
#include "editor/Program.h"
#include "support/Gcc12Restrict.h"

namespace {

using namespace std::chrono_literals;

namespace fs = std::filesystem;

// Ctrl+Z: the key of code 26.
const std::string ctrlZ = "\x1a";

const std::string f2 = Key::function(2);

struct SaveCase {
    const char* name;
    std::vector<std::string> keys;  // typed before F2
    Drawing drawing;                // what the screen holds when F2 comes
};

// Works on its own copy, so the shared glyph behind glyphA() keeps its rows; a row already in the
// drawing is replaced.
Drawing withRow(Drawing drawing, int row, std::string text) {
    drawing[row] = std::move(text);
    return drawing;
}

// Other tests pick the code 26 case as saveCases[3], so a new case belongs at the end. The keys
// and the drawing of a case must agree, since the expected files are computed from the drawing
// alone.
const std::vector<SaveCase> saveCases = {
    {"empty", {}, {}},
    {"glyph", {"A"}, glyphA()},
    {"small text with a double quote",
     joinKeys({smallTextAt(20, 5), typed("Say \"hi\"")}),
     {{20, "    Say \"hi\""}}},
    // Ctrl+Z types code 26, which every reader of the capture takes as its end.
    {"code 26", joinKeys({{"A"}, smallTextAt(10, 1), typed("ABC" + ctrlZ + "D")}),
     withRow(glyphA(), 10, "ABC→D")},
};

// The expected TEMP-I.BAS for lines already cut by linesRead. Numbers count from 1 without
// padding, and a double quote inside a line is expected as it stands: row 20 of the quote case
// gives 20 ?"    Say "hi" followed by its blanks and the closing quote.
std::string numberedProgram(const std::vector<std::string>& lines) {
    std::string bytes;
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
        bytes += " " + std::to_string(k) + " ?\"" + lines[k - 1] + "\"\r\n";
        GCC12_RESTRICT_FALSE_POSITIVE_END
    }
    return bytes;
}

// The expected TEMP-C.BAS: the same statements as in numberedProgram, without the number and the
// blanks around it.
std::string plainProgram(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += "?\"" + line + "\"\r\n";
    return bytes;
}

// A session that has typed the keys and pressed F2.
struct Saved : Scenario {
    explicit Saved(const std::vector<std::string>& keys) { startEditing(joinKeys({keys, {f2}})); }
};

// True for an empty string too.
bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// The capture keeps whatever follows a code 26, but the programs stop there. In the code 26 case
// TEMP.SCR still has 23 lines, with the D and the glyph below, while each program has 10 lines and
// ends with ?"ABC".
TEST(SaveCommand, WritesTheCaptureAndBothProgramsByteForByte) {
    for (const SaveCase& c : saveCases) {
        SCOPED_TRACE(c.name);
        Saved s(c.keys);
        s.run();
        std::vector<std::string> capture = captureLines(c.drawing);
        std::string file = s.dir.read("TEMP.SCR");
        // 23 lines of 78 characters and a two-byte line end: 23 * 80 = 1840.
        EXPECT_EQ(file.size(), 1840u);
        EXPECT_EQ(file, withLineEnds(capture));
        EXPECT_EQ(s.dir.read("TEMP-I.BAS"), numberedProgram(linesRead(capture)));
        EXPECT_EQ(s.dir.read("TEMP-C.BAS"), plainProgram(linesRead(capture)));
    }
}

TEST(SaveCommand, NumbersProgramLinesWithBlanksAroundAndNoLeadingZeros) {
    Saved s({});
    s.run();
    std::string blanks(78, ' ');
    std::string numbered = s.dir.read("TEMP-I.BAS");
    std::string plain = s.dir.read("TEMP-C.BAS");
    EXPECT_EQ(numbered.substr(0, 86), " 1 ?\"" + blanks + "\"\r\n");
    EXPECT_EQ(numbered.substr(8 * 86, 86 + 87),
              " 9 ?\"" + blanks + "\"\r\n 10 ?\"" + blanks + "\"\r\n");
    EXPECT_EQ(numbered.size(), 9u * 86 + 14u * 87);
    // Without number and blanks a line is 2 + 78 + 3 = 83 bytes.
    EXPECT_EQ(plain.substr(0, 83), "?\"" + blanks + "\"\r\n");
    EXPECT_EQ(plain.size(), 23u * 83);
}

TEST(SaveCommand, ShowsSavingWaitOnAGreyRow25WhileScanning) {
    Saved s({"A"});
    s.run();
    const SimPlatform::Frame* saving = s.firstFrame(
        [](const TextScreen& f) { return rowText(f, 25, 1, 15) == " Saving screen,"; });
    ASSERT_NE(saving, nullptr);
    EXPECT_EQ(rowText(saving->screen, 25), " Saving screen, WAIT!" + std::string(59, ' '));
    for (int col = 1; col <= 80; ++col) {
        const Cell& cell = saving->screen.cell(25, col);
        EXPECT_EQ(cell.fg, 0) << col;
        EXPECT_EQ(cell.bg, 7) << col;
        // Columns 16 to 21 are the blank before WAIT! and the word itself; the rest of the row is
        // steady.
        EXPECT_EQ(cell.blink, col >= 16 && col <= 21) << col;
    }
    EXPECT_FALSE(saving->screen.cursorVisible());
    EXPECT_EQ(rowGlyphs(saving->screen, 18, 1, 11), glyphA().at(18)) << "the drawing is untouched";
}

TEST(SaveCommand, SoundsTheScanTonesThenTheCurtain) {
    Saved s({});
    s.run();
    // The closing message waits silently, so the save's tones are the last ones.
    const auto& tones = s.sim.tones;
    // The shortest valid ending is 500, 900, 300, one wipe tone and the closing 900. The check
    // also keeps size() - 1 from wrapping round on an empty list.
    ASSERT_GE(tones.size(), 5u);
    std::size_t i = tones.size() - 1;
    EXPECT_EQ(tones[i].hz, 900) << "the curtain's closing tone";
    int wipe = 0;
    // Walks back over the 50 Hz tones, whose number is left open. Afterwards i is the index of the
    // first of them, so i - 1, i - 2 and i - 3 are the three tones before the wipe, latest first.
    for (; i > 0 && tones[i - 1].hz == 50; --i) ++wipe;
    EXPECT_GT(wipe, 0) << "the curtain's wipe";
    ASSERT_GE(i, 3u);
    EXPECT_EQ(tones[i - 1].hz, 300);
    EXPECT_EQ(tones[i - 2].hz, 900);
    EXPECT_EQ(tones[i - 3].hz, 500) << "the start-up's restore tone comes right before the save";
    for (std::size_t t : {i - 1, i - 2}) EXPECT_EQ(tones[t].duration, KeyInput::ticks(1));
    EXPECT_EQ(tones[i - 1].start, tones[i - 2].start + tones[i - 2].duration)
        << "the scan takes no time, so the 300 Hz tone waits for the 900 Hz one";
}

TEST(SaveCommand, EchoesTheCaptureThenShowsTheClosingMessage) {
    Saved s({"A"});
    s.run();
    std::vector<std::string> capture = captureLines(glyphA());
    // The last capture line, row 23 of the drawing, ends up on screen row 18, because the closing
    // message takes rows 19 to 24 below it.
    EXPECT_EQ(s.text(18, 1, 78), capture[22]);
    EXPECT_EQ(s.text(17, 1, 78), capture[21]);
    EXPECT_EQ(s.text(19), "The name of this new ASCII file is TEMP.SCR" + std::string(37, ' '));
    EXPECT_EQ(s.text(20),
              "You can use any ASCII Editor to edit this file further." + std::string(25, ' '));
    EXPECT_EQ(s.text(21),
              "Once you do, BANNERIX can no longer utilize the file." + std::string(27, ' '));
    EXPECT_EQ(s.text(22), "After editing TEMP.SCR with an ASCII editor, RENAME the file." +
                              std::string(19, ' '));
    EXPECT_TRUE(blank(s.text(23)));
    EXPECT_EQ(s.text(24), "Enter to resume..." + std::string(62, ' '));
    for (int row = 19; row <= 24; ++row) {
        EXPECT_EQ(s.screen().cell(row, 1).fg, 15) << row;
        EXPECT_EQ(s.screen().cell(row, 1).bg, 1) << row;
    }
    EXPECT_EQ(s.screen().row(), 24);
    // The prompt is 18 characters long and has no line end after it, so the cursor waits in column
    // 19.
    EXPECT_EQ(s.screen().col(), 19);
}

// Each line is echoed without a line end: after a line cut short by code 26
// the closing message fits on the same row.
TEST(SaveCommand, EchoOfACaptureCutShortRunsIntoTheClosingMessage) {
    Saved s(saveCases[3].keys);
    s.run();
    EXPECT_EQ(s.text(19), "ABCThe name of this new ASCII file is TEMP.SCR" + std::string(34, ' '));
    EXPECT_EQ(s.text(18, 1, 78), captureLines({})[8]);
}

TEST(SaveCommand, AKeyRestartsAndTheStartUpRedrawsTheSavedDrawing) {
    struct Restore {
        const char* name;
        std::vector<std::string> keys;
        Drawing restored;
    } cases[] = {
        {"glyph", {"A"}, glyphA()},
        {"code 26 ends the replay", saveCases[3].keys, {{10, "ABC"}}},
    };
    for (const Restore& c : cases) {
        SCOPED_TRACE(c.name);
        Saved s(c.keys);
        s.sim.key("x", Scenario::afterCurtain).key(" ", 1s);
        s.run();
        EXPECT_EQ(s.text(25, 1, 76), std::string(Program::statusLine));
        // In the second case the glyph is in the saved file but lies after the code 26, so rows 18
        // to 23 must come back blank and row 10 must end at ABC.
        std::vector<std::string> expected = captureLines(c.restored);
        for (int row = 1; row <= 23; ++row) {
            EXPECT_EQ(s.text(row, 1, 78), expected[row - 1]) << row;
            EXPECT_EQ(s.screen().cell(row, 1).fg, 15) << row;
            EXPECT_EQ(s.screen().cell(row, 1).bg, 1) << row;
        }
    }
}

TEST(SaveCommand, ReadOnlyCaptureIsKeptWholeAndTheErrorIsShown) {
    Scenario s;
    std::vector<std::string> old = captureLines({{5, "old drawing"}});
    s.writeCapture(old);
    // Only the file loses its write permission. The directory stays writable, so a save that
    // merely renamed a new file over the old one would succeed, and this test would catch it.
    fs::permissions(s.dir.path() / "TEMP.SCR",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    s.startEditing("A");
    s.press({f2});
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.dir.read("TEMP.SCR"), withLineEnds(old));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(s.dir.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"TEMP.SCR"}) << "no programs, no temporary file";
    // The search stops before the number, so a different error shows up as a mismatch in the row
    // comparison below and not as a missing frame.
    const SimPlatform::Frame* shown = s.firstFrame(
        [](const TextScreen& f) { return rowText(f, 23, 1, 14) == " BASIC ERROR #"; });
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(rowText(shown->screen, 23), " BASIC ERROR # 75             " + std::string(50, ' '));
    EXPECT_TRUE(shown->screen.cell(23, 2).blink);
    EXPECT_EQ(rowText(shown->screen, 25, 1, 76), std::string(Program::statusLine))
        << "the failed open leaves the screen as it was";
    // The old capture was replayed at the start of the session and is still on the screen when the
    // error appears.
    EXPECT_EQ(rowText(shown->screen, 5, 1, 11), "old drawing");
}

TEST(SaveCommand, ReadOnlyDirectoryKeepsTheOldCapture) {
    Scenario s;
    std::vector<std::string> old = captureLines({{5, "old drawing"}});
    s.writeCapture(old);
    fs::permissions(s.dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // A user whom permissions do not bind, such as the superuser, can create the probe; the save
    // would then succeed too, so the test is skipped. The stream is a temporary and is closed
    // before the probe is removed.
    if (std::ofstream(s.dir.path() / "probe")) {
        fs::remove(s.dir.path() / "probe");
        GTEST_SKIP() << "this user may write into a read-only directory";
    }
    s.startEditing("A");
    s.press({f2});
    EXPECT_EQ(s.run(), 0);
    // TEMP.SCR itself is still writable here, so a save that wrote over it in place would lose the
    // old drawing and fail this check.
    EXPECT_EQ(s.dir.read("TEMP.SCR"), withLineEnds(old));
    EXPECT_FALSE(s.dir.exists("TEMP-I.BAS"));
    EXPECT_NE(s.firstFrame([](const TextScreen& f) {
        return rowText(f, 23, 1, 18) == " BASIC ERROR # 75 ";
    }),
              nullptr);
}

// With TEMP.SCR a directory the start-up cannot replay it, so its handler
// stays active and passes the failed save over: editing goes on.
// The start-up passes over the unreadable capture; the save's failure is
// reported.
TEST(SaveCommand, CaptureThatIsADirectoryIsReported) {
    Scenario s;
    // A directory can neither be opened for writing nor be replaced by renaming a file over it,
    // whatever the user's rights, so no probe is needed here.
    fs::create_directory(s.dir.path() / "TEMP.SCR");
    s.startEditing(std::vector<std::string>{f2});
    EXPECT_EQ(s.run(), 0);
    EXPECT_TRUE(fs::is_directory(s.dir.path() / "TEMP.SCR"));
    EXPECT_FALSE(s.dir.exists("TEMP-I.BAS"));
    EXPECT_NE(s.firstFrame([](const TextScreen& f) {
        return rowText(f, 23, 1, 17) == " BASIC ERROR # 75";
    }),
              nullptr);
}

// A function key during the scan abandons the save: the old capture stays
// whole, and the channel is free again for the next save.
TEST(SaveCommand, AbandonedScanKeepsTheOldCaptureAndFreesItsChannel) {
    struct Case {
        const char* name;
        std::string key;
    };
    for (const Case& c : {Case{"F1 restarts", Key::function(1)},
                          Case{"F3 goes to small text", Key::function(3)}}) {
        SCOPED_TRACE(c.name);
        Scenario s;
        std::vector<std::string> old = captureLines({{5, "old drawing"}});
        s.writeCapture(old);
        s.startEditing("A");
        s.press({f2});
        // The key is placed by a count of operations because the scan takes no simulated time, so
        // a delay could not land inside it. Were it to come after a finished save, TEMP.SCR would
        // hold the new glyph and the comparison with the old lines would fail.
        s.sim.keyAfterOps(c.key, 300);
        s.run();
        EXPECT_EQ(s.dir.read("TEMP.SCR"), withLineEnds(old));
        for (const auto& entry : fs::directory_iterator(s.dir.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos)
                << "no temporary file left behind";
        }
    }
}

TEST(SaveCommand, SaveAfterAnAbandonedSaveSucceeds) {
    Scenario s;
    s.startEditing("A");
    s.press({f2});
    s.sim.keyAfterOps(Key::function(3), 300);
    s.press({Key::function(3), f2}, 1s);
    s.run();
    // The file must hold the glyph alone: the second save went through, and the detour by F3 left
    // nothing in the drawing.
    EXPECT_EQ(s.dir.read("TEMP.SCR"), withLineEnds(captureLines(glyphA())));
}
