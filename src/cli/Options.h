#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/BannerLayout.h"
#include "export/Formats.h"
#include "filters/FilterNames.h"

// A wrong command line: the message says what is wrong; the program shows it
// with the usage hint and exits with status 2.
struct UsageError {
    std::string message;
};

// The options of render and export, as given.
struct CliOptions {
    std::optional<int> width;
    Align align = Align::left;
    bool shadow = false;
    bool box = false;
    std::vector<FilterKind> filters;  // in the order given
    bool listFilters = false;
    std::optional<int> fg;
    std::optional<int> bg;  // none with terminalBackground
    bool terminalBackground = false;
    std::optional<Format> format;
    std::optional<std::string> output;
    std::optional<std::string> font;
    std::string title;
    std::string author;
    std::string group;
    bool help = false;
    std::vector<std::string> operands;
};

enum class Subcommand { render, exportCapture };

// The arguments after the subcommand's name. Options and operands may be
// mixed; "--" ends the options; "--name=value" and "-wN" are accepted.
// Throws UsageError.
CliOptions parseOptions(Subcommand command, std::span<const std::string> args);

// A colour given as the editor's number or its name; nothing when unknown.
// Foregrounds are 0 to 31 (16 to 31 blink), backgrounds 0 to 7.
std::optional<int> foregroundNamed(const std::string& text);
std::optional<int> backgroundNamed(const std::string& text);
