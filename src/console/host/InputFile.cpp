#include "console/host/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/ErrorCode.h"
#include "console/host/HostError.h"

namespace {
constexpr std::size_t chunkSize = 64 * 1024;
constexpr unsigned char endOfFileMark = 26;
constexpr unsigned char cr = 13;
constexpr unsigned char lf = 10;
}  // namespace

// Only regular files are read: a pipe without a writer would block the open,
// and a device such as /dev/zero never ends, while no key could be heard.
// Opening without blocking lets the check see a pipe without waiting for it.
std::unique_ptr<InputFile> InputFile::open(const DosPath::HostName& name) {
    FileDescriptor fd(::open(name.full().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.open()) HostError::raise(errno, name.directory);
    struct stat info {};
    // Checking the open descriptor rather than the path ensures that the file tested is the file
    // read.
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw ServiceError{ErrorCode::pathAccessError};
    }
    return std::make_unique<InputFile>(fd.release());
}

void InputFile::fill() {
    buffer_.resize(chunkSize);
    ssize_t got;
    do {
        got = ::read(fd_.get(), buffer_.data(), chunkSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        // The buffer still has its full chunk size here; emptying it keeps stale bytes from being
        // delivered by a later read.
        buffer_.clear();
        at_ = 0;
        throw ServiceError{HostError::codeFor(errno)};
    }
    // Shrinking to the bytes received lets at_ == buffer_.size() mean that a refill is due.
    buffer_.resize(static_cast<std::size_t>(got));
    at_ = 0;
    if (got == 0) ended_ = true;
}

std::optional<unsigned char> InputFile::peek() {
    if (ended_) return std::nullopt;
    if (at_ == buffer_.size()) fill();
    if (ended_) return std::nullopt;
    if (static_cast<unsigned char>(buffer_[at_]) == endOfFileMark) {
        ended_ = true;
        return std::nullopt;
    }
    return static_cast<unsigned char>(buffer_[at_]);
}

bool InputFile::atEnd() {
    return !peek();
}

std::string InputFile::readChar() {
    if (atEnd()) throw ServiceError{ErrorCode::inputPastEnd};
    return std::string(1, static_cast<char>(take()));
}

std::string InputFile::readLine(std::size_t most) {
    if (atEnd()) throw ServiceError{ErrorCode::inputPastEnd};
    std::string line;
    bool afterLoneLf = false;
    for (std::size_t taken = 0; taken < most && peek(); ++taken) {
        unsigned char c = take();
        if (c == cr && !afterLoneLf) {
            if (peek() == lf) take();
            break;
        }
        if (c != 0) {
            line += static_cast<char>(c);
            afterLoneLf = c == lf;
        }
    }
    return line;
}
