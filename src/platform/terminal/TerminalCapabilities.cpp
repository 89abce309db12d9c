/*
 * Wraps the terminfo lookups, which read the library's global cur_term. loadDescription() sets it
 * and dropDescription() frees it, so the lookups belong between the two. terminalTypeProblem()
 * loads a description of its own and deletes it again, leaving none current, so it has to run
 * before loadDescription().
 */
#include "platform/terminal/TerminalCapabilities.h"

#include <term.h>
#include <unistd.h>

#include "platform/terminal/TerminalOutput.h"

namespace {
const std::string suggestion = " (for example TERM=xterm-256color) and start BANNERIX again.";
}  // namespace

std::string capability(const char* name) {
    char* value = tigetstr(name);
    // tigetstr() gives null for an absent capability and -1 for a name that is no string
    // capability; both become "".
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

bool flagCapability(const char* name) {
    return tigetflag(name) > 0;
}

int numberCapability(const char* name) {
    int n = tigetnum(name);
    // The negative results for an absent or non-numeric capability become 0.
    return n > 0 ? n : 0;
}

std::vector<std::string> keySequencesOfDescription() {
    std::vector<std::string> sequences;
    for (int i = 0; i < STRCOUNT; ++i) {
        const char* name = strnames[i];
        if (name == nullptr || name[0] != 'k') continue;
        std::string value = capability(name);
        if (!value.empty()) sequences.push_back(std::move(value));
    }
    return sequences;
}

std::string withParameters(const std::string& value, int first, int second) {
    const char* filled = tiparm(value.c_str(), first, second);
    return filled != nullptr ? filled : "";
}

std::string withoutPadding(std::string s) {
    // In "ab$<5>cd" the mark starts at 2 and ends at 5, so four characters go and the search
    // resumes at 2 in "abcd". A mark without its ">" stays and ends the loop.
    for (auto at = s.find("$<"); at != std::string::npos; at = s.find("$<", at)) {
        auto end = s.find('>', at);
        if (end == std::string::npos) break;
        s.erase(at, end - at + 1);
    }
    return s;
}

void sendNow(const std::string& value) {
    writeAll(STDOUT_FILENO, withoutPadding(value));
}

bool loadDescription(const char* term) {
    // With a status to fill in, setupterm() returns an error; given null it would print a message
    // and exit the program.
    int status = 0;
    return setupterm(term, STDOUT_FILENO, &status) == 0;
}

void dropDescription() {
    if (cur_term != nullptr) del_curterm(cur_term);
}

std::string terminalTypeProblem(const char* term) {
    if (term == nullptr || *term == '\0') {
        return "TERM is not set, so the type of this terminal is unknown. Set TERM to it" +
               suggestion;
    }
    std::string name = term;
    if (name == "dumb") {
        return "The terminal type TERM=dumb cannot show a full screen. Run BANNERIX in a "
               "terminal that can, or set TERM to its real type" +
               suggestion;
    }
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != 0) {
        return "The terminal type TERM=" + name +
               " is not known here (no terminfo entry for it, or a generic one). Set TERM to a "
               "known type" +
               suggestion;
    }
    // Looked up before the description is deleted, since the capability strings go with it.
    bool canAddress = !capability("cup").empty();
    del_curterm(cur_term);
    if (!canAddress) {
        return "The terminal type TERM=" + name +
               " cannot place the cursor. Set TERM to a terminal type that can" + suggestion;
    }
    return {};
}
