#include "console/host/CommandInterpreter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "console/ErrorCode.h"
#include "console/Platform.h"
#include "console/screen/Cp437.h"

namespace {

constexpr std::size_t maxLineLength = 124;

std::string interpreter() {
    for (const char* variable : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "/bin/sh";
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A DOS-family interpreter takes its one command behind "/C" and copies
// with COPY; any other is a POSIX shell, with "-c" and cp.
bool dosInterpreter(const std::string& program) {
    std::size_t cut = program.find_last_of("/\\");
    std::string file = upper(cut == std::string::npos ? program : program.substr(cut + 1));
    return file == "COMMAND.COM" || file == "CMD.EXE";
}

// A word the interpreter takes literally without quotes. A DOS interpreter
// reads "/" as a switch and its COPY "+" as a join of files.
bool plainWord(std::string_view text, bool dos) {
    std::string_view marks = dos ? "._-" : "._-+/";
    return !text.empty() && std::all_of(text.begin(), text.end(), [marks](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               marks.find(c) != std::string_view::npos;
    });
}

// Between single quotes a POSIX shell reads every byte literally; a single
// quote is closed, escaped and opened again.
std::string posixQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Between double quotes a DOS interpreter reads blanks and & | < > ^ ( )
// literally, but not what no quoting can hold: a double quote ends the
// quotes, a percent sign names a variable that is put in before the quotes
// are read, a control code ends the line, and in its commands "/" starts a
// switch and "+" joins files. A text holding one is refused as a malformed
// file name (none of them belongs in a DOS file name).
std::string dosQuoted(std::string_view text) {
    bool literal = std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 ||
               std::string_view("\"%/+").find(c) != std::string_view::npos;
    });
    if (!literal) throw ServiceError{ErrorCode::badFileName};
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// A command's output as the screen shows it: its characters in code page
// 437, each line end one line end of the screen, tabs kept, and no other
// control code (a CR before a line end, a terminal's escape sequence).
std::string screenText(std::string_view hostText) {
    std::string out;
    for (char c : utf8ToCp437(hostText)) {
        auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code != 127) {
            out += c;
        } else if (c == '\n' || c == '\t') {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> interpreterCommand(const std::string& commandLine) {
    std::string program = interpreter();
    if (commandLine.empty()) return {program};
    return {program, dosInterpreter(program) ? "/C" : "-c", commandLine};
}

std::string runShell(Platform& platform, const std::string& commandLine) {
    if (commandLine.size() > maxLineLength) throw ServiceError{ErrorCode::illegalArgument};
    std::vector<std::string> argv = interpreterCommand(commandLine);
    std::string output;
    int status = commandLine.empty() ? platform.runInterpreter(argv)
                                     : platform.runCommand(argv, output);
    if (status != 0) throw ServiceError{status};
    return screenText(output);
}

std::string quoteForInterpreter(std::string_view text) {
    return dosInterpreter(interpreter()) ? dosQuoted(text) : posixQuoted(text);
}

std::string copyCommandLine(std::string_view source, std::string_view destination) {
    bool dos = dosInterpreter(interpreter());
    std::string from = plainWord(source, dos) ? std::string(source) : quoteForInterpreter(source);
    return (dos ? "COPY " : "cp -- ") + from + " " + quoteForInterpreter(destination);
}
