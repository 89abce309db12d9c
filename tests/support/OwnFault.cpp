/*
 * Turns an error code into a description of the editor's own mistake, or into an empty string. The
 * code alone decides, except for an illegal argument, where the edit state is consulted too.
 */
#include "support/OwnFault.h"

#include "console/ErrorCode.h"

namespace {
// Longest command line the interpreter takes; a longer one fails with code 5.
constexpr std::size_t longestCommandLine = 124;
}  // namespace

std::string ownFault(int code, const EditState& st) {
    switch (code) {
        case ErrorCode::illegalArgument:
            // A name of 125 characters already overfills the command line by itself.
            if (st.copyName.size() > longestCommandLine) return {};
            return "error 5: a screen or interpreter call out of range";
        case ErrorCode::badChannel: return "error 52: a bad channel number";
        case ErrorCode::badFileMode: return "error 54: a channel used in the wrong direction";
        case ErrorCode::fileAlreadyOpen: return "error 55: a channel opened twice";
        case ErrorCode::inputPastEnd: return "error 62: a read past the end of a file";
        case ErrorCode::tooManyFiles: return "error 67: too many files open";
        default: return {};
    }
}
