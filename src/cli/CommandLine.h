#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the command line reads and writes, and what it knows of its setting.
struct CliIo {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool outIsTerminal = false;
    int terminalColumns = 80;
    std::function<std::optional<std::string>(const char*)> env;
};

// Runs bannerix with arguments (the program's name not included): --help,
// --version, render or export. Returns the exit status: 0 when done, 1 when
// a file could not be read or written, 2 for a wrong command line.
int runCommandLine(const std::vector<std::string>& args, CliIo& io);

// The real setting: the standard streams, the terminal's width, the environment.
CliIo processIo();
