// The terminal platform in a real terminal: the probe program runs in tmux,
// and what tmux shows is read back cell for cell.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/Cp437.h"
#include "console/TextScreen.h"
#include "platform/TmuxSession.h"
#include "support/ScratchDir.h"

namespace {

// The screen model as the probe wrote it before presenting it.
struct Model {
    int frame = 0;
    int width = 80;
    int row = 0;
    int col = 0;
    bool visible = false;
    std::vector<std::vector<Cell>> cells;
};

std::optional<Model> readModel(const std::string& path) {
    std::ifstream in(path);
    Model m;
    std::string word;
    if (!(in >> word >> m.frame >> word >> m.width >> word >> m.row >> m.col >> m.visible)) {
        return std::nullopt;
    }
    for (int r = 0; r < TextScreen::rows; ++r) {
        auto& row = m.cells.emplace_back();
        for (int c = 0; c < m.width; ++c) {
            int code = 0, fg = 0, bg = 0, blink = 0;
            char comma = 0;
            if (!(in >> code >> comma >> fg >> comma >> bg >> comma >> blink)) return std::nullopt;
            row.push_back(Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(fg),
                               static_cast<std::uint8_t>(bg), blink != 0});
        }
    }
    return m;
}

enum class Depth { mono, eight, sixteen };

// The terminal's number of a PC colour 0-7: the terminal counts red as 1
// and blue as 4, the PC the other way round.
int ansi(int pc) {
    constexpr int table[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return table[pc & 7];
}

// How a model cell must look in tmux.
ShownCell expectedLook(const Cell& cell, Depth depth) {
    ShownCell e;
    e.glyph = cp437Glyph(cell.code);
    e.blink = cell.blink;
    if (depth == Depth::sixteen) {
        e.fg = ansi(cell.fg) + (cell.fg & 8);
        e.bg = ansi(cell.bg);
    } else if (depth == Depth::eight) {
        e.fg = ansi(cell.fg);
        e.bg = ansi(cell.bg);
        e.bold = cell.fg >= 8;
    } else {
        e.bold = cell.fg >= 8;
        e.reverse = cell.bg != 0 && cell.bg != 1;
        if (cell.fg == cell.bg) e.glyph = " ";
    }
    return e;
}

// On an 8-colour terminal light grey on black is drawn in the terminal's
// own colours, which tmux shows as its default.
bool colourMatches(int shown, int expected, int plain, Depth depth) {
    return shown == expected || (depth == Depth::eight && expected == plain && shown == -1);
}

std::string describe(const ShownCell& c) {
    std::ostringstream out;
    out << "'" << c.glyph << "' fg " << c.fg << " bg " << c.bg << (c.bold ? " bold" : "")
        << (c.blink ? " blink" : "") << (c.reverse ? " reverse" : "");
    return out.str();
}

std::string compareCell(const ShownCell& shown, const ShownCell& e, bool checkGlyph, Depth depth) {
    bool ok = (!checkGlyph || shown.glyph == e.glyph) && shown.bold == e.bold &&
              shown.blink == e.blink && shown.reverse == e.reverse &&
              colourMatches(shown.fg, e.fg, 7, depth) && colourMatches(shown.bg, e.bg, 0, depth);
    return ok ? "" : "shows " + describe(shown) + ", expected " + describe(e);
}

// The first difference between the pane and the model, or "" when the pane
// shows the model exactly.
std::string difference(const TmuxSession& tmux, const Model& m, Depth depth) {
    auto shown = parseCapture(tmux.capture(true));
    if (shown.size() < TextScreen::rows) return "only " + std::to_string(shown.size()) + " rows";
    int span = 80 / m.width;
    for (int r = 0; r < TextScreen::rows; ++r) {
        // Cells erased to the end of the line with the terminal's own colours
        // may not be reported.
        shown[r].resize(std::max<std::size_t>(shown[r].size(), 80), ShownCell{" "});
        for (int c = 0; c < m.width; ++c) {
            const Cell& cell = m.cells[r][c];
            ShownCell e = expectedLook(cell, depth);
            for (int half = 0; half < span; ++half) {
                // The second column of a wide cell is checked by the tests that know its glyph.
                bool checkGlyph = half == 0 && cell.code != 221 && cell.code != 222;
                std::string d = compareCell(shown[r][c * span + half], e, checkGlyph, depth);
                if (!d.empty()) {
                    return "row " + std::to_string(r + 1) + " cell " + std::to_string(c + 1) +
                           " (code " + std::to_string(cell.code) + "): " + d;
                }
            }
        }
    }
    return "";
}

// Waits until the probe has written frame `frame` and the pane shows it.
void expectShows(const TmuxSession& tmux, const std::string& dumpPath, int frame, Depth depth) {
    std::string last = "no frame written";
    bool shown = TmuxSession::waitFor([&] {
        auto m = readModel(dumpPath);
        if (!m || m->frame != frame) return false;
        last = difference(tmux, *m, depth);
        return last.empty();
    });
    EXPECT_TRUE(shown) << "frame " << frame << ": " << last;
}

// A row of the pane's text without its trailing blanks.
std::string row(const TmuxSession& tmux, int r) {
    auto lines = tmux.capture();
    std::string text = r <= static_cast<int>(lines.size()) ? lines[r - 1] : "";
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

int probePid(const TmuxSession& tmux) {
    std::istringstream in(row(tmux, 25));
    std::string word;
    while (in >> word && word != "PID") {
    }
    int pid = 0;
    in >> pid;
    return pid;
}

std::string cursor(const TmuxSession& tmux) {
    return tmux.display("#{cursor_x},#{cursor_y},#{cursor_flag}");
}

// The words of the pane's text, split at blanks and semicolons.
std::set<std::string> paneWords(const TmuxSession& tmux) {
    std::set<std::string> words;
    for (auto line : tmux.capture()) {
        for (char& ch : line) ch = ch == ';' ? ' ' : ch;
        std::istringstream in(line);
        for (std::string w; in >> w;) words.insert(w);
    }
    return words;
}

// stty -a on the pane shows a terminal in its normal mode.
void expectSaneMode(const TmuxSession& tmux) {
    auto words = paneWords(tmux);
    for (const char* flag : {"icanon", "echo", "isig", "ixon"}) {
        EXPECT_TRUE(words.count(flag)) << flag;
        EXPECT_FALSE(words.count(std::string("-") + flag)) << flag;
    }
}

class TerminalProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
    std::string dumpPath() const { return (scratch_.path() / "screen.txt").string(); }
    std::vector<std::string> screenProbe(const std::string& term,
                                         const std::string& locale = "LANG=C.UTF-8") const {
        return {"env", "TERM=" + term, locale, probePath(), "screen", dumpPath()};
    }
    // The probe in a shell that reports how it ended and then waits.
    std::vector<std::string> probeInShell(const std::string& command) const {
        return {"sh", "-c",
                "ulimit -c 0; " + command +
                    "; echo \"EXIT=$?\"; echo PROBE-ENDED; stty -a; "
                    "echo STTY-DONE; exec sleep 600"};
    }
    std::string probeCommand(const std::string& env) const {
        return "env " + env + " LANG=C.UTF-8 '" + probePath() + "' screen '" + dumpPath() + "'";
    }

    ScratchDir scratch_;
};

struct ScreenCase {
    const char* name;
    const char* term;
    const char* locale;
    Depth depth;
};

class TerminalScreenShown : public TerminalProbeTest,
                            public ::testing::WithParamInterface<ScreenCase> {};

}  // namespace

// All 256 codes, every colour pair, blink and the cursor in a pending line
// end; then a few changed cells; then the 40-column width.
TEST_P(TerminalScreenShown, CellForCell) {
    const ScreenCase& p = GetParam();
    TmuxSession tmux(screenProbe(p.term, p.locale));
    expectShows(tmux, dumpPath(), 1, p.depth);
    EXPECT_EQ(cursor(tmux), "79,19,1");  // the pending line end of row 20 shows in column 80

    tmux.sendKeys({"c"});
    expectShows(tmux, dumpPath(), 2, p.depth);
    EXPECT_EQ(readModel(dumpPath())->cells[0][0].code, 219);

    tmux.sendKeys({"w"});
    expectShows(tmux, dumpPath(), 3, p.depth);
    // Each cell is two columns: blocks fill both, half blocks their half,
    // double lines go on to the right, letters leave a blank.
    EXPECT_EQ(row(tmux, 1), "W 4 0   ██══╔═█  █▒▒  a b");
    EXPECT_EQ(cursor(tmux), "12,4,1");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalScreenShown,
    ::testing::Values(
        // LC_ALL=C also shows that a locale without UTF-8 falls back to C.UTF-8.
        ScreenCase{"Tmux256ColourNonUtf8Locale", "tmux-256color", "LC_ALL=C", Depth::sixteen},
        ScreenCase{"Screen8Colours", "screen", "LANG=C.UTF-8", Depth::eight},
        ScreenCase{"Vt100NoColours", "vt100", "LANG=C.UTF-8", Depth::mono}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct KeyCase {
    const char* tmuxKey;
    const char* hex;
};

const KeyCase keyCases[] = {
    {"F1", "00 3B"},    {"F2", "00 3C"},   {"F3", "00 3D"},     {"F4", "00 3E"},
    {"F5", "00 3F"},    {"F6", "00 40"},   {"F7", "00 41"},     {"F8", "00 42"},
    {"F9", "00 43"},    {"F10", "00 44"},  {"F11", "00 85"},    {"F12", "00 86"},
    {"Up", "00 48"},    {"Down", "00 50"}, {"Left", "00 4B"},   {"Right", "00 4D"},
    {"Home", "00 47"},  {"End", "00 4F"},  {"PPage", "00 49"},  {"NPage", "00 51"},
    {"IC", "00 52"},    {"DC", "00 53"},   {"C-Left", "00 73"}, {"C-Right", "00 74"},
    {"C-End", "00 75"}, {"BSpace", "08"},  {"C-h", "08"},       {"Escape", "1B"},
    {"Enter", "0D"},    {"Tab", "09"},     {"a", "61"},         {"C-c", "03"},
    {"C-z", "1A"},      {"C-s", "13"},     {"C-q", "11"},
};

class TerminalKeysDecoded : public TerminalProbeTest,
                            public ::testing::WithParamInterface<const char*> {};

}  // namespace

// Every key is sent alone and waited for, so a lone Escape stays a key.
TEST_P(TerminalKeysDecoded, ToKeyTexts) {
    TmuxSession tmux(
        {"env", std::string("TERM=") + GetParam(), "LANG=C.UTF-8", probePath(), "keys"});
    ASSERT_TRUE(tmux.waitForText("KEYS 0"));
    int count = 0;
    // False when the key gave no key text at all.
    auto decoded = [&](const std::string& name, const std::string& hex) {
        std::string counter = "KEYS " + std::to_string(++count);
        if (!tmux.waitFor([&] { return row(tmux, 1) == counter; })) return false;
        EXPECT_EQ(row(tmux, 2), "LAST " + hex) << name;
        return true;
    };
    for (const auto& k : keyCases) {
        tmux.sendKeys({k.tmuxKey});
        ASSERT_TRUE(decoded(k.tmuxKey, k.hex)) << k.tmuxKey << " gave no key";
    }
    tmux.sendKeys({"é"}, true);  // typed Unicode comes back as its code page 437 code
    ASSERT_TRUE(decoded("é", "82")) << "é gave no key";
    tmux.sendKeys({"M-x"});
    ASSERT_TRUE(decoded("M-x", "00 2D")) << "M-x gave no key";
    // A key the terminal description does not know is no key at all, never an
    // Escape followed by typed text: the next key is the next text.
    tmux.sendKeys({"\033[99~"}, true);
    tmux.sendKeys({"M-Up"});
    tmux.sendKeys({"b"});
    ASSERT_TRUE(decoded("b", "62")) << "b gave no key";
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeysDecoded,
                         ::testing::Values("tmux-256color", "xterm", "screen"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name == "tmux-256color" ? std::string("Tmux256Colour") : name;
                         });

// Smaller than 80x25 a notice asks for more room; larger, the screen sits at
// the top left with the rest blank; back at 80x25 it is whole again. The
// program is not told: it draws no new frame.
TEST_F(TerminalProbeTest, ResizeShowsNoticeAndComesBackWhole) {
    TmuxSession tmux(screenProbe("tmux-256color"));
    expectShows(tmux, dumpPath(), 1, Depth::sixteen);

    tmux.resize(60, 20);
    EXPECT_TRUE(tmux.waitForText("BANNERIX needs a terminal of 80 x 25."));
    EXPECT_TRUE(tmux.waitForText("This one is 60 x 20: please make it larger."));
    EXPECT_EQ(tmux.display("#{cursor_flag}"), "0");

    tmux.resize(100, 30);
    expectShows(tmux, dumpPath(), 1, Depth::sixteen);
    auto cells = parseCapture(tmux.capture(true));
    ASSERT_EQ(cells.size(), 30u);
    for (int r = 0; r < 30; ++r) {
        for (std::size_t c = r < 25 ? 80 : 0; c < cells[r].size(); ++c) {
            EXPECT_EQ(cells[r][c].glyph, " ") << "row " << r + 1 << " column " << c + 1;
        }
    }

    tmux.resize(80, 25);
    expectShows(tmux, dumpPath(), 1, Depth::sixteen);
    EXPECT_EQ(readModel(dumpPath())->frame, 1);
}

// The shell runs on the same terminal in its normal mode, on the same
// screen below what it shows; SIGINT sent to the editor meanwhile does not
// end it; afterwards the screen is back whole.
TEST_F(TerminalProbeTest, InterpreterGetsTheTerminalInItsNormalMode) {
    TmuxSession tmux(screenProbe("tmux-256color"));
    expectShows(tmux, dumpPath(), 1, Depth::sixteen);
    int pid = probePid(tmux);
    ASSERT_GT(pid, 0);

    tmux.sendKeys({"i"});
    ASSERT_TRUE(tmux.waitForText("HANDED-OVER"));
    expectSaneMode(tmux);
    EXPECT_TRUE(tmux.waitForText("BRIGHT WHITE ON RED", std::chrono::milliseconds(0)));
    EXPECT_EQ(tmux.display("#{cursor_flag}"), "1");
    kill(pid, SIGINT);
    tmux.sendKeys({"Enter"});
    expectShows(tmux, dumpPath(), 2, Depth::sixteen);
    EXPECT_NE(row(tmux, 25).find("RUN 0"), std::string::npos);

    tmux.sendKeys({"I"});
    expectShows(tmux, dumpPath(), 3, Depth::sixteen);
    EXPECT_NE(row(tmux, 25).find("RUN 5"), std::string::npos);
}

// Processor time of a process so far, in clock ticks.
long processorTicks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream in(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 13; ++i) in >> field;  // state .. cmajflt
    in >> utime >> stime;
    return utime + stime;
}

// Waiting for a key blocks in the terminal read: no processor is used.
TEST_F(TerminalProbeTest, WaitingForAKeyUsesNoProcessor) {
    TmuxSession tmux(screenProbe("tmux-256color"));
    expectShows(tmux, dumpPath(), 1, Depth::sixteen);
    int pid = probePid(tmux);
    ASSERT_GT(pid, 0);
    long before = processorTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LE(processorTicks(pid) - before, 5);  // of 100 a second
}

// Whether the process has ended (gone, or a zombie nobody has reaped yet).
bool ended(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state)) return true;
    return state == "Z" || state == "X";
}

// A terminal that goes away without a SIGHUP reaching the program (it is
// not the terminal's controlling process) ends the program rather than
// leaving it reading an endless end of file.
TEST_F(TerminalProbeTest, TerminalGoneWithoutHangupSignalEndsTheProgram) {
    int pid = 0;
    {
        TmuxSession tmux({"setsid", "-w", "env", "TERM=tmux-256color", "LANG=C.UTF-8", probePath(),
                          "screen", dumpPath()});
        expectShows(tmux, dumpPath(), 1, Depth::sixteen);
        pid = probePid(tmux);
        ASSERT_GT(pid, 0);
    }
    EXPECT_TRUE(TmuxSession::waitFor([&] { return ended(pid); }));
    if (!ended(pid)) kill(pid, SIGKILL);
}

namespace {

struct EndCase {
    const char* name;
    int signal;  // 0: the key T, an exception nobody catches
};

class TerminalRestoredOnEnd : public TerminalProbeTest,
                              public ::testing::WithParamInterface<EndCase> {};

}  // namespace

TEST_P(TerminalRestoredOnEnd, ModeCursorAndScreen) {
    TmuxSession tmux(probeInShell(probeCommand("TERM=tmux-256color")));
    expectShows(tmux, dumpPath(), 1, Depth::sixteen);
    int pid = probePid(tmux);
    ASSERT_GT(pid, 0);
    if (GetParam().signal != 0) {
        kill(pid, GetParam().signal);
    } else {
        tmux.sendKeys({"T"});
    }
    ASSERT_TRUE(tmux.waitForText("STTY-DONE"));
    expectSaneMode(tmux);
    EXPECT_EQ(tmux.display("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.display("#{cursor_flag}"), "1");
    EXPECT_FALSE(tmux.waitForText("EXIT=0", std::chrono::milliseconds(0)));
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalRestoredOnEnd,
                         ::testing::Values(EndCase{"Term", SIGTERM}, EndCase{"Hup", SIGHUP},
                                           EndCase{"Int", SIGINT}, EndCase{"Quit", SIGQUIT},
                                           EndCase{"Segv", SIGSEGV}, EndCase{"Abrt", SIGABRT},
                                           EndCase{"UncaughtException", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalProbeTest, NormalEndRestoresTheTerminal) {
    TmuxSession tmux(probeInShell(probeCommand("TERM=screen")));
    expectShows(tmux, dumpPath(), 1, Depth::eight);
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitForText("STTY-DONE"));
    EXPECT_TRUE(tmux.waitForText("EXIT=0", std::chrono::milliseconds(0)));
    expectSaneMode(tmux);
    EXPECT_EQ(tmux.display("#{cursor_flag}"), "1");
}

namespace {

struct StartCase {
    const char* name;
    const char* env;
    const char* redirect;
    const char* message;
};

class TerminalStartRefused : public TerminalProbeTest,
                             public ::testing::WithParamInterface<StartCase> {};

}  // namespace

// The message says what is wrong and what to do, the exit status is not 0,
// and the terminal is left as it was.
TEST_P(TerminalStartRefused, WithAMessage) {
    const StartCase& p = GetParam();
    TmuxSession tmux(probeInShell(probeCommand(p.env) + p.redirect), 250, 25);
    ASSERT_TRUE(tmux.waitForText("STTY-DONE"));
    EXPECT_TRUE(tmux.waitForText(p.message, std::chrono::milliseconds(0))) << p.message;
    EXPECT_TRUE(tmux.waitForText("EXIT=1", std::chrono::milliseconds(0)));
    expectSaneMode(tmux);
}

INSTANTIATE_TEST_SUITE_P(Problems, TerminalStartRefused,
                         ::testing::Values(StartCase{"TermUnset", "-u TERM", "", "TERM is not set"},
                                           StartCase{"TermDumb", "TERM=dumb", "",
                                                     "TERM=dumb cannot show a full screen"},
                                           StartCase{"TermUnknown", "TERM=no-such-terminal", "",
                                                     "TERM=no-such-terminal is not known here"},
                                           StartCase{"InputRedirected", "TERM=tmux-256color",
                                                     " < /dev/null", "must run in a terminal"},
                                           StartCase{"OutputRedirected", "TERM=tmux-256color",
                                                     " > /dev/null", "must run in a terminal"}),
                         [](const auto& info) { return std::string(info.param.name); });
