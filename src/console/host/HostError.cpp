/*
 * Translates errno values into the program's numbered errors. codeFor is a plain table for
 * failures with no path at hand; raise adds the one distinction that needs the directory, then
 * falls back on the table.
 */
#include "console/host/HostError.h"

#include <cerrno>
#include <system_error>

#include "console/ErrorCode.h"

namespace HostError {

int codeFor(int err) {
    switch (err) {
        case ENOENT:
            return ErrorCode::fileNotFound;
        case ENOTDIR:
            return ErrorCode::pathNotFound;
        case EISDIR:
        case EACCES:
        case EPERM:
        case ETXTBSY:
            return ErrorCode::pathAccessError;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ErrorCode::diskFull;
        case EROFS:
            return ErrorCode::diskWriteProtected;
        case ENAMETOOLONG:
        case EILSEQ:
            return ErrorCode::badFileName;
        case EMFILE:
        case ENFILE:
            return ErrorCode::tooManyFiles;
        // OutputFile also passes ENXIO for a device that accepts no output in time, so this
        // mapping serves both cases.
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return ErrorCode::diskNotReady;
        default:
            return ErrorCode::deviceIoError;
    }
}

void raise(int err, const std::filesystem::path& directory) {
    if (err == ENOENT) {
        std::error_code ec;
        // The error_code overload returns false instead of throwing, so an unreadable path counts
        // as missing.
        bool present = std::filesystem::is_directory(directory, ec);
        throw ServiceError{present ? ErrorCode::fileNotFound : ErrorCode::pathNotFound};
    }
    throw ServiceError{codeFor(err)};
}

}  // namespace HostError
