#pragma once

#include <string>

// A file that could not be read or written, or a format this build cannot
// write: the message names the file and the reason; the exit status is 1.
struct CliFailure {
    std::string message;
};
