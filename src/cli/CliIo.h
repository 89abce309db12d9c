#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// Where the command line reads and writes, and what it knows of its setting.
struct CliIo {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool outIsTerminal = false;
    int terminalColumns = 80;
    std::function<std::optional<std::string>(const char*)> env;
};
