#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/BannerLayout.h"
#include "cli/OptionTable.h"
#include "export/Formats.h"
#include "filters/FilterNames.h"

// A wrong command line: the message says what is wrong; the program shows it
// with the usage hint and exits with status 2.
struct UsageError {
    std::string message;
};

// The options of a subcommand, as given (optionTable says which fills what).
struct CliOptions {
    std::optional<int> width;
    bool terminalWidth = false;  // -t: the terminal's width, even with -o
    Align align = Align::left;
    bool shadow = false;
    bool box = false;
    std::vector<FilterKind> filters;  // in the order given
    bool listFilters = false;
    std::optional<int> fg;
    std::optional<int> bg;  // none with terminalBackground
    bool terminalBackground = false;
    PcColours palette = PcColours::terminal;  // how ansi sends the colours
    std::optional<Format> format;
    std::optional<std::string> output;
    std::optional<std::string> font;
    std::string title;
    std::string author;
    std::string group;
    std::optional<int> margin;  // the format's own when not given
    bool paragraph = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> operands;
};

// The arguments after the subcommand's name (all of them for `program`),
// parsed by getopt_long over the rows of optionTable that the subcommand
// takes: options and operands may be mixed, short options bundled (-cw40),
// values attached (-w40, --width=40) or apart, long names shortened to any
// prefix that names one option, and "--" ends the options. Throws UsageError.
CliOptions parseOptions(Subcommand command, std::span<const std::string> args);
