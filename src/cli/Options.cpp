#include "cli/Options.h"

#include <getopt.h>

#include <algorithm>

namespace {
// getopt_long reports a long option by this code plus its place in the rows.
constexpr int firstRowCode = 256;

std::string subcommandName(Subcommand command) {
    for (const SubcommandRow& row : subcommandTable()) {
        if (row.command == command) return std::string(row.name);
    }
    return "bannerix";
}

std::vector<const OptionRow*> rowsTakenBy(Subcommand command) {
    std::vector<const OptionRow*> rows;
    for (const OptionRow& row : optionTable()) {
        if (row.takenBy.has(command)) rows.push_back(&row);
    }
    return rows;
}

// The first of the rows that share this row's `set`: the option it names.
std::size_t optionIndex(const std::vector<const OptionRow*>& rows, std::size_t row) {
    std::size_t first = 0;
    while (rows[first]->set != rows[row]->set) ++first;
    return first;
}

bool takesValue(const OptionRow& row) {
    return !row.argument.empty();
}

// getopt_long's two tables: the short letters (':' first, so that a missing
// value is told apart from an unknown option) and the long names.
struct GetoptTables {
    std::string shortOptions = ":";
    std::vector<option> longOptions;

    explicit GetoptTables(const std::vector<const OptionRow*>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (char letter : rows[i]->shortNames)
                shortOptions += std::string(1, letter) + (takesValue(*rows[i]) ? ":" : "");
            longOptions.push_back({rows[i]->longName,
                                   takesValue(*rows[i]) ? required_argument : no_argument, nullptr,
                                   firstRowCode + static_cast<int>(optionIndex(rows, i))});
        }
        longOptions.push_back({nullptr, 0, nullptr, 0});
    }
};

const OptionRow* rowWithLetter(const std::vector<const OptionRow*>& rows, int letter) {
    for (const OptionRow* row : rows) {
        if (row->shortNames.find(static_cast<char>(letter)) != std::string_view::npos) return row;
    }
    return nullptr;
}

const OptionRow& rowOfCode(const std::vector<const OptionRow*>& rows, int code) {
    return code >= firstRowCode ? *rows[static_cast<std::size_t>(code - firstRowCode)]
                                : *rowWithLetter(rows, code);
}

// What is wrong with a long option getopt_long did not take: a prefix of
// several, an option of another subcommand, or none at all.
std::string unknownLongOption(Subcommand command, const std::vector<const OptionRow*>& rows,
                              std::string given) {
    std::string name = given.substr(
        2, given.find('=') == std::string::npos ? std::string::npos : given.find('=') - 2);
    std::string candidates;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (std::string_view(rows[i]->longName).starts_with(name) && optionIndex(rows, i) == i)
            candidates += std::string(" --") + rows[i]->longName;
    }
    if (std::count(candidates.begin(), candidates.end(), ' ') > 1) {
        return "option '--" + name + "' is ambiguous; it may be" + candidates;
    }
    for (const OptionRow& row : optionTable()) {
        if (row.longName == name)
            return subcommandName(command) + " takes no option '--" + name + "'";
    }
    return "unknown option '--" + name + "'";
}

std::string unknownShortOption(Subcommand command, int letter) {
    std::string option = std::string("-") + static_cast<char>(letter);
    for (const OptionRow& row : optionTable()) {
        if (row.shortNames.find(static_cast<char>(letter)) != std::string_view::npos) {
            return subcommandName(command) + " takes no option '" + option + "'";
        }
    }
    // toilet picks its export format with -E; the manual pairs its formats with ours
    if (letter == 'E')
        return "unknown option '-E': -f picks the output format (see FIGLET AND TOILET in the "
               "manual)";
    return "unknown option '" + option + "'";
}

// The message for getopt_long's '?' (not taken) or ':' (no value).
std::string refusal(Subcommand command, const std::vector<const OptionRow*>& rows, int code,
                    char** argv) {
    bool isLong = optopt == 0 || optopt >= firstRowCode;
    std::string name =
        isLong ? std::string("--") + (optopt == 0 ? "" : rowOfCode(rows, optopt).longName)
               : std::string("-") + static_cast<char>(optopt);
    if (code == ':') return "option '" + name + "' needs a value";
    if (optopt >= firstRowCode) return "option '" + name + "' takes no value";
    if (optopt == 0) return unknownLongOption(command, rows, argv[optind - 1]);
    return unknownShortOption(command, optopt);
}
}  // namespace

CliOptions parseOptions(Subcommand command, std::span<const std::string> args) {
    std::vector<const OptionRow*> rows = rowsTakenBy(command);
    GetoptTables tables(rows);
    std::vector<std::string> words{"bannerix"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    CliOptions options;
    optind = 0;  // starts getopt_long afresh, as every parse is a new command line
    opterr = 0;
    for (;;) {
        int code = getopt_long(argc, argv.data(), tables.shortOptions.c_str(),
                               tables.longOptions.data(), nullptr);
        if (code == -1) break;
        if (code == '?' || code == ':') throw UsageError{refusal(command, rows, code, argv.data())};
        rowOfCode(rows, code).set(options, optarg != nullptr ? optarg : "");
    }
    for (int i = optind; i < argc; ++i)
        options.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
    return options;
}
