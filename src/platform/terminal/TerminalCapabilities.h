#pragma once

#include <string>
#include <vector>

// The terminal description (terminfo) of the current terminal, kept in one
// place because its header defines macros (lines, columns, bell, tab...)
// that clash with ordinary names.

// A string capability, or "" when the description has none.
std::string capability(const char* name);

// A flag capability; false when the description has none.
bool flagCapability(const char* name);

// A number capability; 0 when the description has none.
int numberCapability(const char* name);

// The sequences of every key the description names (its string capabilities
// whose names start with "k"), in the order of the names.
std::vector<std::string> keySequencesOfDescription();

// A capability with its parameters filled in.
std::string withParameters(const std::string& value, int first, int second = 0);

// The value without the delay marks ($<5>) that terminfo strings may hold.
std::string withoutPadding(std::string value);

// Writes a capability to the terminal at once, without its delay marks.
void sendNow(const std::string& value);

// Loads the description of the terminal type for the program's run: the
// capabilities above then come from it. False when the type is unknown.
bool loadDescription(const char* term);

// Lets the loaded description go.
void dropDescription();

// What is wrong with a terminal type for a full screen ("" when nothing):
// unset, dumb, unknown here, or unable to place the cursor. Looks the type
// up without sending anything to the terminal.
std::string terminalTypeProblem(const char* term);
