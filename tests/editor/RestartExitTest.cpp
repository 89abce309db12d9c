#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/keyboard/KeyInput.h"
#include "font/GlyphTable.h"
#include "support/Scenario.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const Colours exitColours{11, 0};
const std::string notFound = "File or path not found!               ";

int count300(const Scenario& s) {
    std::vector<int> hz = s.toneHz();
    return static_cast<int>(std::count(hz.begin(), hz.end(), 300));
}

// The title screen: a red frame round a brown field with yellow block letters.
void expectTitle(const TextScreen& s) {
    EXPECT_TRUE(hasColours(s, 1, 1, 1, 80, {0, 4}));
    EXPECT_TRUE(hasColours(s, 25, 25, 1, 80, {0, 4}));
    EXPECT_TRUE(hasColours(s, 8, 13, 5, 75, {14, 6}));
    EXPECT_NE(rowText(s, 10).find('\xdb'), std::string::npos);
}

TEST(Restart, F1ShowsTheTitleAgainAndWaitsForAKey) {
    Scenario s;
    s.writeCapture('.');
    s.startEditing("A");
    s.command(1, seconds(1));
    ASSERT_EQ(s.run(), std::nullopt);
    expectTitle(s.screen());
    EXPECT_EQ(count300(s), 2);
    EXPECT_EQ(s.state().penCol, 0) << "the state is reset";
}

TEST(Restart, EscapeAtTheTitleAfterF1EndsTheProgram) {
    Scenario s;
    s.startEditing("A");
    s.command(1, seconds(1));
    s.sim.key("\x1b", seconds(1));
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(count300(s), 2);
    EXPECT_EQ(s.toneHz().back(), 900);
    EXPECT_TRUE(isBlank(s.screen(), 1, 25, exitColours));
}

TEST(Restart, EditingAfterF1StartsAgainOnTheSavedCapture) {
    Scenario s;
    s.writeCapture('.');
    s.startEditing("AB");
    s.command(1, seconds(1));
    s.sim.key(" ", seconds(1));
    ASSERT_EQ(s.run(), std::nullopt);
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(rowText(s.screen(), row), std::string(78, '.') + "  ") << row;
    }
    EXPECT_EQ(s.state().penCol, 1);
    EXPECT_EQ(s.state().penRow, 18);
}

TEST(Restart, FromTheFortyColumnPromptShowsTheTitleOnTheFullWidth) {
    Scenario s;
    s.writeCapture('.');
    s.startEditing();
    s.command(5);
    s.command(1, seconds(1));     // taken once the prompt's line is read
    s.sim.key("\r", seconds(1));
    ASSERT_EQ(s.run(), std::nullopt);

    EXPECT_EQ(count300(s), 2);
    EXPECT_EQ(s.screen().width(), 80);
    expectTitle(s.screen());
    // The field inside the frame is brown from edge bar to edge bar.
    EXPECT_TRUE(hasColours(s.screen(), 2, 7, 3, 78, {14, 6}));
    EXPECT_TRUE(hasColours(s.screen(), 21, 24, 3, 78, {14, 6}));
}

// How long the exit pause lasts and where the program goes after it.
TEST(Exit, AKeyDuringThePauseEndsItAtOnce) {
    Scenario s;
    s.startEditing("\x1b");
    s.sim.key("x", milliseconds(200));
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(s.sim.now() - s.sim.tones.back().start, milliseconds(200));
    EXPECT_TRUE(isBlank(s.screen(), 1, 25, exitColours));
}

TEST(Exit, AFunctionKeyDuringThePauseRunsItsCommandInstead) {
    Scenario s;
    s.startEditing("\x1b");
    s.command(1, milliseconds(200));
    ASSERT_EQ(s.run(), std::nullopt) << "the restart abandoned the exit";
    expectTitle(s.screen());
    EXPECT_EQ(count300(s), 2);
}

// After a replayed capture the editing handler is active: a missing file or
// path is reported on row 24 for three seconds, then the program restarts.
struct NotFoundCase {
    const char* name;
    void (*script)(Scenario&);
};

class MissingFile : public ::testing::TestWithParam<NotFoundCase> {};

TEST_P(MissingFile, IsReportedOnRow24ThenTheProgramRestarts) {
    Scenario s;
    s.writeCapture('.');
    s.startEditing();
    GetParam().script(s);
    ASSERT_EQ(s.run(), std::nullopt);

    const SimPlatform::Frame* report = s.firstFrame(
        [](const TextScreen& f) { return rowText(f, 24, 1, 23) == "File or path not found!"; });
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(rowText(report->screen, 24, 1, 38), notFound);
    EXPECT_TRUE(hasColours(report->screen, 24, 24, 1, 38, {15, 1, true}));
    EXPECT_FALSE(report->screen.cursorVisible());

    // The 900 Hz tone, a three-second pause (55 ticks), then the title's tone.
    std::vector<int> hz = s.toneHz();
    ASSERT_GE(hz.size(), 2u);
    EXPECT_EQ(hz[hz.size() - 2], 900);
    EXPECT_EQ(hz.back(), 300);
    const auto& tones = s.sim.tones;
    EXPECT_EQ(tones.back().start - tones[tones.size() - 2].start, KeyInput::ticks(55));
    EXPECT_EQ(report->at, tones[tones.size() - 2].start);
    expectTitle(s.screen());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MissingFile,
    ::testing::Values(
        NotFoundCase{"File53", [](Scenario& s) { s.readFile("", "NOSUCH.ZZZ"); }},
        NotFoundCase{"Path76",
                     [](Scenario& s) {
                         s.command(5);
                         s.sim.type("NOSUCHDIR.ZZZ").key("\r");
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Any other failure under the editing handler shows its number on row 23,
// then the exit sequence ends the program.
struct OtherFailure {
    const char* name;
    void (*prepare)(Scenario&);
    void (*script)(Scenario&);
    const char* message;
};

void readOnlyCapture(Scenario& s) {
    std::filesystem::permissions(s.dir.path() / "TEMP.SCR", std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::group_read |
                                                                 std::filesystem::perms::others_read);
}

class OtherError : public ::testing::TestWithParam<OtherFailure> {};

TEST_P(OtherError, ShowsItsNumberOnRow23ThenEndsTheProgram) {
    Scenario s;
    s.writeCapture('.');
    const std::string capture = s.dir.read("TEMP.SCR");
    GetParam().prepare(s);
    s.startEditing();
    GetParam().script(s);
    EXPECT_EQ(s.run(), 0);

    const SimPlatform::Frame* report = s.firstFrame(
        [](const TextScreen& f) { return rowText(f, 23, 1, 14) == " BASIC ERROR #"; });
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(rowText(report->screen, 23, 1, 30), GetParam().message);
    EXPECT_TRUE(hasColours(report->screen, 23, 23, 1, 30, {15, 1, true}));
    EXPECT_EQ(report->screen.row(), 24);
    EXPECT_EQ(report->screen.col(), 1);

    // The error's tone, then the exit's, its one-second pause and the clear.
    std::vector<int> hz = s.toneHz();
    ASSERT_GE(hz.size(), 2u);
    EXPECT_EQ(hz[hz.size() - 2], 900);
    EXPECT_EQ(hz.back(), 900);
    EXPECT_EQ(s.sim.now() - s.sim.tones.back().start, KeyInput::ticks(18));
    EXPECT_EQ(count300(s), 1) << "no restart";
    EXPECT_TRUE(isBlank(s.screen(), 1, 25, exitColours));
    EXPECT_EQ(s.dir.read("TEMP.SCR"), capture);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, OtherError,
    ::testing::Values(
        OtherFailure{"SaveOverReadOnlyCapture75", readOnlyCapture,
                     [](Scenario& s) { s.command(2); }, " BASIC ERROR # 75             "},
        OtherFailure{"ReadFileWithWildcardName64", [](Scenario&) {},
                     [](Scenario& s) { s.readFile("", "A*B"); },
                     " BASIC ERROR # 64             "}),
    [](const auto& info) { return std::string(info.param.name); });

// Also on a first run, without a capture to replay.
TEST(EditErrorHandler, SaveIntoAReadOnlyDirectoryShowsItsNumber) {
    for (bool firstRun : {false, true}) {
        SCOPED_TRACE(firstRun ? "first run" : "after a replayed capture");
        Scenario s;
        if (!firstRun) s.writeCapture('.');
        namespace fs = std::filesystem;
        fs::permissions(s.dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        {
            std::ofstream probe(s.dir.path() / "probe");
            if (probe) {
                probe.close();
                fs::remove(s.dir.path() / "probe");
                GTEST_SKIP() << "the directory is still writable (running as root)";
            }
        }
        s.startEditing();
        s.command(2);
        EXPECT_EQ(s.run(), 0);
        const SimPlatform::Frame* report = s.firstFrame(
            [](const TextScreen& f) { return rowText(f, 23, 1, 14) == " BASIC ERROR #"; });
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(rowText(report->screen, 23, 1, 30), " BASIC ERROR # 75             ");
    }
}

// A first run finds no TEMP.SCR, which the start-up passes over silently; the
// failures after it are reported as after a replayed capture.
struct FirstRunFailure {
    const char* name;
    void (*script)(Scenario&);
    int row;
    std::string report;
    bool restarts;  // or the program ends
};

class FirstRun : public ::testing::TestWithParam<FirstRunFailure> {};

TEST_P(FirstRun, LaterFailuresAreReported) {
    const FirstRunFailure& c = GetParam();
    Scenario s;
    s.startEditing();
    c.script(s);
    std::optional<int> status = s.run();
    const SimPlatform::Frame* report = s.firstFrame([&](const TextScreen& f) {
        return rowText(f, c.row, 1, static_cast<int>(c.report.size())) == c.report;
    });
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->screen.cell(c.row, 2).blink);
    if (c.restarts) {
        EXPECT_EQ(status, std::nullopt);
        expectTitle(s.screen());
    } else {
        EXPECT_EQ(status, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRun,
    ::testing::Values(
        FirstRunFailure{"MistypedFileName",
                        [](Scenario& s) {
                            s.dir.write("OTHER.TXT", "");  // an empty directory has no listing
                            s.readFile(s.typedDirectory(), "NOSUCHFILE.TXT");
                        },
                        24,
                        notFound, true},
        FirstRunFailure{"CopyNameTooLongForTheCommandLine",
                        [](Scenario& s) {
                            s.command(7);
                            s.press(joinKeys({typed(std::string(110, 'N')), {"\r"}}),
                                    Scenario::afterCurtain);
                        },
                        23, " BASIC ERROR # 5             ", false}),
    [](const auto& info) { return std::string(info.param.name); });

bool readOfProcMemFails() {
    int fd = ::open("/proc/self/mem", O_RDONLY);
    if (fd < 0) return false;
    char byte;
    bool failed = ::read(fd, &byte, 1) < 0;
    ::close(fd);
    return failed;
}

// A file that opens and then fails to read, played on a first run: the
// failure is reported with its number and the program ends.
TEST(FirstRun, FailureWhileAFileIsPlayedIsReported) {
    if (!readOfProcMemFails()) GTEST_SKIP() << "no file here that opens and then fails to read";
    Scenario s;
    s.startEditing();
    s.readFile("proc\\self", "mem");
    EXPECT_EQ(s.run(), 0);
    EXPECT_NE(s.firstFrame([](const TextScreen& f) {
        return rowText(f, 23, 1, 14) == " BASIC ERROR #";
    }),
              nullptr);
}

// A command key at the read-file prompts abandons the command on the
// 40-column screen; the editing that goes on has all 80 columns.
TEST(FortyColumns, EditingThatGoesOnFromTheReadFilePromptHasEightyColumns) {
    Scenario s;
    s.startEditing();
    s.command(5);
    // F3 runs once the prompt has its answer: small-text mode, then F3 again
    // back to the big letters.
    s.sim.fkey(3, seconds(1)).key("\r").fkey(3, seconds(1)).key("A", seconds(1)).type("AAAAB");
    ASSERT_EQ(s.run(), std::nullopt);

    EXPECT_EQ(s.screen().width(), 80);
    EXPECT_EQ(count300(s), 1) << "no restart";
    // Five glyphs side by side on the band, as on the editing screen.
    const Glyph& a = *findGlyph("A");
    const Glyph& b = *findGlyph("B");
    for (std::size_t r = 0; r < 6; ++r) {
        std::string row;
        for (int i = 0; i < 5; ++i) row += a.rows[r].substr(0, 10);
        EXPECT_EQ(rowText(s.screen(), 18 + static_cast<int>(r), 1, 61), row + std::string(b.rows[r]));
    }
    EXPECT_EQ(s.state().penCol, 61);
}

}  // namespace
