#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "console/host/DosPath.h"
#include "console/host/FileDescriptor.h"

// A file open for reading, read byte by byte through a buffer. Byte 26 ends
// the file: nothing after it is ever delivered.
class InputFile {
public:
    // Opens an existing file. Throws ServiceError 53, 76, 75... as the host fails.
    static std::unique_ptr<InputFile> open(const DosPath::HostName& name);

    // Takes over the descriptor, which it closes.
    explicit InputFile(int fd) : fd_(fd) {}
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool atEnd();
    // The next line: CR ends it (taking a following LF), an LF that does not
    // follow a line-ending CR stays in it, bytes 0 are dropped. At most `most`
    // bytes of it are taken (dropped ones counted): the rest of a longer line
    // is left for the next read. Throws 62 at the end.
    std::string readLine(std::size_t most = std::numeric_limits<std::size_t>::max());
    // The next byte, whatever it is. Throws 62 at the end.
    std::string readChar();

private:
    // The next byte, or nothing at the end of the file.
    std::optional<unsigned char> peek();
    unsigned char take() { return static_cast<unsigned char>(buffer_[at_++]); }
    void fill();

    FileDescriptor fd_;
    std::string buffer_;
    std::size_t at_ = 0;
    bool ended_ = false;
};
