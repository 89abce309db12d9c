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

// The argument vector that runs the line with the current interpreter: a
// DOS-family one (COMMAND.COM, CMD.EXE) behind "/C", any other behind "-c".
std::vector<std::string> interpreterCommand(const std::string& commandLine);

// The text quoted for the current interpreter so that it stays one literal
// argument. Throws ServiceError 64 for a text that a DOS-family interpreter
// cannot take literally (a double quote, "%", "/", "+" or a control code).
std::string quoteForInterpreter(std::string_view text);

// The copy command line of the current interpreter, COPY for a DOS-family
// one and cp for a POSIX shell, with source and destination quoted for it.
std::string copyCommandLine(std::string_view source, std::string_view destination);
