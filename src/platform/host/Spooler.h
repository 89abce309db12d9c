#pragma once

#include <chrono>
#include <string>

// The host's print spooler, reached through its `lp` and `lpstat` commands.
// Answers are the printer's failure codes: 0 ready or done, 68 no printer
// (no spooler, no destination), 24 no answer in time, 57 any other failure.
class Spooler {
public:
    // Commands are looked up in `searchPath` (a PATH value); `namedDestination`
    // tells that the user named a destination of their own (LPDEST, PRINTER),
    // so a missing system default does not matter.
    Spooler(std::string searchPath, bool namedDestination,
            std::chrono::milliseconds limit = std::chrono::seconds(5));

    // From this process's PATH, LPDEST and PRINTER.
    static Spooler fromEnvironment();

    int status() const;
    // Prints code page 437 bytes (as UTF-8, line ends and form feeds kept) as one job.
    int print(const std::string& bytes) const;

private:
    std::string searchPath_;
    bool namedDestination_;
    std::chrono::milliseconds limit_;
};
