/*
 * Output goes either to a stream the caller lends or to an OutputFile held here, and each
 * operation picks its path by whether file_ is set. A named file is opened on construction, filled
 * by write and kept only once close commits it; destruction before that drops it. Opening,
 * committing and dropping happen under OutputInterrupts::Held, together with the change to the
 * name removed on a signal.
 */
#include "cli/OutputTarget.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/ErrorCode.h"
#include "console/host/OutputFile.h"
#include "export/CliFailure.h"
#include "platform/host/OutputInterrupts.h"

namespace {
std::optional<struct stat> regularFile(int fd) {
    struct stat info {};
    // A stream without a descriptor gives -1; that, a pipe or a terminal yields no identity, so
    // isFile is false for them.
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return info;
}

std::optional<struct stat> regularFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return info;
}
}  // namespace

bool OutputTarget::isStandardOutput(const std::optional<std::string>& path) {
    return !path || *path == "-";
}

OutputTarget::OutputTarget(const std::optional<std::string>& path, std::FILE* standardOutput) {
    if (isStandardOutput(path)) {
        stream_ = standardOutput;
        name_ = "standard output";
        identity_ = regularFile(fileno(standardOutput));
        return;
    }
    name_ = "'" + *path + "'";
    // Taken before the open, so this is the inode of a file already at the path; a new path leaves
    // it empty.
    identity_ = regularFile(*path);
    int err = 0;
    OutputInterrupts::Held held;
    file_ = OutputFile::open(*path, OutputFile::Devices::wait, err);
    if (!file_) fail(err);
    if (!file_->temporary().empty() && !OutputInterrupts::removeOnSignal(file_->temporary().c_str())) {
        fail(ENAMETOOLONG);
    }
}

// After a successful close file_ is null and nothing is left to do.
OutputTarget::~OutputTarget() {
    if (!file_) return;
    OutputInterrupts::Held held;
    file_.reset();
    OutputInterrupts::removeOnSignal(nullptr);
}

// The bytes are cleared only once written, so a failure leaves them in place.
void OutputTarget::write(std::string& bytes, bool flush) {
    if (file_) {
        try {
            file_->write(bytes);
        } catch (const ServiceError&) {
            fail(file_->hostErrno());
        }
        bytes.clear();
        return;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) fail(errno);
    bytes.clear();
    if (flush && std::fflush(stream_) != 0) fail(errno);
}

void OutputTarget::close() {
    if (!file_) {
        if (std::fflush(stream_) != 0) fail(errno);
        return;
    }
    OutputInterrupts::Held held;
    try {
        // If this fails, file_ stays set and the destructor still drops the file and its
        // registration.
        file_->commit();
    } catch (const ServiceError&) {
        fail(file_->hostErrno());
    }
    file_.reset();
    OutputInterrupts::removeOnSignal(nullptr);
}

bool OutputTarget::isFile(const struct stat& file) const {
    return identity_ && identity_->st_dev == file.st_dev && identity_->st_ino == file.st_ino;
}

void OutputTarget::resetColoursOnSignal() const {
    // With a named file stream_ is null, so no reset is registered.
    int fd = stream_ != nullptr ? fileno(stream_) : -1;
    if (fd >= 0 && ::isatty(fd)) OutputInterrupts::resetOnSignal(fd);
}

void OutputTarget::fail(int err) const {
    throw CliFailure{"cannot write " + name_ + ": " + std::strerror(err)};
}
