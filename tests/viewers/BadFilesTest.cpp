// Files to play, to show or to replay that are not what the editor expects:
// binary, huge, a directory, unreadable, a FIFO, gone while open, a capture
// with lines of other lengths. Each run happens in a child process with a time
// limit, so a run that hangs fails the test instead of stopping the suite.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "support/Scenario.h"
#include "support/TestHelpers.h"

using namespace std::chrono_literals;

namespace {

// Runs `body` in a child process and hands back the text it returns; nothing
// when the child has not finished within the limit (it is then killed) or
// did not finish normally.
std::optional<std::string> inChild(const std::function<std::string()>& body,
                                   std::chrono::seconds limit = 30s) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        std::string result;
        try {
            result = body();
        } catch (...) {
            result = "an exception left the run";
        }
        ssize_t ignored = write(pipeEnds[1], result.data(), result.size());
        (void)ignored;
        _exit(0);
    }
    close(pipeEnds[1]);
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(pipeEnds[0]);
            return std::nullopt;
        }
        std::this_thread::sleep_for(10ms);
    }
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    close(pipeEnds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

bool shows(const TextScreen& frame, std::string_view text) {
    for (int row = 1; row <= TextScreen::rows; ++row) {
        if (rowText(frame, row, 1, frame.width()).find(text) != std::string::npos) return true;
    }
    return false;
}

// The read-file command's end message, at the start of a row.
bool showsPlayEnd(const TextScreen& frame) {
    for (int row = 1; row <= TextScreen::rows; ++row) {
        if (rowText(frame, row, 1, 13) == " End of file ") return true;
    }
    return false;
}

// How a run went, as the frames show it: the messages that appeared, how
// often the title was drawn, and how the run ended.
std::string outcome(const Scenario& s, const std::string& ending) {
    std::string out;
    auto seen = [&](std::string_view text) {
        return s.firstFrame([&](const TextScreen& f) { return shows(f, text); }) != nullptr;
    };
    if (s.firstFrame(showsPlayEnd) != nullptr) out += "played to the end; ";
    if (seen("===> End of file <===")) out += "help to the end; ";
    if (seen("File or path not found!")) out += "not found; ";
    for (int code : {5, 53, 57, 62, 64, 75, 76}) {
        if (seen(" BASIC ERROR # " + std::to_string(code) + " ")) {
            out += "error " + std::to_string(code) + "; ";
        }
    }
    int titles = 0;
    bool onTitle = false;
    for (const SimPlatform::Frame& frame : s.sim.shown) {
        bool title = rowText(frame.screen, 17, 25, 40) == "BANNERIX version";
        if (title && !onTitle) ++titles;
        onTitle = title;
    }
    return out + "titles " + std::to_string(titles) + "; " + ending;
}

// Runs the session: "waiting" when it waits with no key left, "ended with"
// its status, or "spinning" when it runs on without ever waiting.
std::string runToOutcome(Scenario& s) {
    std::string ending;
    try {
        ending = "ended with " + std::to_string(s.program.run());
    } catch (const ScriptEnded&) {
        ending = "waiting";
    } catch (const Spinning&) {
        ending = "spinning";
    }
    return outcome(s, ending);
}

std::string randomBytes(std::size_t n, std::string_view without) {
    std::mt19937 rng(7);
    std::string bytes;
    while (bytes.size() < n) {
        char c = static_cast<char>(rng() & 0xFF);
        if (without.find(c) == std::string_view::npos) bytes += c;
    }
    return bytes;
}

// The keys that page through a help text of any length, then leave it.
void pageThrough(SimPlatform& sim, int pages) {
    for (int i = 0; i < pages; ++i) sim.key(" ", 100ms);
}

void makeSparse(const std::filesystem::path& path, std::uintmax_t size) {
    { std::ofstream create(path); }
    std::filesystem::resize_file(path, size);
}

constexpr std::uintmax_t hugeSize = 300ull * 1024 * 1024;

}  // namespace

TEST(BadFiles, BinaryFilePlaysToTheEnd) {
    auto result = inChild([] {
        Scenario s;
        s.writeCapture();
        s.startEditing().play("BINARY.DAT", randomBytes(1000, std::string("\x1a\x1b", 2)));
        return runToOutcome(s);
    });
    EXPECT_EQ(result, "played to the end; titles 1; waiting");
}

// An escape character in the file ends the program as Escape does.
TEST(BadFiles, BinaryFileWithAnEscapeEndsTheProgram) {
    auto result = inChild([] {
        Scenario s;
        s.writeCapture();
        s.startEditing().play("BINARY.DAT", randomBytes(500, std::string("\x1a\x1b", 2)) + "\x1b" + "MORE");
        return runToOutcome(s);
    });
    EXPECT_EQ(result, "titles 1; ended with 0");
}

TEST(BadFiles, BinaryHelpTextIsShownToTheEnd) {
    auto result = inChild([] {
        Scenario s;
        s.writeCapture();
        s.dir.write("$$$.$$$", randomBytes(6000, "\x1a"));
        s.startEditing().command(6);
        pageThrough(s.sim, 400);
        return runToOutcome(s);
    });
    EXPECT_EQ(result, "help to the end; titles 1; waiting");
}

// A sparse file of 300 MB (all bytes 0, which draw nothing) plays until
// Escape, which restarts the program.
TEST(BadFiles, HugeFilePlaysUntilEscape) {
    auto result = inChild([] {
        Scenario s;
        s.writeCapture();
        makeSparse(s.dir.path() / "HUGE.DAT", hugeSize);
        s.startEditing().readFile(s.typedDirectory(), "HUGE.DAT");
        s.sim.key("\x1b", 3s);
        return runToOutcome(s);
    });
    EXPECT_EQ(result, "titles 2; waiting");
}

// A help text of 300 MB, a few lines and then nothing but bytes 0: the
// viewer reads no more of it than it shows, and Escape at the first pause
// leaves it.
TEST(BadFiles, HugeHelpTextIsReadOnlyAsFarAsShown) {
    auto result = inChild([] {
        Scenario s;
        s.writeCapture();
        std::string lines;
        for (int i = 1; i <= 30; ++i) lines += "Line " + std::to_string(i) + "\r\n";
        s.dir.write("$$$.$$$", lines);
        std::filesystem::resize_file(s.dir.path() / "$$$.$$$", hugeSize);
        s.startEditing().command(6);
        s.sim.key("\x1b", 1s);
        std::string out = runToOutcome(s);
        bool paused = s.firstFrame([](const TextScreen& f) {
            return rowText(f, 23, 4, 10) == "Line 22";
        }) != nullptr;
        return (paused ? "first page; " : "") + out;
    });
    EXPECT_EQ(result, "first page; titles 1; waiting");
}

// A line without an end runs to the end of the file: 20 MB of bytes 0 make
// one empty line, then the end message.
TEST(BadFiles, LongestLineOfTheHelpTextIsReadToItsEnd) {
    auto result = inChild([] {
        Scenario s;
        s.writeCapture();
        makeSparse(s.dir.path() / "$$$.$$$", 20ull * 1024 * 1024);
        s.startEditing().command(6);
        return runToOutcome(s);
    });
    EXPECT_EQ(result, "help to the end; titles 1; waiting");
}

// A directory named as the file: a file that cannot be accessed (75), shown
// as an error number before the program ends.
TEST(BadFiles, DirectoryToPlayOrToShow) {
    auto play = inChild([] {
        Scenario s;
        s.writeCapture();
        std::filesystem::create_directory(s.dir.path() / "SUBDIR");
        s.startEditing().readFile(s.typedDirectory(), "SUBDIR");
        return runToOutcome(s);
    });
    EXPECT_EQ(play, "error 75; titles 1; ended with 0");
    auto help = inChild([] {
        Scenario s;
        s.writeCapture();
        std::filesystem::create_directory(s.dir.path() / "$$$.$$$");
        s.startEditing().command(6);
        return runToOutcome(s);
    });
    EXPECT_EQ(help, "error 75; titles 1; ended with 0");
}

// Run as root, the child gives up its rights first, so that the file's
// permissions count.
TEST(BadFiles, UnreadableFileToPlay) {
    auto result = inChild([] {
        Scenario s;
        s.writeCapture();
        s.dir.write("SECRET.TXT", "ABC");
        std::filesystem::permissions(s.dir.path() / "SECRET.TXT", std::filesystem::perms::none);
        std::filesystem::permissions(s.dir.path(), std::filesystem::perms::all);
        constexpr uid_t nobody = 65534;
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) return std::string("root");
        s.startEditing().readFile(s.typedDirectory(), "SECRET.TXT");
        return runToOutcome(s);
    });
    if (result == "root") GTEST_SKIP() << "the rights of root could not be given up";
    EXPECT_EQ(result, "error 75; titles 1; ended with 0");
}

// A FIFO with nobody writing to it must not stop the editor: it is either
// refused or read as a file without content, but the run goes on.
TEST(BadFiles, FifoToPlayOrToShowDoesNotHang) {
    auto play = inChild([] {
        Scenario s;
        s.writeCapture();
        mkfifo((s.dir.path() / "PIPE").c_str(), 0600);
        s.startEditing().readFile(s.typedDirectory(), "PIPE");
        return runToOutcome(s);
    }, 5s);
    EXPECT_TRUE(play) << "playing a FIFO hangs";
    auto help = inChild([] {
        Scenario s;
        s.writeCapture();
        mkfifo((s.dir.path() / "$$$.$$$").c_str(), 0600);
        s.startEditing().command(6);
        return runToOutcome(s);
    }, 5s);
    EXPECT_TRUE(help) << "showing a FIFO as the help text hangs";
}

// A device that never ends (bytes 0 for ever) as the help text: one line
// that never ends, read with no key heard meanwhile, unless it is refused.
TEST(BadFiles, EndlessDeviceAsTheHelpTextDoesNotHang) {
    auto help = inChild([] {
        Scenario s;
        s.writeCapture();
        std::filesystem::create_symlink("/dev/zero", s.dir.path() / "$$$.$$$");
        s.startEditing().command(6);
        return runToOutcome(s);
    }, 5s);
    EXPECT_TRUE(help) << "showing /dev/zero as the help text hangs";
}

// The file is removed or emptied while it plays: the display goes on with
// what the open file still gives and ends with its message. The file is
// longer than one read of the file service, so emptying it cuts it short.
TEST(BadFiles, FileThatVanishesWhilePlaying) {
    for (bool truncate : {false, true}) {
        auto result = inChild([truncate] {
            Scenario s;
            s.writeCapture();
            std::string text;
            while (text.size() < 200000) text += "A" + std::string(999, '*');
            auto path = s.dir.path() / "GOING.TXT";
            bool changed = false;
            s.sim.onReadKey = [&] {
                if (changed || s.sim.now() < Scenario::afterCurtain + 500ms) return;
                changed = true;
                if (truncate) {
                    std::filesystem::resize_file(path, 0);
                } else {
                    std::filesystem::remove(path);
                }
            };
            s.startEditing().play("GOING.TXT", text);
            std::string out = runToOutcome(s);
            return (changed ? "changed while open; " : "") + out;
        });
        EXPECT_EQ(result, "changed while open; played to the end; titles 1; waiting")
            << (truncate ? "emptied" : "removed");
    }
}

// A capture edited to lines of other lengths replays by the fit rule: short
// lines share a row while they fit, a long one runs on to the next row, and
// more lines than rows scroll the drawing area but never row 25.
TEST(BadFiles, CaptureWithOddLineLengthsReplaysByTheFitRule) {
    Scenario s;
    std::string capture = std::string(30, 'a') + "\r\n" + std::string(30, 'b') + "\r\n" +
                          std::string(30, 'c') + "\r\n" + std::string(100, 'd') + "\r\n\r\n" +
                          "eeeee";
    s.dir.write("TEMP.SCR", capture);
    s.startEditing();
    s.run();
    EXPECT_EQ(s.text(1), std::string(30, 'a') + std::string(30, 'b') + std::string(20, ' '));
    EXPECT_EQ(s.text(2), std::string(30, 'c') + std::string(50, ' '));
    EXPECT_EQ(s.text(3), std::string(80, 'd'));
    EXPECT_EQ(s.text(4), std::string(20, 'd') + "eeeee" + std::string(55, ' '));
    EXPECT_EQ(s.text(5), std::string(80, ' '));
    EXPECT_EQ(s.program.state().savedRow, 25) << "the loop has run: the cursor under the pen";
}

TEST(BadFiles, CaptureLongerThanTheScreenScrollsTheDrawingArea) {
    Scenario s;
    std::string capture;
    for (int line = 1; line <= 30; ++line) {
        std::string text = "line " + std::to_string(line);
        capture += text + std::string(78 - text.size(), '.') + "\r\n";
    }
    s.dir.write("TEMP.SCR", capture);
    s.startEditing();
    s.run();
    EXPECT_EQ(s.text(1, 1, 8), "line 7..");
    EXPECT_EQ(s.text(24, 1, 8), "line 30.");
    EXPECT_EQ(s.text(25, 1, 11), "F1=restart,");
}
