#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture/CaptureFormat.h"
#include "cli/CliTestSupport.h"
#include "console/screen/Cp437.h"
#include "import/FigletHello.h"
#include "support/Scenario.h"

// bannerix import writes the capture the editor replays at its next start.

namespace {
CliSetting fromInput(const std::string& input, bool outIsTerminal = false) {
    CliSetting setting;
    setting.input = input;
    setting.outIsTerminal = outIsTerminal;
    return setting;
}

// The lines padded to 78 blanks, then blank lines to 23, each with CR LF.
std::string captureOf(std::vector<std::string> lines) {
    lines.resize(23);
    for (std::string& line : lines) line.resize(78, ' ');
    return withLineEnds(lines);
}

// A capture that uses every code a line can hold, on rows of their own and
// after blanks, with a blank row between.
std::string everyCode() {
    std::vector<std::string> lines;
    std::string line;
    for (int code = 1; code < 256; ++code) {
        if (!CaptureFormat::holds(static_cast<std::uint8_t>(code))) continue;
        line += static_cast<char>(code);
        if (line.size() == 78) lines.push_back(std::exchange(line, ""));
    }
    lines.push_back(line);
    lines.push_back("");
    lines.push_back(std::string(40, ' ') + "\xdb\xdb\xdc\xdf\xb0 \xc9\xcd\xbb");
    return captureOf(lines);
}

// The rows 1 to 23 as the editor shows them after its start-up.
std::vector<std::string> editorRows(const Scenario& s) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 23; ++row) rows.push_back(s.text(row, 1, 78));
    return rows;
}

std::vector<std::string> linesOfCapture(const std::string& capture) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at + 80 <= capture.size(); at += 80)
        rows.push_back(capture.substr(at, 78));
    return rows;
}
}  // namespace

// The start-up's replay shows each row of the source on its own screen row.
TEST(Import, TheEditorStartsWithTheImportedDrawing) {
    Scenario s;
    CliRun run = runCli({"import"}, fromInput(figletHello));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    std::string capture = s.dir.read("TEMP.SCR");
    EXPECT_EQ(capture,
              captureOf({" _   _      _ _", "| | | | ___| | | ___", "| |_| |/ _ \\ | |/ _ \\",
                         "|  _  |  __/ | | (_) |", "|_| |_|\\___|_|_|\\___/"}));
    s.startEditing();
    s.run();
    EXPECT_EQ(editorRows(s), linesOfCapture(capture));
    EXPECT_EQ(s.text(24), std::string(80, ' '));
}

// export as text, imported again, gives the same capture. (ans and cp437
// write the glyphs of control codes, and codes a terminal takes for one, as
// look-alikes; they come back for every other code.)
TEST(Import, ExportThenImportGivesTheSameCapture) {
    std::vector<std::string> art(23, std::string(78, ' '));
    art[3] = std::string(30, ' ') +
             "\xdb\xdb\xdc\xdf\xb0\xb1\xb2 \xc9\xcd\xbb \x82t\x82 \x9c"
             "5";
    art[3].resize(78, ' ');
    art[22] = std::string(78, '\xdb');
    const std::vector<std::string> captures = {captureOf({}), withLineEnds(art)};
    for (const char* format : {"utf8", "ansi", "ans", "cp437"}) {
        std::vector<std::string> checked = captures;
        if (std::string(format).ends_with("utf8") || std::string(format) == "ansi")
            checked.push_back(everyCode());
        for (const std::string& capture : checked) {
            SCOPED_TRACE(std::string(format) + " of " + cp437ToUtf8Glyphs(capture.substr(0, 20)));
            ScratchDir dir;
            dir.write("TEMP.SCR", capture);
            CliRun exported = runCli({"export", "-f", format});
            ASSERT_EQ(exported.status, 0) << exported.err;
            dir.write("exported", exported.out);
            CliRun run = runCli({"import", "-o", "AGAIN.SCR", "exported"});
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(dir.read("AGAIN.SCR"), capture);
        }
    }
}

TEST(Import, WhatItChangesOrLeavesOutIsSaidOnStandardError) {
    struct Case {
        std::string input;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"▗▄▖ ━━ ▗▄▖\n“hi”\n",
         "bannerix: not in code page 437, drawn as look-alikes: ▗ as ▄, ▖ as ▄, ━ as ─, “ as \", ” "
         "as \"\n"},
        {"✈ 😀 ✈\n", "bannerix: not in code page 437, drawn as '?': ✈ 😀\n"},
        {"x" + std::string(29, '\n') + std::string(100, 'y'),
         "bannerix: the drawing holds 23 rows of 78 columns; left out rows 24 to 30 and columns 79 "
         "to 100\n"},
        {std::string(80, 'z') + "\n",
         "bannerix: the drawing holds 23 rows of 78 columns; left out columns 79 to 80\n"},
        {std::string(78, 'z') + "    \n\n\n", ""},  // blanks beyond are nothing left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 20));
        ScratchDir dir;
        CliRun run = runCli({"import"}, fromInput(c.input));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(dir.exists("TEMP.SCR"));
        EXPECT_EQ(runCli({"import", "-q"}, fromInput(c.input)).err, "");
    }
}

TEST(Import, ReadsAFileOrStandardInputAndWritesTheCaptureItIsTold) {
    ScratchDir dir;
    dir.write("temp.scr", captureOf({"the old drawing"}));
    dir.write("sign.txt", "from a file\n");
    // TEMP.SCR is found as the editor finds it: the file in another case.
    ASSERT_EQ(runCli({"import", "sign.txt"}).status, 0);
    EXPECT_EQ(dir.read("temp.scr"), captureOf({"from a file"}));
    EXPECT_FALSE(dir.exists("TEMP.SCR"));
    ASSERT_EQ(runCli({"import", "-o", "OTHER.SCR", "-"}, fromInput("from a pipe")).status, 0);
    EXPECT_EQ(dir.read("OTHER.SCR"), captureOf({"from a pipe"}));
    CliRun toOutput = runCli({"import", "--output=-", "sign.txt"});
    EXPECT_EQ(toOutput.status, 0);
    EXPECT_EQ(toOutput.out, captureOf({"from a file"}));
    // A file named as ANSI art is code page 437 even where it could be UTF-8.
    dir.write("art.ans", "\xc3\xa9");
    ASSERT_EQ(runCli({"import", "art.ans"}).status, 0);
    EXPECT_EQ(dir.read("temp.scr"), captureOf({"\xc3\xa9"}));
}

TEST(Import, RefusalsLeaveTheCaptureAsItWas) {
    ScratchDir dir;
    std::string old = captureOf({"the old drawing"});
    dir.write("TEMP.SCR", old);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
        bool terminal = false;
    };
    const std::vector<Case> cases = {
        {{"import", "missing.txt"},
         1,
         "bannerix: cannot read 'missing.txt': No such file or directory\n"},
        {{"import", "."}, 1, "bannerix: cannot read '.': Is a directory\n"},
        {{"import", "a", "b"}, 2, "bannerix: import reads one drawing, not 2\n"},
        {{"import", "-o", "-"},
         2,
         "bannerix: will not write a capture (code page 437) to a terminal",
         true},
        {{"import", "-o", "NO:NAME"},
         1,
         "bannerix: cannot write 'NO:NAME': not a valid file name\n"},
        {{"import", "--box"}, 2, "bannerix: import takes no option '--box'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        CliRun run = runCli(c.args, fromInput("new", c.terminal));
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        EXPECT_EQ(dir.read("TEMP.SCR"), old);
        EXPECT_EQ(run.out, "");
    }
    // More than any drawing is refused, not read on without end.
    CliRun huge = runCli({"import"}, fromInput(std::string((16u << 20) + 1, ' ')));
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "bannerix: cannot import standard input: more than 16 MiB, no drawing\n");
    EXPECT_EQ(dir.read("TEMP.SCR"), old);
}

// figlet and toilet themselves, where they are installed.
TEST(Import, FigletsAndToiletsOwnOutput) {
    for (const char* program : {"/usr/bin/figlet", "/usr/bin/toilet"}) {
        if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not installed";
    }
    ScratchDir dir;
    auto imported = [](const std::string& program, const std::vector<std::string>& args) {
        CliRun drawn = runProgram(program, args);
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        CliRun run = runBinary({"import", "-o", "-"}, drawn.out);
        EXPECT_EQ(run.status, 0) << run.err;
        return std::pair{drawn.out, run.out};
    };
    // Letters in characters the code page has come row for row.
    for (const auto& [program, args] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"/usr/bin/figlet", {"-w", "78", "Hello, world"}},
             {"/usr/bin/toilet", {"-f", "mono9", "Hi"}}}) {
        SCOPED_TRACE(program);
        auto [drawn, capture] = imported(program, args);
        std::vector<std::string> rows = linesOf(drawn);
        ASSERT_LE(rows.size(), 23u);
        rows.resize(23);
        for (std::string& row : rows) row = utf8ToCp437(row);
        EXPECT_EQ(capture, captureOf(rows));
    }
    // toilet's colours are dropped, its heavy lines drawn thin.
    auto [plain, capture] = imported("/usr/bin/toilet", {"-f", "future", "Hi"});
    EXPECT_EQ(imported("/usr/bin/toilet", {"-f", "future", "--gay", "Hi"}).second, capture);
    EXPECT_EQ(cp437ToUtf8Glyphs(linesOfCapture(capture)[1].substr(0, 4)), "├─┤│");
}
