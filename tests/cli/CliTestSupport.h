#pragma once

#include <map>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

// One run of the command line in this process, with standard input from a
// text and the outputs kept.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

struct CliSetting {
    std::string input;
    bool outIsTerminal = false;
    int terminalColumns = 80;
    std::map<std::string, std::string> env;
};

CliRun runCli(const std::vector<std::string>& args, const CliSetting& setting = {});

// The lines of a text, split at LF (a final LF ends the last line).
std::vector<std::string> linesOf(const std::string& text);

// One run of the real binary: argv after the program's name, the standard
// input from a text, both outputs kept, the environment replaced by `env`.
CliRun runBinary(const std::vector<std::string>& args, const std::string& input = "",
                 const std::vector<std::string>& env = {"PATH=/usr/bin:/bin"});
// The same for another program, named by its path.
CliRun runProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& input = "", const std::vector<std::string>& env = {"PATH=/usr/bin:/bin"});
