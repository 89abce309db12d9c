#pragma once

#include <string>
#include <vector>

// The terminal description (terminfo) of the current terminal, kept in one
// place because its header defines macros (lines, columns, bell, tab...)
// that clash with ordinary names.

// A string capability, or "" when the description has none.
std::string capability(const char* name);

// The sequences of every key the description names (its string capabilities
// whose names start with "k"), in the order of the names.
std::vector<std::string> keySequencesOfDescription();

// A capability with its parameters filled in.
std::string withParameters(const std::string& value, int first, int second = 0);

// The value without the delay marks ($<5>) that terminfo strings may hold.
std::string withoutPadding(std::string value);

// Writes a capability to the terminal at once.
void sendNow(const std::string& value);

// What is wrong with a terminal type for a full screen ("" when nothing):
// unset, dumb, unknown here, or unable to place the cursor. Looks the type
// up without sending anything to the terminal.
std::string terminalTypeProblem(const char* term);
