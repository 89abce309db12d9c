// The command line's output is whole or not there: an interrupted, failed,
// killed or concurrent -o leaves the old file byte for byte or one whole new
// one; a terminal gets its colours reset; control codes in cells never reach
// a terminal; the output that is the input is refused.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/CliTestSupport.h"
#include "export/Formats.h"
#include "export/VisibleCodes.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
const std::string oldContent = "the old file, which must survive\n";

// The real binary in the current directory, its standard input a pipe that
// the test writes, its standard output /dev/null or the given descriptor.
class Child {
public:
    // Paths, child.err among them, are relative to the current directory, so a test creates its
    // ScratchDir before its Child.
    explicit Child(const std::vector<std::string>& args, int out = -1, std::optional<rlim_t> fileLimit = {}) {
        int input[2];
        EXPECT_EQ(pipe(input), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(input[0], 0);
            int sink = out >= 0 ? out : open("/dev/null", O_WRONLY);
            dup2(sink, 1);
            dup2(open("child.err", O_WRONLY | O_CREAT | O_APPEND, 0600), 2);
            // Without this the child would hold a write end of its own input pipe, and would never
            // see the end of input after the parent's closeInput().
            close(input[1]);
            if (fileLimit) {
                // Both the soft and the hard limit are set, and they stay in force across execve.
                rlimit limit{*fileLimit, *fileLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // The pointers lead into the strings of args, which outlive the execve call; the casts
            // only satisfy its signature, as it does not change the strings.
            std::vector<char*> argv{const_cast<char*>(BANNERIX_BINARY)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            // The program gets PATH and nothing else, so variables set where the tests run cannot
            // change its output.
            char path[] = "PATH=/usr/bin:/bin";
            char* envp[] = {path, nullptr};
            execve(BANNERIX_BINARY, argv.data(), envp);
            // Reached only when execve fails. _exit skips the exit handlers and stream buffers
            // that the fork copied from the test process.
            _exit(127);
        }
        // With the parent's read end closed, writing to a child that has ended fails at once
        // instead of filling the pipe and blocking.
        close(input[0]);
        input_ = input[1];
        // Such a write then returns an error, on which feed() stops, where SIGPIPE would end the
        // whole test run. The setting holds for the process from here on.
        signal(SIGPIPE, SIG_IGN);
    }
    // The input is closed first, so that a child still reading comes to its end and wait() can
    // return. After an explicit wait() pid_ is -1 and there is nothing left to wait for.
    ~Child() {
        closeInput();
        if (pid_ > 0) wait();
    }

    // One write may take only part of the text, so the loop goes on from where it stopped. It
    // blocks while the pipe is full, and gives up without a failure when the child is gone.
    void feed(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(input_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    void closeInput() {
        if (input_ >= 0) close(input_);
        // Makes a second call harmless; otherwise the destructor could close a descriptor that has
        // since been given to something else.
        input_ = -1;
    }
    // Only for use before wait(), which sets pid_ to -1: kill would take that as every process the
    // user may signal.
    void send(int signal) { kill(pid_, signal); }
    // The exit status, or 1000 + the signal that ended it.
    int wait() {
        // A child that catches SIGINT and exits by itself can give 130, while one that SIGINT
        // kills gives 1002, so the tests can tell the two apart.
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

// The hidden temporary files in the current directory.
std::vector<fs::path> temporaries() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(".")) {
        if (entry.path().filename().string().starts_with(".~")) found.push_back(entry.path());
    }
    return found;
}

// Waits until a temporary file holds at least `bytes`; false after 20 s.
bool temporaryHolds(std::uintmax_t bytes) {
    for (int tries = 0; tries < 2000; ++tries) {
        for (const fs::path& path : temporaries()) {
            // The file may vanish between the listing and this call. file_size then returns the
            // largest possible number, which would pass the comparison, so ec has to be checked as
            // well.
            std::error_code ec;
            if (fs::file_size(path, ec) >= bytes && !ec) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Line " + std::to_string(i) + " of the sign\n";
    return text;
}

// No byte of the output that a terminal or an ANSI-art reader obeys, but
// for the format's own: SGR sequences (ansi, ans), CR LF, the end-of-file
// byte before an ans record. In the Unicode formats the bytes above 127
// belong to the characters, and only C2 80 to C2 9F are C1 controls.
std::string obeyedBytes(std::string bytes, const std::string& format) {
    bool unicode = format != "cp437" && format != "ans";
    // Cuts off the 128-byte record and the end-of-file byte before it, so the output must hold at
    // least 129 bytes. An end-of-file byte earlier in the body is still examined.
    if (format == "ans") bytes.resize(bytes.size() - 129);
    std::string found;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto byte = static_cast<unsigned char>(bytes[at]);
        // Skips ESC, "[", digits and semicolons only when an "m" follows: for ESC[0;31m the loop
        // resumes after the "m". A sequence with another ending, such as ESC[2J, falls through to
        // the checks below.
        if (byte == 27 && (format == "ans" || format == "ansi") && bytes.compare(at, 2, "\x1b[") == 0) {
            std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
            if (end != std::string::npos && bytes[end] == 'm') {
                at = end;
                continue;
            }
        }
        // A carriage return is excused only directly before a line feed; a lone one goes on to the
        // last check.
        if (byte == 13 && bytes.compare(at, 2, "\r\n") == 0) continue;
        if (unicode && byte >= 128) {
            // The 8-bit CSI, U+009B, is C2 9B in UTF-8 and is reported, while U+00A0, C2 A0,
            // passes.
            if (byte == 0xC2 && at + 1 < bytes.size() && static_cast<unsigned char>(bytes[at + 1]) < 0xA0) found += "C1 ";
            continue;
        }
        // A code that visible() maps to something else counts as obeyed. Its decimal value goes
        // into the result, so a failed comparison with "" shows which bytes came through.
        if (byte != 10 && VisibleCodes::visible(byte) != byte) found += std::to_string(byte) + " ";
    }
    return found;
}
}  // namespace

TEST(SafeOutput, ASignalMidWriteLeavesTheOldFileAndNoTemporary) {
    struct Case {
        std::string format;
        int signal;
    };
    const std::vector<Case> cases = {{"utf8", SIGINT}, {"html", SIGTERM}, {"ans", SIGHUP}, {"png", SIGINT}};
    for (const Case& c : cases) {
        if (c.format == "png" && !pngAvailable()) continue;
        ScratchDir dir;
        dir.write("keep.out", oldContent);
        Child child({"render", "-f", c.format, "-o", "keep.out"});
        // The input stays open, so the program is still waiting for more text when the signal
        // comes and cannot have put its output in place yet.
        child.feed(lines(400));
        // The picture keeps its cells until the end: its temporary file is empty meanwhile.
        EXPECT_TRUE(temporaryHolds(c.format == "png" ? 0 : 16 * 1024)) << c.format;
        child.send(c.signal);
        // 128 plus the signal is an exit status, 130 for SIGINT: the program has to catch the
        // signal and end by itself, which gives it the chance to remove its temporary file.
        EXPECT_EQ(child.wait(), 128 + c.signal) << c.format;
        EXPECT_EQ(dir.read("keep.out"), oldContent) << c.format;
        EXPECT_TRUE(temporaries().empty()) << c.format;
    }
}

TEST(SafeOutput, AWriteThatFailsMidwayKeepsTheOldFile) {
    ScratchDir dir;
    dir.write("keep.txt", oldContent);
    // The limit of 20 KiB is meant to fall inside the output of 300 lines, so the write fails
    // after part of it has reached the disk.
    Child child({"render", "-o", "keep.txt"}, -1, 20 * 1024);
    child.feed(lines(300));
    child.closeInput();
    // Passing the limit also raises SIGXFSZ, whose default action ends the process; wait() would
    // then return more than 1000. Status 1 means the program outlived it and reported the error.
    EXPECT_EQ(child.wait(), 1);
    EXPECT_EQ(dir.read("keep.txt"), oldContent);
    EXPECT_EQ(dir.read("child.err"), "bannerix: cannot write 'keep.txt': File too large\n");
    EXPECT_TRUE(temporaries().empty());
}

// Both pictures keep their cells under one limit, checked as the rows come.
TEST(SafeOutput, APictureTooBigFailsAtOnceNamingTheLimit) {
    for (std::string picture : {"a PNG picture", "an SVG picture"}) {
        std::string format = picture.ends_with("PNG picture") ? "png" : "svg";
        if (format == "png" && !pngAvailable()) continue;
        SCOPED_TRACE(format);
        ScratchDir dir;
        dir.write("old." + format, oldContent);
        CliRun run = runBinary({"render", "-f", format, "-o", "old." + format}, lines(20000));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(picture + " may be at most 1000000 pixels a side"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("-w"), std::string::npos);
        EXPECT_EQ(dir.read("old." + format), oldContent);
        // The first picture is too tall, this one too wide: -w 0 sets no limit, so all the letters
        // stand on one banner line.
        CliRun wide = runBinary({"render", "-f", format, "-w", "0", "-o", "old." + format, std::string(20000, 'W')});
        EXPECT_EQ(wide.status, 1);
        EXPECT_NE(wide.err.find("4194304 cells"), std::string::npos) << wide.err;
        EXPECT_EQ(dir.read("old." + format), oldContent);
        EXPECT_TRUE(temporaries().empty());
    }
}

TEST(SafeOutput, SourceDateEpochIsCheckedOnlyWhereADateIsWritten) {
    struct Case {
        std::string format;
        std::string epoch;
        int status;
        std::string date;  // in the record, when written
    };
    // 253402300799 is the last second of the year 9999; one more needs a five-digit year, which
    // the eight-digit date cannot hold. The value of twenty nines does not fit in 64 bits. "abc"
    // does no harm with utf8, which writes no date.
    const std::vector<Case> cases = {
        {"utf8", "abc", 0, ""},           {"ans", "abc", 1, ""},
        {"ans", "1e9", 1, ""},            {"ans", "-1", 1, ""},
        {"ans", "253402300800", 1, ""},   {"ans", "99999999999999999999", 1, ""},
        {"ans", "253402300799", 0, "99991231"}, {"ans", "0", 0, "19700101"},
        {"ans", "1798070400", 0, "20261224"},
    };
    for (const Case& c : cases) {
        CliSetting setting;
        setting.env["SOURCE_DATE_EPOCH"] = c.epoch;
        CliRun run = runCli({"render", "-f", c.format, "Hi"}, setting);
        EXPECT_EQ(run.status, c.status) << c.format << " " << c.epoch;
        if (c.status == 1) {
            EXPECT_EQ(run.err, "bannerix: invalid SOURCE_DATE_EPOCH '" + c.epoch +
                                   "': it must be a whole number of seconds since 1970 before the year 10000\n");
        }
        if (!c.date.empty()) {
            // The record is the last 128 bytes, and its date takes eight of them from offset 82,
            // as year, month and day.
            EXPECT_EQ(run.out.substr(run.out.size() - 128 + 82, 8), c.date) << c.epoch;
        }
    }
}

TEST(SafeOutput, ASignalResetsTheColoursOfATerminal) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ScratchDir dir;
    std::string shown;
    int status = 0;
    {
        Child child({"render", "-f", "ansi"}, slave);
        // Leaves the slave side to the child alone, so that reading the master fails once the
        // child has ended, and the draining loop below can stop.
        close(slave);
        child.feed("Blue\n");
        char buffer[4096];
        // Waits for a finished row, so the signal comes after colours have been in use. A terminal
        // turns a written newline into CR LF, hence the \r\n.
        while (shown.find("\x1b[0m\r\n") == std::string::npos) {
            pollfd ready{master, POLLIN, 0};
            ASSERT_GT(poll(&ready, 1, 20000), 0) << "no banner came";
            ssize_t n = read(master, buffer, sizeof buffer);
            ASSERT_GT(n, 0);
            shown.append(buffer, static_cast<std::size_t>(n));
        }
        child.send(SIGINT);
        status = child.wait();
        pollfd ready{master, POLLIN, 0};
        // Output can still lie in the terminal's buffer after the child is gone. The loop takes it
        // until 200 ms pass in silence or the read fails.
        for (ssize_t n; poll(&ready, 1, 200) > 0 && (n = read(master, buffer, sizeof buffer)) > 0;) {
            shown.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(master);
    EXPECT_EQ(status, 130);
    // A row's own reset has a line break after it. A reset after the last line break, with nothing
    // behind it, is the one the signal brought about.
    EXPECT_TRUE(shown.ends_with("\n\x1b[0m")) << shown.substr(shown.size() - 20);
}

TEST(SafeOutput, TheOutputThatIsTheInputIsRefused) {
    ScratchDir dir;
    std::string capture;
    for (int row = 0; row < 23; ++row) capture += std::string(78, 'X') + "\r\n";
    dir.write("TEMP.SCR", capture);
    fs::create_symlink("TEMP.SCR", "link.scr");
    // The last two spellings differ from the input's name, so comparing names would not be enough;
    // the message gives the input's name each time.
    for (std::string output : {"TEMP.SCR", "link.scr", "./TEMP.SCR"}) {
        CliRun run = runBinary({"export", "-o", output, "TEMP.SCR"});
        EXPECT_EQ(run.status, 1) << output;
        EXPECT_EQ(run.err, "bannerix: will not write 'TEMP.SCR' over itself: the output is the input\n");
        EXPECT_EQ(dir.read("TEMP.SCR"), capture);
    }
    dir.write("words.txt", "Hi\n");
    // Here the program is given no input name at all and has to recognise the file through its
    // standard input. The shell's "<" opens the file without changing it.
    CliRun render = runProgram("/bin/sh", {"-c", std::string(BANNERIX_BINARY) + " render -o words.txt < words.txt"});
    EXPECT_EQ(render.status, 1);
    EXPECT_EQ(dir.read("words.txt"), "Hi\n");
    EXPECT_TRUE(temporaries().empty());
}

TEST(SafeOutput, ExportReadsAPipeAndStandardInput) {
    ScratchDir dir;
    std::string capture;
    for (int row = 0; row < 23; ++row) capture += std::string(78, row % 2 ? '\xdb' : '\xb0') + "\r\n";
    dir.write("TEMP.SCR", capture);
    std::string expected = runBinary({"export", "-f", "utf8", "TEMP.SCR"}).out;
    ASSERT_FALSE(expected.empty());
    std::string binary = BANNERIX_BINARY;
    // All three must give what reading the named file gave. In the last, the "-" after -o means
    // standard output and the final one standard input; the check below the loop makes sure that
    // no file called "-" appears.
    for (const std::string& line : {"cat TEMP.SCR | " + binary + " export -f utf8 -",
                                    "cat TEMP.SCR | " + binary + " export -f utf8 /dev/stdin",
                                    binary + " export -f utf8 -o - - < TEMP.SCR"}) {
        CliRun run = runProgram("/bin/sh", {"-c", line});
        EXPECT_EQ(run.status, 0) << line << run.err;
        EXPECT_EQ(run.out, expected) << line;
    }
    EXPECT_FALSE(dir.exists("-"));
}

// In the row the literal is split after \x9b because a hex escape takes every hex digit behind it,
// and would swallow the 31.
TEST(SafeOutput, ACraftedCaptureReachesNoTerminalInAnyFormat) {
    ScratchDir dir;
    // A title, the clipboard through OSC 52, a hidden cursor, a clear, the
    // end of an ans body and the 8-bit CSI, as cells of the capture.
    std::string row = "\x1b]0;owned\x07\x1b]52;c;aGk=\x07\x1b[?25l\x1b[2J\x1a\x9b" "31m\x05\x0e\x0f\x18";
    std::string capture;
    for (int i = 0; i < 23; ++i) capture += row + "\r\n";
    dir.write("TEMP.SCR", capture);
    std::vector<std::string> formats = {"utf8", "ansi", "cp437", "ans", "html"};
    for (const std::string& format : formats) {
        CliRun run = runBinary({"export", "-f", format, "-o", "out", "TEMP.SCR"});
        // An ASSERT, since obeyedBytes cuts the record off an ans file and needs a complete
        // output.
        ASSERT_EQ(run.status, 0) << format << run.err;
        EXPECT_EQ(obeyedBytes(dir.read("out"), format), "") << format;
        // The warning is expected for these two formats and must be absent for the other three.
        bool raw = format == "cp437" || format == "ans";
        EXPECT_EQ(run.err.find("hold a control code, written as a visible look-alike") != std::string::npos, raw)
            << format << run.err;
    }
}

TEST(SafeOutput, KilledAndConcurrentWritersLeaveOneWholeFile) {
    ScratchDir dir;
    std::vector<std::string> whole = {oldContent};
    std::vector<std::vector<std::string>> args;
    for (int writer = 0; writer < 8; ++writer) {
        // Each writer has its own letter, so a mixture of two outputs matches none of the whole
        // files.
        std::string text(3000, static_cast<char>('A' + writer));
        args.push_back({"render", "-f", "html", text});
        whole.push_back(runBinary(args.back()).out);
    }
    for (int round = 0; round < 6; ++round) {
        dir.write("same.html", oldContent);
        std::vector<std::unique_ptr<Child>> children;
        // Each list is copied, so the -o inserted after "render" does not pile up in args from
        // round to round.
        for (std::vector<std::string> a : args) {
            a.insert(a.begin() + 1, {"-o", "same.html"});
            children.push_back(std::make_unique<Child>(a));
            // Closed before the next fork, so that no later child inherits this write end and
            // keeps the pipe open.
            children.back()->closeInput();
        }
        // The pause grows from 0 to 100 ms over the rounds, so the kill strikes the writers at
        // different stages of their work.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 20));
        // Writers 0, 2, 4 and 6 are killed while the others run on. One that has already finished
        // is not yet waited for, so its process number cannot belong to another process.
        for (std::size_t i = 0; i < children.size(); i += 2) children[i]->send(SIGKILL);
        for (auto& child : children) child->wait();
        std::string result = dir.read("same.html");
        EXPECT_NE(std::find(whole.begin(), whole.end(), result), whole.end()) << "round " << round;
        for (const fs::path& left : temporaries()) fs::remove(left);  // what kill -9 leaves
    }
}
