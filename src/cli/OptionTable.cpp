/*
 * Holds the two static tables that the command line is built on: the subcommands with the
 * functions that run them, and the options with the functions that store their values. An option's
 * setter gets the value as text, converts it where needed with the helpers of OptionValues and
 * writes the result into CliOptions; a wrong value leaves as UsageError. Setters may run one after
 * another on the same CliOptions, so those that share a field also undo what the other one set.
 */
#include "cli/OptionTable.h"

#include <iterator>

#include "cli/ExportCommand.h"
#include "cli/ImportCommand.h"
#include "cli/OptionValues.h"
#include "cli/Options.h"
#include "cli/RenderCommand.h"

namespace {
constexpr Commands render = Subcommand::render;
// Rows share a heading in --help when their sets are equal, so a row that takes a new combination
// opens a group of its own.
constexpr Commands renderAndExport = Subcommand::render | Subcommand::exportCapture;

// A named function, because the rows for --center and --centre must hold the same pointer: that is
// what marks them as one option, so that the prefix --cent is not ambiguous. Two lambdas with
// equal bodies would be two different functions.
void alignCentre(CliOptions& o, const std::string&) {
    o.align = Align::centre;
}

// The order of the rows is the order of the usage lines and of the subcommand list in --help, and
// also that of the names in its group headings.
const SubcommandRow subcommands[] = {
    {Subcommand::render, "render", "[TEXT]...",
     "draw TEXT (the words joined by one space) in the editor's block\n"
     "letters; without TEXT, draw each line of standard input as soon as\n"
     "it is read",
     renderCommand},
    {Subcommand::exportCapture, "export", "[CAPTURE]",
     "write a saved drawing (CAPTURE, default TEMP.SCR) as the editor\n"
     "shows it: rows 1 to 23",
     exportCommand},
    {Subcommand::importCapture, "import", "[FILE]",
     "make a drawing made elsewhere (FILE, or standard input without it\n"
     "or with '-': figlet's or toilet's letters, block art, text, ANSI\n"
     "art) the capture the editor shows at its next start",
     importCommand},
};

// The names -F takes: the filters' and "list".
std::vector<std::string_view> filterChoices() {
    std::vector<std::string_view> choices = filterNameList();
    // "list" is no filter and so is missing from the filters' own names. addFilters handles the
    // word itself, and adding it here makes it one of the choices offered for -F.
    choices.push_back("list");
    return choices;
}

// The function members are plain pointers, so the lambdas here must not capture anything. The
// first row with a given set of subcommands fixes where its group stands in --help: --width opens
// the group of render, --filter that of render and export, --output the one that adds import, and
// --help the one for every command. A row that stands apart from its group, such as --quiet, is
// still listed with it.
const OptionRow options[] = {
    {"width", "w", "N",
     "the width to fill (default: the terminal's, else 80;\n"
     "0: no limit); a line that does not fit breaks after its\n"
     "last space that fits, else between letters",
     render,
     [](CliOptions& o, const std::string& v) {
         // A wrong number throws before either field changes. Clearing terminalWidth lets -w
         // override an earlier -t: -t -w40 ends with a width of 40.
         o.width = widthValue(v);
         o.terminalWidth = false;
     }},
    {"termwidth", "t", "",
     "fill the terminal's width, also when the output is\n"
     "a file (80 when standard output is no terminal)",
     render,
     [](CliOptions& o, const std::string&) {
         // The reverse of --width: -w40 -t drops the 40 again, so the last of the two options
         // wins.
         o.width.reset();
         o.terminalWidth = true;
     }},
    {"left", "lx", "", "align each banner line to the left (the default)", render,
     [](CliOptions& o, const std::string&) { o.align = Align::left; }},
    {"center", "c", "", "centre each banner line within the width", render, alignCentre},
    {"centre", "", "", "the same as --center", render, alignCentre},
    {"right", "r", "", "align each banner line to the right", render,
     [](CliOptions& o, const std::string&) { o.align = Align::right; }},
    {"box", "", "", "frame the banner with double lines", render,
     [](CliOptions& o, const std::string&) { o.box = true; }},
    {"paragraph", "p", "",
     "join the lines of a paragraph with spaces; a blank\n"
     "line ends the paragraph",
     render, [](CliOptions& o, const std::string&) { o.paragraph = true; }},
    {"filter", "F", "NAME[:NAME...]",
     "apply filters to the banner's cells, in order: crop,\n"
     "flip, flop, 180, left, right, border, rainbow (or\n"
     "gay), metal; 'list' lists them",
     renderAndExport, addFilters, filterChoices},
    {"format", "f", "FMT",
     "utf8, ansi, cp437, ans, html, svg, irc or png, in any\n"
     "case (default: ansi to a terminal that shows colours\n"
     "or with CLICOLOR_FORCE set, else utf8)",
     renderAndExport, [](CliOptions& o, const std::string& v) { o.format = formatValue(v); },
     knownFormatNames},
    {"output", "o", "FILE",
     "write FILE instead of standard output (import: instead\n"
     "of TEMP.SCR, '-' for standard output)",
     renderAndExport | Subcommand::importCapture,
     [](CliOptions& o, const std::string& v) { o.output = v; }},
    {"shadow", "", "", "add the shadow tool's light-shade shadow", renderAndExport,
     [](CliOptions& o, const std::string&) { o.shadow = true; }},
    {"fg", "", "COLOUR",
     "foreground: 0-15 (16-31 blink) or a name such as\n"
     "yellow, light-cyan, bright-white (default bright-white)",
     renderAndExport,
     [](CliOptions& o, const std::string& v) {
         // An unknown name or a number above 31 comes back empty, and the error is raised here
         // because foregroundNamed itself does not throw.
         o.fg = foregroundNamed(v);
         if (!o.fg) throw UsageError{"invalid foreground colour '" + v + "'"};
     },
     colourChoices},
    {"bg", "", "COLOUR",
     "background: 0-15 or a name (default blue); 'default'\n"
     "keeps the terminal's own background: none in ansi\n"
     "and html, transparent in png",
     renderAndExport,
     [](CliOptions& o, const std::string& v) {
         // Both fields are set on each --bg, so the last one wins: --bg default followed by --bg
         // red leaves the flag false and the colour 4.
         o.terminalBackground = v == "default";
         o.bg = o.terminalBackground ? std::nullopt : backgroundNamed(v);
         // An empty colour is an error only without the flag; with "default" it is meant to be
         // empty, and Document::colours then takes 0.
         if (!o.bg && !o.terminalBackground)
             throw UsageError{"invalid background colour '" + v + "'"};
     },
     backgroundChoices},
    {"palette", "", "NAME",
     "ansi's colours: terminal (its own 16, the default),\n"
     "256 (the PC's, as the nearest of the 256 colours)\n"
     "or pc (the PC's exact values, in 24-bit colour)",
     renderAndExport, [](CliOptions& o, const std::string& v) { o.palette = paletteValue(v); },
     paletteChoices},
    {"margin", "", "N",
     "cells of background colour around the picture\n"
     "(default 1 in html, svg and png, else 0)",
     renderAndExport, [](CliOptions& o, const std::string& v) { o.margin = marginValue(v); }},
    {"title", "", "TEXT", "the title of an ans file's record or an html page", renderAndExport,
     [](CliOptions& o, const std::string& v) { o.title = v; }},
    {"author", "", "NAME", "the author of an ans file's record", renderAndExport,
     [](CliOptions& o, const std::string& v) { o.author = v; }},
    {"group", "", "NAME", "the group of an ans file's record", renderAndExport,
     [](CliOptions& o, const std::string& v) { o.group = v; }},
    {"font", "", "FILE",
     "the PSF console font a png picture draws its text\n"
     "characters with (default: console-data's default8x16)",
     renderAndExport, [](CliOptions& o, const std::string& v) { o.font = v; }},
    {"quiet", "q", "",
     "say nothing of characters left out (import: nor of\n"
     "look-alikes and what does not fit)",
     renderAndExport | Subcommand::importCapture,
     [](CliOptions& o, const std::string&) { o.quiet = true; }},
    {"help", "h", "", "show this help and exit", everyCommand,
     [](CliOptions& o, const std::string&) { o.help = true; }},
    {"version", "vV", "", "show the version and exit", everyCommand,
     [](CliOptions& o, const std::string&) { o.version = true; }},
};
}  // namespace

// The span covers the static array, so it stays valid while the program runs, and its length
// follows the number of rows.
std::span<const OptionRow> optionTable() {
    return options;
}

std::span<const SubcommandRow> subcommandTable() {
    return subcommands;
}

// The name must match exactly, case included. Subcommand::program has no row, so no name leads to
// it. The pointer goes into the static table and must not be freed.
const SubcommandRow* subcommandNamed(std::string_view name) {
    for (const SubcommandRow& row : subcommands) {
        if (row.name == name) return &row;
    }
    return nullptr;
}
