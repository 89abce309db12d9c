/*
 * Sends bytes to a named file or to a stream it was lent, and turns failed calls into CliFailure.
 * close reports errors at the end; the destructor closes an owned file silently when close was not
 * reached.
 */
#include "cli/OutputTarget.h"

#include <cerrno>
#include <cstring>

#include "cli/CliFailure.h"

OutputTarget::OutputTarget(const std::optional<std::string>& path, std::FILE* standardOutput)
    : file_(standardOutput), name_("standard output"), owned_(false) {
    if (!path) return;
    name_ = "'" + *path + "'";
    file_ = std::fopen(path->c_str(), "wb");
    if (file_ == nullptr) fail(errno);
    owned_ = true;
}

OutputTarget::~OutputTarget() {
    if (owned_ && file_ != nullptr) std::fclose(file_);
}

void OutputTarget::write(std::string& bytes, bool flush) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(errno);
    bytes.clear();
    if (flush && std::fflush(file_) != 0) fail(errno);
}

void OutputTarget::close() {
    if (std::fflush(file_) != 0) fail(errno);
    if (!owned_) return;
    std::FILE* file = file_;
    // Cleared before fclose so that the destructor does not close the file again if this call
    // fails.
    file_ = nullptr;
    if (std::fclose(file) != 0) fail(errno);
}

void OutputTarget::fail(int err) const {
    throw CliFailure{"cannot write " + name_ + ": " + std::strerror(err)};
}
