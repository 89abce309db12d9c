/*
 * Runs FileChannels against the real file system and checks the bytes read and written, the error
 * code for each failure, and what is left on disk. Output to a regular file takes the place of the
 * old one only when closeAll stores it, so many tests compare the directory before and after that
 * call. Devices and pipes are written in place instead. Tests share the fixture's one set of
 * channels, so a channel must be closed before it is opened again. Some tests lower limits of the
 * whole process and restore them at the end of a scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "console/host/FileChannels.h"
#include "console/host/HostTestSupport.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

class HostFiles : public ::testing::Test {
protected:
    // Leaves channel 3 open at the end of the file, so that the caller can test a read past the
    // end; the caller must close it before the next call.
    std::vector<std::string> linesOf(const std::string& bytes) {
        dir.write("IN.TXT", bytes);
        files.openInput("IN.TXT", 3);
        std::vector<std::string> lines;
        while (!files.atEnd(3)) lines.push_back(files.readLine(3));
        return lines;
    }

    std::string written(const std::function<void()>& write) {
        files.openOutput("OUT.TXT", 4);
        write();
        // The text reaches OUT.TXT only when the channel is closed, so the file is read back after
        // this.
        files.closeAll();
        return dir.read("OUT.TXT");
    }

    // Every entry of the scratch directory, hidden ones included.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before files, so the channels are destroyed while the directory still exists.
    ScratchDir dir;
    FileChannels files;
};

// How many file descriptors the process holds open now.
long openDescriptors() {
    // The iterator's own descriptor is in the listing, so the count is one higher than without it.
    // Both sides of a comparison carry that extra one, so it cancels out.
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
}

// Lowers a resource limit for the lifetime of the object.
class ScopedLimit {
public:
    ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
        getrlimit(resource_, &old_);
        rlimit lowered = old_;
        // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        lowered.rlim_cur = soft;
        setrlimit(resource_, &lowered);
    }
    ~ScopedLimit() { setrlimit(resource_, &old_); }

private:
    int resource_;
    rlimit old_{};
};

// A file size limit under which writes fail with "file too large" instead of
// raising the signal.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes)
        : previous(std::signal(SIGXFSZ, SIG_IGN)), limit(RLIMIT_FSIZE, bytes) {}
    ~FileSizeLimit() { std::signal(SIGXFSZ, previous); }
    // Must stay ahead of limit: members are initialised in the order of declaration, so the signal
    // is already ignored when the limit takes effect.
    void (*previous)(int);
    ScopedLimit limit;
};

// A CR ends a line and takes a following LF with it, but an LF alone is data, and so is a CR right
// after such an LF: "A\n\rB\rC" gives "A\n\rB" and "C". Byte 26 ends the file and zero bytes are
// dropped. A line end at the end of the file adds no empty line, while two CRs in a row enclose
// one. Literals are split after \x1a because the hex escape would otherwise swallow the C that
// follows.
TEST_F(HostFiles, ReadLineByteRules) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::string longLine(100000, 'x');
    const std::vector<Case> cases = {
        {"AB\r\nCD", {"AB", "CD"}},
        {std::string("AB\x1a") + "CD\r\n", {"AB"}},
        {"AB\nCD\r\n", {"AB\nCD"}},
        {"", {}},
        {"\x1a", {}},
        {"AB\rCD\r", {"AB", "CD"}},
        {"\r\n\r\n", {"", ""}},
        {"A\n\rB\rC", {"A\n\rB", "C"}},
        {"A\n\nB\r\n", {"A\n\nB"}},
        {std::string("A\0B\0\r\n", 6), {"AB"}},
        {"AB\r\x1a"
         "CD",
         {"AB"}},
        {"A\r\rB", {"A", "", "B"}},
        {longLine + "\r\nZ", {longLine, "Z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes.substr(0, 20)));
        EXPECT_EQ(linesOf(c.bytes), c.lines);
        EXPECT_EQ(errorCodeOf([&] { files.readLine(3); }), ErrorCode::inputPastEnd);
        files.closeAll();
    }
}

TEST_F(HostFiles, ReadCharDeliversEveryByteUpToByte26) {
    // The length 7 is given because the text holds a zero byte. Five bytes come before byte 26,
    // among them 0xff, which must not be taken for an end-of-file value of -1; the B behind byte
    // 26 is not delivered.
    dir.write("IN.TXT", std::string("A\r\n\0\xff\x1a"
                                    "B",
                                    7));
    files.openInput("IN.TXT", 3);
    std::string got;
    while (!files.atEnd(3)) got += files.readChar(3);
    EXPECT_EQ(got, std::string("A\r\n\0\xff", 5));
    EXPECT_EQ(errorCodeOf([&] { files.readChar(3); }), ErrorCode::inputPastEnd);
    EXPECT_TRUE(files.atEnd(3));
}

// A number gets a leading space or minus sign and a trailing space, so 1, 23, 0 and -7 join up as
// " 1  23  0 -7 ". Plain text goes out byte for byte, with no CR added to its LF and no end of
// file made of its byte 26. Quoted text leaves inner quotes as they are and ends the line itself.
TEST_F(HostFiles, WritesBytesNumbersAndQuotedTexts) {
    std::string text84(84, '#');
    EXPECT_EQ(written([&] {
                  files.writeText(4, text84);
                  files.lineEnd(4);
                  files.writeNumber(4, 1);
                  files.writeNumber(4, 23);
                  files.writeNumber(4, 0);
                  files.writeNumber(4, -7);
                  files.writeText(4, std::string("\x1a\0\n", 3));
                  files.writeQuoted(4, "a, \"b\" ");
              }),
              text84 + "\r\n" + " 1  23  0 -7 " + std::string("\x1a\0\n", 3) + "\"a, \"b\" \"\r\n");
    files.openInput("OUT.TXT", 3);
    EXPECT_EQ(files.readLine(3), text84);
}

// Three kinds of misuse have their own codes: a number out of range or a channel not open, a
// second open on a channel in use, whatever its mode, and reading from an output or writing to an
// input. Asking atEnd of an output counts as reading.
TEST_F(HostFiles, ChannelMisuse) {
    dir.write("IN.TXT", "x");
    EXPECT_EQ(errorCodeOf([&] { files.openInput("IN.TXT", 0); }), ErrorCode::badChannel);
    EXPECT_EQ(errorCodeOf([&] { files.openOutput("OUT.TXT", 16); }), ErrorCode::badChannel);
    EXPECT_EQ(errorCodeOf([&] { files.readLine(3); }), ErrorCode::badChannel);
    EXPECT_EQ(errorCodeOf([&] { files.writeText(4, "x"); }), ErrorCode::badChannel);
    files.openInput("IN.TXT", 3);
    files.openOutput("OUT.TXT", 4);
    EXPECT_EQ(errorCodeOf([&] { files.openInput("IN.TXT", 3); }), ErrorCode::fileAlreadyOpen);
    EXPECT_EQ(errorCodeOf([&] { files.openOutput("X.TXT", 3); }), ErrorCode::fileAlreadyOpen);
    EXPECT_EQ(errorCodeOf([&] { files.writeText(3, "x"); }), ErrorCode::badFileMode);
    EXPECT_EQ(errorCodeOf([&] { files.readLine(4); }), ErrorCode::badFileMode);
    EXPECT_EQ(errorCodeOf([&] { files.atEnd(4); }), ErrorCode::badFileMode);
    files.closeAll();
    // A second closeAll finds nothing open and does nothing.
    files.closeAll();
    EXPECT_EQ(errorCodeOf([&] { files.readLine(3); }), ErrorCode::badChannel);
}

TEST_F(HostFiles, HostFailuresMapToCodes) {
    fs::create_directory("SUB");
    dir.write("FILE.TXT", "x");
    dir.write("RO.TXT", "old");
    // No write permission is left on the file. The open for output has to refuse it, even though
    // the directory would allow an entry to be replaced.
    fs::permissions("RO.TXT", fs::perms::owner_read | fs::perms::group_read);
    struct Case {
        bool output;
        std::string name;
        int code;
    };
    // A missing directory and a file used as a directory both give pathNotFound; fileNotFound is
    // for a missing last part. Wildcards are refused in directory parts as well as in the last
    // one. The name of 300 characters is beyond the 255 bytes that common Linux file systems allow
    // for one name.
    const std::vector<Case> cases = {
        {false, "NOPE.TXT", ErrorCode::fileNotFound},
        {false, "NODIR\\X.TXT", ErrorCode::pathNotFound},
        {true, "NODIR\\X.TXT", ErrorCode::pathNotFound},
        {false, "FILE.TXT\\X.TXT", ErrorCode::pathNotFound},
        {true, "FILE.TXT\\X.TXT", ErrorCode::pathNotFound},
        {false, "SUB", ErrorCode::pathAccessError},
        {true, "SUB", ErrorCode::pathAccessError},
        {true, "SUB\\", ErrorCode::pathAccessError},
        {true, "RO.TXT", ErrorCode::pathAccessError},
        {false, "", ErrorCode::badFileName},
        {true, "*.TXT", ErrorCode::badFileName},
        {false, "A?.TXT", ErrorCode::badFileName},
        {true, "A:B:C", ErrorCode::badFileName},
        {true, "SU*\\X.TXT", ErrorCode::badFileName},
        {true, std::string(300, 'N'), ErrorCode::badFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorCodeOf([&] {
                      if (c.output) {
                          files.openOutput(c.name, 4);
                      } else {
                          files.openInput(c.name, 3);
                      }
                  }),
                  c.code);
    }
    // A failed open leaves the channel closed and creates nothing.
    files.openOutput("NEW.TXT", 4);
    files.openInput("FILE.TXT", 3);
    files.closeAll();
    EXPECT_EQ(entries(), (std::vector<std::string>{"FILE.TXT", "NEW.TXT", "RO.TXT", "SUB"}));
    EXPECT_EQ(dir.read("RO.TXT"), "old");
}

TEST_F(HostFiles, FullDeviceAndDeviceErrors) {
    // Every write to /dev/full fails for lack of space. The error comes from writeText itself, and
    // closeAll does not report it a second time.
    files.openOutput("/dev/full", 4);
    EXPECT_EQ(errorCodeOf([&] { files.writeText(4, "x"); }), ErrorCode::diskFull);
    EXPECT_EQ(errorCodeOf([&] { files.closeAll(); }), 0);
    // Reading a process's memory from address 0 is an I/O failure of the host.
    files.openInput("/proc/self/mem", 3);
    EXPECT_EQ(errorCodeOf([&] { files.readLine(3); }), ErrorCode::deviceIoError);
    // A device written in place stays the device.
    files.openOutput("/dev/null", 5);
    files.writeText(5, "gone");
    files.closeAll();
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(HostFiles, TooManyOpenFiles) {
    dir.write("IN.TXT", "x");
    std::vector<int> held;
    {
        // The limit leaves room for about sixteen more descriptors, which keeps the dup loop
        // short. The loop then takes them all, so the opens that follow find none.
        ScopedLimit limit(RLIMIT_NOFILE, static_cast<rlim_t>(openDescriptors() + 16));
        for (int fd; (fd = dup(0)) >= 0;) held.push_back(fd);
        int code = errorCodeOf([&] { files.openInput("IN.TXT", 3); });
        int outputCode = errorCodeOf([&] { files.openOutput("OUT.TXT", 4); });
        // Closed before the checks, so that they and the directory listing below have descriptors
        // to work with.
        for (int fd : held) close(fd);
        EXPECT_EQ(code, ErrorCode::tooManyFiles);
        EXPECT_EQ(outputCode, ErrorCode::tooManyFiles);
    }
    // If the first dup had failed, for instance because descriptor 0 was closed, the loop would
    // have held nothing.
    EXPECT_FALSE(held.empty());
    EXPECT_EQ(entries(), std::vector<std::string>{"IN.TXT"});
}

// Each way a file ends (read to its end, stored, written in place, spoiled,
// left unclosed, refused at the open as not a regular file) closes its descriptor.
TEST_F(HostFiles, EveryFileGivesBackItsDescriptor) {
    dir.write("IN.TXT", "line\r\n");
    fs::create_directory("SUB");
    // Nobody writes to this pipe, so a plain blocking open for reading would hang; the open below
    // must refuse it without waiting.
    ASSERT_EQ(mkfifo("PIPE", 0600), 0);
    const long before = openDescriptors();
    for (int round = 0; round < 3; ++round) {
        files.openInput("IN.TXT", 3);
        files.readLine(3);
        files.openOutput("OUT.TXT", 4);
        files.writeText(4, "x");
        files.openOutput("/dev/null", 5);
        files.closeAll();
        files.openOutput("/dev/full", 4);
        EXPECT_EQ(errorCodeOf([&] { files.writeText(4, "x"); }), ErrorCode::diskFull);
        files.closeAll();
        // The temporary is destroyed at the end of the statement with its output still open, which
        // is the unclosed case.
        FileChannels().openOutput("LEFT.TXT", 4);
        EXPECT_EQ(errorCodeOf([&] { files.openInput("SUB", 3); }), ErrorCode::pathAccessError);
        EXPECT_EQ(errorCodeOf([&] { files.openInput("PIPE", 3); }), ErrorCode::pathAccessError);
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(dir.read("OUT.TXT"), "x");
}

// One reader opens the file before the rewrite and another during it, and both get the old line,
// even though the new text has already been written to channel 4. The new content appears with
// closeAll, and no working file stays behind.
TEST_F(HostFiles, RewriteReplacesOnlyWhenClosedAndReadersSeeTheOldFile) {
    dir.write("TEMP.SCR", "OLD\r\n");
    files.openInput("TEMP.SCR", 3);
    files.openOutput("TEMP.SCR", 4);
    files.writeText(4, "NEW");
    files.lineEnd(4);
    EXPECT_EQ(dir.read("TEMP.SCR"), "OLD\r\n");
    files.openInput("TEMP.SCR", 5);
    EXPECT_EQ(files.readLine(5), "OLD");
    EXPECT_EQ(files.readLine(3), "OLD");
    files.closeAll();
    EXPECT_EQ(dir.read("TEMP.SCR"), "NEW\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"TEMP.SCR"});
}

TEST_F(HostFiles, FailedWriteKeepsTheOldFileWhole) {
    const std::string old = "OLD CAPTURE\r\n";
    dir.write("TEMP.SCR", old);
    {
        // The write that fails as it goes: the channel stays spoiled.
        FileSizeLimit limit(4096);
        files.openOutput("TEMP.SCR", 4);
        EXPECT_EQ(errorCodeOf([&] { files.writeText(4, std::string(20000, 'x')); }),
                  ErrorCode::diskFull);
        // One byte would fit under the limit, but the channel remembers its failure and refuses
        // it.
        EXPECT_EQ(errorCodeOf([&] { files.writeText(4, "y"); }), ErrorCode::diskFull);
        EXPECT_EQ(errorCodeOf([&] { files.closeAll(); }), 0);
        // The write that fails only when the file is stored.
        files.openOutput("TEMP.SCR", 4);
        // These 5000 bytes are also over the limit of 4096, yet writeText accepts them, so
        // closeAll is the first to meet the failure and has to report it.
        files.writeText(4, std::string(5000, 'z'));
        EXPECT_EQ(errorCodeOf([&] { files.closeAll(); }), ErrorCode::diskFull);
    }
    EXPECT_EQ(dir.read("TEMP.SCR"), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"TEMP.SCR"});
    // Channel 4 is free again after the failed close. An output closed with nothing written still
    // replaces the file, leaving it empty.
    files.openOutput("TEMP.SCR", 4);
    files.closeAll();
    EXPECT_EQ(dir.read("TEMP.SCR"), "");
}

TEST_F(HostFiles, UnclosedOutputIsDiscarded) {
    dir.write("TEMP.SCR", "OLD");
    {
        FileChannels other;
        other.openOutput("TEMP.SCR", 4);
        other.writeText(4, "HALF");
    }
    EXPECT_EQ(dir.read("TEMP.SCR"), "OLD");
    EXPECT_EQ(entries(), std::vector<std::string>{"TEMP.SCR"});
}

TEST_F(HostFiles, RewriteKeepsModeAndSymbolicLink) {
    dir.write("REAL.TXT", "old");
    // Mode 0604 is an unusual one, so a new file with default permissions would not match it by
    // chance.
    fs::permissions("REAL.TXT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::create_symlink("REAL.TXT", "LINK.TXT");
    files.openOutput("LINK.TXT", 4);
    files.writeText(4, "new");
    files.closeAll();
    EXPECT_TRUE(fs::is_symlink("LINK.TXT"));
    EXPECT_EQ(dir.read("REAL.TXT"), "new");
    EXPECT_EQ(fs::status("REAL.TXT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

// A rewrite keeps the owner and group of the file it replaces.
TEST_F(HostFiles, RewriteKeepsOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file away";
    dir.write("THEIRS.TXT", "old");
    // Ownership is set by number, so no account with these ids has to exist.
    ASSERT_EQ(chown("THEIRS.TXT", 4321, 4322), 0);
    files.openOutput("THEIRS.TXT", 4);
    files.writeText(4, "new");
    files.closeAll();
    struct stat info {};
    ASSERT_EQ(stat("THEIRS.TXT", &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(dir.read("THEIRS.TXT"), "new");
}

// A link to a file that does not exist yet is written through as a live one
// is: the link stays and the file it names is created.
TEST_F(HostFiles, RewriteThroughALinkToNoFileYet) {
    fs::create_directory("SUB");
    fs::create_symlink("SUB/REAL.TXT", "LINK.TXT");
    fs::create_symlink("LINK.TXT", "CHAIN.TXT");
    fs::create_symlink("NODIR/REAL.TXT", "NOWHERE.TXT");
    // The first round creates SUB/REAL.TXT through one link; the second goes through two links and
    // finds it there. Each round writes its own link's name, so the content shows which round
    // wrote last.
    for (const char* name : {"LINK.TXT", "CHAIN.TXT"}) {
        SCOPED_TRACE(name);
        files.openOutput(name, 4);
        files.writeText(4, name);
        files.closeAll();
        EXPECT_TRUE(fs::is_symlink(name));
        EXPECT_EQ(dir.read("SUB/REAL.TXT"), name);
    }
    // The link's target lies in a directory that does not exist, so the open fails as it would for
    // the target's own name, and the link is left alone.
    EXPECT_EQ(errorCodeOf([&] { files.openOutput("NOWHERE.TXT", 4); }), ErrorCode::pathNotFound);
    EXPECT_TRUE(fs::is_symlink("NOWHERE.TXT"));
}

// An output that is not a regular file never waits: a pipe that nobody reads
// is a device that is not ready, named directly or through a link; one with
// a reader takes the output.
TEST_F(HostFiles, PipeAsOutputNeverWaits) {
    ASSERT_EQ(mkfifo("PIPE", 0600), 0);
    fs::create_symlink("PIPE", "TEMP.SCR");
    for (const char* name : {"PIPE", "TEMP.SCR"}) {
        EXPECT_EQ(errorCodeOf([&] { files.openOutput(name, 4); }), ErrorCode::diskNotReady) << name;
    }
    // With O_NONBLOCK the open for reading returns at once although there is no writer yet. From
    // here on the pipe has a reader, so the same output name now opens.
    int reader = open("PIPE", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    files.openOutput("TEMP.SCR", 4);
    files.writeText(4, "sent");
    files.closeAll();
    char got[8] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 4);
    EXPECT_EQ(std::string(got), "sent");
    close(reader);
    // Still a pipe: the output went into it and no regular file took its place.
    EXPECT_EQ(fs::status("PIPE").type(), fs::file_type::fifo);
}

}  // namespace
