#include "console/host/OutputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "console/ErrorCode.h"
#include "console/host/HostError.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t bufferSize = 8 * 1024;
constexpr int maxTemporaryTries = 100;

constexpr int maxLinks = 40;
// How long a device (a pipe with a reader, a terminal) may take to accept output.
constexpr int deviceWaitMs = 5000;

// The file a name stands for: symbolic links are followed, also to a file
// that does not exist yet, so that the link stays and the file it names is
// written.
fs::path targetOf(const fs::path& name) {
    fs::path target = name;
    std::error_code ec;
    for (int links = 0; links < maxLinks && fs::is_symlink(fs::symlink_status(target, ec));
         ++links) {
        fs::path next = fs::read_symlink(target, ec);
        if (ec) return name;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.lexically_normal();
}

// Opens a file that is not a regular one (a device, a pipe) without ever
// waiting: a pipe nobody reads fails as a device that is not ready.
int openDevice(const fs::path& target) {
    return ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

// Waits until a device takes more output; false when it does not in time.
bool deviceReady(int fd) {
    pollfd p{fd, POLLOUT, 0};
    int ready;
    while ((ready = ::poll(&p, 1, deviceWaitMs)) < 0 && errno == EINTR) {
    }
    return ready > 0 && (p.revents & POLLOUT) != 0;
}

// A hidden name beside the target that no other writer uses.
fs::path temporaryName(const fs::path& target) {
    static std::mt19937 random{std::random_device{}()};
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(random()));
    std::string stem = target.filename().string().substr(0, 32);
    return target.parent_path() / (".~" + stem + "." + tag + ".tmp");
}

int createTemporary(const fs::path& target, fs::path& temporary) {
    for (int tries = 0; tries < maxTemporaryTries; ++tries) {
        temporary = temporaryName(target);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The new file keeps the owner, group and permissions of the one it
// replaces, as far as this process may set them.
void keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be given away: the new file stays this process's own.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

void syncDirectory(const fs::path& dir) {
    FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.open()) ::fsync(fd.get());
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::open(const DosPath::HostName& name) {
    int err = 0;
    std::unique_ptr<OutputFile> file = open(name.full(), Devices::neverWait, err);
    if (file) return file;
    fs::path directory = targetOf(name.full()).parent_path();
    HostError::raise(err, directory.empty() ? "." : directory);
}

std::unique_ptr<OutputFile> OutputFile::open(const fs::path& name, Devices devices, int& err) {
    fs::path target = targetOf(name);
    struct stat info {};
    bool exists = ::stat(target.c_str(), &info) == 0;
    err = errno;
    if (!exists && err != ENOENT) return nullptr;
    if (exists && S_ISDIR(info.st_mode)) return err = EISDIR, nullptr;
    if (exists && !S_ISREG(info.st_mode)) {
        bool wait = devices == Devices::wait;
        FileDescriptor fd(wait ? ::open(target.c_str(), O_WRONLY | O_CLOEXEC) : openDevice(target));
        if (!fd.open()) return err = errno, nullptr;
        return std::make_unique<OutputFile>(fd.release(), target, fs::path{});
    }
    if (exists && (info.st_mode & 0222) == 0) return err = EACCES, nullptr;
    fs::path temporary;
    FileDescriptor fd(createTemporary(target, temporary));
    if (!fd.open()) return err = errno, nullptr;
    if (exists) keepOwnerAndMode(fd.get(), info);
    return std::make_unique<OutputFile>(fd.release(), target, temporary);
}

OutputFile::OutputFile(int fd, fs::path target, fs::path temporary)
    : fd_(fd), target_(std::move(target)), temporary_(std::move(temporary)) {}

OutputFile::~OutputFile() {
    discard();
}

void OutputFile::discard() {
    fd_.reset();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

void OutputFile::fail(int err) {
    hostErrno_ = err;
    failure_ = HostError::codeFor(err);
    throw ServiceError{failure_};
}

void OutputFile::flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        ssize_t n = ::write(fd_.get(), pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && deviceReady(fd_.get())) continue;
        // A device that takes nothing in time is one that is not ready.
        if (n < 0) fail(errno == EAGAIN ? ENXIO : errno);
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
}

void OutputFile::write(std::string_view bytes) {
    if (failure_ != 0) throw ServiceError{failure_};
    pending_ += bytes;
    if (temporary_.empty() || pending_.size() >= bufferSize) flush();
}

void OutputFile::commit() {
    if (failure_ != 0) return discard();
    flush();
    if (temporary_.empty()) {
        fd_.reset();
        return;
    }
    if (::fsync(fd_.get()) != 0) fail(errno);
    int closed = ::close(fd_.release());
    if (closed != 0) fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
    temporary_.clear();
    syncDirectory(target_.parent_path().empty() ? "." : target_.parent_path());
}
