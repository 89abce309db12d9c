#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CliOptions;
struct CliIo;

// The subcommands, as bits, so that an option can name every subcommand that
// takes it. `program` is bannerix itself, without a subcommand.
enum class Subcommand : unsigned { program = 1, render = 2, exportCapture = 4, importCapture = 8 };

// The set of subcommands that take an option.
struct Commands {
    unsigned bits;
    constexpr Commands(Subcommand command) : bits(static_cast<unsigned>(command)) {}
    constexpr explicit Commands(unsigned set) : bits(set) {}
    constexpr bool has(Subcommand command) const {
        return (bits & static_cast<unsigned>(command)) != 0;
    }
    friend constexpr bool operator==(Commands, Commands) = default;
};
constexpr Commands operator|(Commands a, Commands b) {
    return Commands(a.bits | b.bits);
}
constexpr Commands operator|(Subcommand a, Subcommand b) {
    return Commands(a) | Commands(b);
}
constexpr Commands everyCommand{~0u};

// One subcommand: its name, what it takes after its options (for --help's
// usage lines), what it does (--help's paragraph; a '\n' continues it on the
// next line) and the function that runs it with the parsed options.
struct SubcommandRow {
    Subcommand command;
    std::string_view name;
    std::string_view operands;
    std::string_view about;
    int (*run)(const CliOptions& options, CliIo& io);
};

// One option: getopt_long parses it and --help prints it from this row.
//   longName   the long name, without "--" (every option has one)
//   shortNames its one-letter names, none or several ("vV")
//   argument   what --help calls its value; empty for an option without one
//   help       --help's description; a '\n' continues it on the next line
//   takenBy    the subcommands that take it
//   set        stores the value (empty for an option without one) in the
//              options; throws UsageError for a wrong value
//   choices    for a value that is one of a set of names, those names, which
//              the shell's completion offers; null for any other value
struct OptionRow {
    const char* longName;
    std::string_view shortNames;
    std::string_view argument;
    std::string_view help;
    Commands takenBy;
    void (*set)(CliOptions& options, const std::string& value);
    std::vector<std::string_view> (*choices)() = nullptr;
};

// Rows with the same `set` are one option under several long names, so a
// prefix of their names alone (--cent) is no ambiguity.
//
// To add an option: one row in optionTable (OptionTable.cpp), a field for it
// in CliOptions (Options.h) that its `set` fills, and the code that reads the
// field. --help, the parser, the bash completion and the tests that hold the
// manual page to the table follow from the row. To add a subcommand: one Subcommand bit, one row
// in subcommandTable and its run function; options name it in takenBy.
std::span<const OptionRow> optionTable();
std::span<const SubcommandRow> subcommandTable();

// The row of a subcommand named `name`; null when there is none.
const SubcommandRow* subcommandNamed(std::string_view name);
