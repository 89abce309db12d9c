#pragma once

#include <string>
#include <string_view>
#include <vector>

class Platform;

// The host's command interpreter: COMSPEC when set, else SHELL, else /bin/sh.
// An empty line runs it interactively; any other line as one command.
// Throws ServiceError 5 for a line over 124 characters or an interpreter that
// cannot start (7 when memory is short). Gives back what the one command
// wrote, as code page 437 text for the screen (nothing for an interactive run,
// which writes on the terminal itself).
std::string runShell(Platform& platform, const std::string& commandLine);

// The argument vector that runs the line with the current interpreter.
std::vector<std::string> interpreterCommand(const std::string& commandLine);

// The text quoted for the interpreter so that it stays one literal argument.
std::string quoteForInterpreter(std::string_view text);

// The interpreter's copy command line, source and destination quoted.
std::string copyCommandLine(std::string_view source, std::string_view destination);
