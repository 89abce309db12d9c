/*
 * Builds the texts of --help and --version as strings; printing them is left to the caller. The
 * usage lines, the subcommand list and the option list are generated from the two tables, so a new
 * row there shows up by itself. The paragraphs on colour names, formats, exit status and examples
 * are fixed text and have to be edited by hand when those change.
 */
#include "cli/HelpText.h"

#include <vector>

#include "cli/OptionTable.h"

namespace {
// The column at which --help's descriptions start.
constexpr std::size_t helpColumn = 21;

// A text whose lines after the first are indented to `column`.
std::string indented(std::string_view text, std::size_t column) {
    std::string out;
    for (char c : text) out += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
    return out;
}

// "  -w, --width=N" and its description, on one line when it fits.
std::string optionLine(const OptionRow& row) {
    // For width, w and N the names come to 15 characters, and six spaces bring the help to column
    // 21.
    std::string names = "  ";
    for (char letter : row.shortNames) names += std::string("-") + letter + ", ";
    // Takes the room of one short name, so that the long names line up.
    if (row.shortNames.empty()) names += "    ";
    names += std::string("--") + row.longName;
    if (!row.argument.empty()) names += "=" + std::string(row.argument);
    // At least two spaces must stay free before the help: the 19 characters of -v, -V, --version
    // with their indent still fit, while 20 or more send the help to the next line.
    std::string start = names.size() + 1 < helpColumn
                            ? names + std::string(helpColumn - names.size(), ' ')
                            : names + "\n" + std::string(helpColumn, ' ');
    return start + indented(row.help, helpColumn) + "\n";
}

// "Options of render and export:", naming the subcommands that take them.
std::string groupHeading(Commands takenBy) {
    // The whole set is compared, including the bit for bannerix itself, so an option of all three
    // subcommands still gets a heading with their names.
    if (takenBy == everyCommand) return "Options of every command:\n";
    std::vector<std::string_view> names;
    for (const SubcommandRow& row : subcommandTable()) {
        if (takenBy.has(row.command)) names.push_back(row.name);
    }
    std::string heading = "Options of";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names come out as "render, export and import"; a single one gets just the leading
        // space.
        heading += i == 0 ? " " : i + 1 == names.size() ? " and " : ", ";
        heading += names[i];
    }
    return heading + ":\n";
}

// The options grouped by the subcommands that take them, the groups in the
// order in which the table first names them.
std::string optionList() {
    std::vector<Commands> groups;
    for (const OptionRow& row : optionTable()) {
        bool known = false;
        // Sets must be equal, not merely overlap, so an option of render and export is not
        // repeated under render.
        for (Commands group : groups) known = known || group == row.takenBy;
        if (!known) groups.push_back(row.takenBy);
    }
    std::string text;
    for (Commands group : groups) {
        text += groupHeading(group);
        for (const OptionRow& row : optionTable()) {
            if (row.takenBy == group) text += optionLine(row);
        }
    }
    return text;
}

std::string usageLines() {
    std::string text = "Usage: bannerix\n";
    for (const SubcommandRow& row : subcommandTable()) {
        text += "       bannerix " + std::string(row.name) + " [OPTION]... " +
                std::string(row.operands) + "\n";
    }
    return text;
}

std::string subcommandList() {
    std::string text;
    for (const SubcommandRow& row : subcommandTable()) {
        std::string name(row.name);
        // Descriptions start at column 9, so "render" gets three spaces. Without the case for long
        // names, one of ten characters would make the unsigned difference wrap to a huge count.
        text += name + std::string(name.size() < 9 ? 9 - name.size() : 1, ' ') +
                indented(row.about, 9) + "\n";
    }
    return text;
}
}  // namespace

std::string helpText() {
    return usageLines() + R"(Make signs and banners out of large block letters.

With no arguments, start the full-screen editor (an 80x25 colour text screen).

)" + subcommandList() +
           "\n" + optionList() +
           R"(
Colour names: black blue green cyan red magenta brown light-grey dark-grey
light-blue light-green light-cyan light-red light-magenta yellow bright-white.

Formats: utf8 is plain Unicode text; ansi adds terminal colours; cp437 is
the PC's own bytes with CR LF; ans is ANSI art with its SAUCE record; html is
a standalone web page; svg is a scalable picture; irc is text in mIRC's
colour codes for a chat channel; png is a picture, 8x16 pixels a character.

Exit status: 0 when done, 1 when a file could not be read or written, 2 for
a wrong command line.

Examples:
  bannerix render -c 'WELCOME' > /etc/motd
  bannerix render -f html -o sign.html 'Open today'
  bannerix export -f png -o drawing.png TEMP.SCR
  bannerix render -cw40 -F border:rainbow 'Hi there'

Report bugs as the README says (share/doc/bannerix/README.md where bannerix
is installed, under "Reporting bugs").
)";
}

std::string versionText() {
    return std::string("bannerix ") + BANNERIX_VERSION + R"(
Copyright (c) 2026 the BANNERIX developers.
License: MIT <https://opensource.org/licenses/MIT>.
This is free software: you are free to change and redistribute it.
)";
}
