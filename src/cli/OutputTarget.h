#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

class OutputFile;

// Where the bytes go: the file named with -o, or standard output when none
// is named or the name is "-". A named file is written as the editor writes
// its files: a regular file is replaced only when close() has stored the
// whole output (a failure, an exception or a signal leaves the old file as
// it was); a device or a FIFO is written in place. Every failure throws
// CliFailure naming the file and the reason.
class OutputTarget {
public:
    OutputTarget(const std::optional<std::string>& path, std::FILE* standardOutput);
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Whether -o's value stands for standard output.
    static bool isStandardOutput(const std::optional<std::string>& path);

    // Writes the bytes and empties them; with flush, they leave at once.
    void write(std::string& bytes, bool flush);
    void close();

    // Whether the output is this regular file (the same device and inode).
    bool isFile(const struct stat& file) const;
    // When the output is a terminal, a signal that ends the program first
    // sends it the colour reset.
    void resetColoursOnSignal() const;

private:
    [[noreturn]] void fail(int err) const;

    std::FILE* stream_ = nullptr;  // standard output
    std::unique_ptr<OutputFile> file_;
    std::optional<struct stat> identity_;
    std::string name_;
};
