#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "console/host/DosPath.h"
#include "console/host/FileDescriptor.h"

// A file being written, by the editor and by the command line alike. A
// regular file is written to a temporary file beside its target, which
// replaces the target (by rename) only when commit() has stored it whole: a
// failed or interrupted write leaves the old file as it was, and a reader
// meanwhile sees the old file; it keeps the old file's owner, group and
// permissions where it may. A device (such as /dev/null) or a pipe is
// written in place. The editor never waits for one: a pipe nobody reads, or
// a device that takes no output in time, fails as a device not ready. The
// command line waits for it, as the shell's own redirection would.
class OutputFile {
public:
    enum class Devices { neverWait, wait };

    // Throws ServiceError 76, 75, 70, 61... as the host fails; a failed open
    // leaves nothing behind.
    static std::unique_ptr<OutputFile> open(const DosPath::HostName& name);
    // The same for a host path; null when the host fails, with its errno in err.
    static std::unique_ptr<OutputFile> open(const std::filesystem::path& name, Devices devices, int& err);

    // Takes over the descriptor, which it closes.
    OutputFile(int fd, std::filesystem::path target, std::filesystem::path temporary);
    // Discards the temporary file unless it was committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws the failure's code; after a failure the file is spoiled and
    // every further write throws the same code.
    void write(std::string_view bytes);
    // Stores everything and puts the file in place of its target. A spoiled
    // file is discarded instead (its failure has been raised already).
    void commit();

    // The hidden temporary file while it exists; empty for a file written in place.
    const std::filesystem::path& temporary() const { return temporary_; }
    // The errno of the failure that spoiled the file, 0 when none.
    int hostErrno() const { return hostErrno_; }

private:
    void flush();
    [[noreturn]] void fail(int err);
    void discard();

    FileDescriptor fd_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty when written in place
    std::string pending_;
    int failure_ = 0;
    int hostErrno_ = 0;
};
