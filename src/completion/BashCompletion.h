#pragma once

#include <string>

// The bash completion script of bannerix, made from the command line's
// tables: the subcommands, the options each takes, the names an option's
// value may be (-f, --fg, --bg...), files where an option or a subcommand
// takes a file. bash-completion loads it by the command's name.
std::string bashCompletion();
