#pragma once

#include <filesystem>

// Maps failures of the host's file system onto the numbered error codes.
namespace HostError {

// The code for an errno value met while opening, reading or writing a file.
int codeFor(int err);

// Throws ServiceError with the code for err. A missing entry is told apart by
// its directory: 53 when the directory exists, 76 when it does not.
[[noreturn]] void raise(int err, const std::filesystem::path& directory);

}  // namespace HostError
