/*
 * Collects printer output as one job and tracks the column for wrapping. The first text of a job
 * checks the printer; flush ends the job and makes the next one check again.
 */
#include "console/host/Printer.h"

#include "console/ErrorCode.h"
#include "console/Platform.h"

namespace {
constexpr std::string_view lineEndBytes = "\r\n";
}

void Printer::text(std::string_view text, bool lineEnd) {
    if (text.empty() && !lineEnd) return;
    if (!checked_) {
        int status = platform_.printerStatus();
        if (status != 0) throw ServiceError{status};
        checked_ = true;
    }
    // At column 75, 5 characters still fit but 6 start a new line.
    if (column_ > 0 && static_cast<int>(text.size()) > lineWidth - column_) {
        job_ += lineEndBytes;
        column_ = 0;
    }
    job_ += text;
    column_ += static_cast<int>(text.size());
    if (lineEnd) {
        job_ += lineEndBytes;
        column_ = 0;
    }
}

void Printer::flush() {
    // State is reset before printing, so a failed job is not sent again.
    std::string job = std::move(job_);
    job_.clear();
    column_ = 0;
    checked_ = false;
    if (job.empty()) return;
    int status = platform_.printJob(job);
    if (status != 0) throw ServiceError{status};
}
