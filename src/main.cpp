#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "console/Console.h"
#include "editor/Program.h"
#include "platform/terminal/TerminalPlatform.h"

// With arguments, answers on the command line and never touches the terminal;
// without, starts the editor on the terminal and gives the terminal back,
// whatever happens.
int main(int argc, char** argv) {
    if (argc > 1) {
        CliIo io = processIo();
        return runCommandLine(std::vector<std::string>(argv + 1, argv + argc), io);
    }
    std::string error;
    std::unique_ptr<TerminalPlatform> terminal = TerminalPlatform::open(error);
    if (!terminal) {
        std::fprintf(stderr, "bannerix: %s\n", error.c_str());
        return 2;
    }
    int status = 0;
    std::string failure;
    try {
        Console console(*terminal);
        Program program(console);
        status = program.run();
    } catch (const UnhandledError& unhandled) {
        failure = "error " + std::to_string(unhandled.code) + " with no handler to take it";
    }
    terminal->close();
    if (!failure.empty()) {
        std::fprintf(stderr, "bannerix: stopped: %s\n", failure.c_str());
        return 1;
    }
    return status;
}
