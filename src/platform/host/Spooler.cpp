/*
 * Runs the host's `lp` and `lpstat` commands under a time limit and turns the way they ended into
 * printer codes. Both operations look their commands up again on each call, so neither needs the
 * other to have run first.
 */
#include "platform/host/Spooler.h"

#include <cstdlib>

#include "console/ErrorCode.h"
#include "console/screen/Cp437.h"
#include "platform/host/Process.h"

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The spooler's failure as a printer code: no answer in time, or any other failure.
int failureCode(const ProcessResult& r) {
    // A command that could not be started, died from a signal or exited with a nonzero status
    // counts as an I/O error.
    return r.outcome == ProcessResult::Outcome::timedOut ? ErrorCode::deviceTimeout
                                                         : ErrorCode::deviceIoError;
}

}  // namespace

Spooler::Spooler(std::string searchPath, bool namedDestination, std::chrono::milliseconds limit)
    : searchPath_(std::move(searchPath)), namedDestination_(namedDestination), limit_(limit) {}

Spooler Spooler::fromEnvironment() {
    const char* path = std::getenv("PATH");
    return Spooler(path != nullptr ? path : "", isSet("LPDEST") || isSet("PRINTER"));
}

int Spooler::status() const {
    if (!findOnPath("lp", searchPath_)) return ErrorCode::deviceUnavailable;
    auto lpstat = findOnPath("lpstat", searchPath_);
    // Without lpstat the default destination cannot be asked for, so finding lp is enough to
    // report ready.
    if (!lpstat || namedDestination_) return 0;
    ProcessOptions options;
    options.captureOutput = true;
    options.limit = limit_;
    // The search below matches lpstat's English message, which a translated locale would change.
    options.environment = {"LC_ALL=C", "LANG=C"};
    ProcessResult r = runProcess({*lpstat, "-d"}, options);
    if (!r.succeeded()) return failureCode(r);
    if (r.output.find("no system default destination") != std::string::npos) {
        return ErrorCode::deviceUnavailable;
    }
    return 0;
}

int Spooler::print(const std::string& bytes) const {
    auto lp = findOnPath("lp", searchPath_);
    if (!lp) return ErrorCode::deviceUnavailable;
    ProcessOptions options;
    options.input = cp437ToUtf8(bytes);
    options.limit = limit_;
    ProcessResult r = runProcess({*lp, "-s", "-t", "BANNERIX", "-"}, options);
    return r.succeeded() ? 0 : failureCode(r);
}
