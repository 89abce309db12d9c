#pragma once

#include <cstdio>
#include <optional>
#include <string>

// Where the bytes go: the file named with -o, or standard output. Every
// failure throws CliFailure naming the file and the reason.
class OutputTarget {
public:
    OutputTarget(const std::optional<std::string>& path, std::FILE* standardOutput);
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Writes the bytes and empties them; with flush, they leave at once.
    void write(std::string& bytes, bool flush);
    void close();

private:
    [[noreturn]] void fail(int err) const;

    std::FILE* file_;
    std::string name_;
    bool owned_;
};
