/*
 * Builds the text of a bash completion script by pasting three generated case bodies into a fixed
 * frame. When the script runs, the word before the cursor is matched first, against the arms of
 * valueCases, and each of those arms returns. Otherwise a word starting with "-" is completed from
 * the options of the subcommand, and anything else from operandCases. All names come from
 * optionTable() and subcommandTable().
 */
#include "completion/BashCompletion.h"

#include <string_view>
#include <vector>

#include "cli/OptionTable.h"

namespace {
std::string joined(const std::vector<std::string>& words, std::string_view between) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : std::string(between)) + word;
    return text;
}

// "-f | --format": every name of an option, as a case pattern.
std::string namesOf(const OptionRow& row) {
    std::vector<std::string> names;
    for (char letter : row.shortNames) names.push_back(std::string("-") + letter);
    names.push_back(std::string("--") + row.longName);
    return joined(names, " | ");
}

// Calls row.choices untested, so the caller must first check that the row has it. The result goes
// between single quotes in the script and compgen splits it at blanks, so a choice can hold
// neither.
std::string choicesOf(const OptionRow& row) {
    std::vector<std::string> words;
    for (std::string_view choice : row.choices()) words.emplace_back(choice);
    return joined(words, " ");
}

// A value that is a list of names joined by ':' (NAME[:NAME...]).
bool isList(const OptionRow& row) {
    return row.argument.find(':') != std::string_view::npos;
}

// What follows an option that takes a value: its names (for a list, the
// names after its last ':'), files for a FILE, nothing to offer for any
// other value (a number, a title).
std::string valueCases() {
    std::string text;
    std::vector<std::string> files;
    std::vector<std::string> free;
    for (const OptionRow& row : optionTable()) {
        if (row.argument.empty()) continue;
        // Must come before the plain choices test, which a list row would pass too.
        if (row.choices && isList(row)) {
            text += "        " + namesOf(row) + ")\n";
            // With "red:bl" typed, ${cur##*:} is "bl" and the prefix given to -P is "red:", so the
            // choice "blue" is offered as "red:blue".
            text += "            COMPREPLY=($(compgen -P \"${cur%\"${cur##*:}\"}\" -W '" + choicesOf(row) +
                    "' -- \"${cur##*:}\"))\n";
            // Bash normally breaks words at ':' and replaces only what follows it, so the part
            // already typed is cut from the replies again.
            text += "            __ltrim_colon_completions \"$cur\"\n";
            text += "            return\n            ;;\n";
        } else if (row.choices) {
            text += "        " + namesOf(row) + ")\n";
            text += "            COMPREPLY=($(compgen -W '" + choicesOf(row) + "' -- \"$cur\"))\n";
            text += "            return\n            ;;\n";
        } else {
            (row.argument == "FILE" ? files : free).push_back(namesOf(row));
        }
    }
    if (!files.empty()) text += "        " + joined(files, " | ") + ")\n            _filedir\n            return\n            ;;\n";
    // These options still need an arm that returns, else their value would be completed as an
    // operand. Without names there is no arm, as an empty pattern is a syntax error.
    if (!free.empty()) text += "        " + joined(free, " | ") + ")\n            return\n            ;;\n";
    return text;
}

// The options a subcommand takes, an option with a value as "--name=".
std::string optionWords(Subcommand command) {
    std::vector<std::string> words;
    for (const OptionRow& row : optionTable()) {
        if (!row.takenBy.has(command)) continue;
        // The script looks for this final "=" to leave out the space after the word.
        words.push_back(std::string("--") + row.longName + (row.argument.empty() ? "" : "="));
        for (char letter : row.shortNames) words.push_back(std::string("-") + letter);
    }
    return joined(words, " ");
}

std::string optionCases() {
    std::string text;
    for (const SubcommandRow& row : subcommandTable()) {
        text += "            " + std::string(row.name) + ") options='" + optionWords(row.command) + "' ;;\n";
    }
    // Bash takes the first arm that matches, so the catch-all stays last; it also serves an empty
    // command.
    return text + "            *) options='" + optionWords(Subcommand::program) + "' ;;\n";
}

// After the subcommand, its operands: files, unless it takes text.
std::string operandCases() {
    std::vector<std::string> subcommands;
    std::vector<std::string> takingFiles;
    for (const SubcommandRow& row : subcommandTable()) {
        subcommands.emplace_back(row.name);
        if (row.operands.find("TEXT") == std::string_view::npos) takingFiles.emplace_back(row.name);
    }
    // The command is empty while the first word is typed, so this arm offers the subcommands.
    std::string text = "        \"\") COMPREPLY=($(compgen -W '" + joined(subcommands, " ") + "' -- \"$cur\")) ;;\n";
    if (!takingFiles.empty()) text += "        " + joined(takingFiles, " | ") + ") _filedir ;;\n";
    return text;
}
}  // namespace

std::string bashCompletion() {
    // The -s splits "--name=value", so the arms for $prev serve that form too; -n : keeps colons
    // within $cur.
    return R"(# bash completion for bannerix                             -*- shell-script -*-
# Made by the build from bannerix's option table: the subcommands, their
# options, and the values of the options that take one of a set of names.

_bannerix()
{
    local cur prev words cword split
    _init_completion -s -n : || return

    # The subcommand is the first word after the command.
    local command=""
    ((cword > 1)) && command=${words[1]}

    case $prev in
)" + valueCases() +
           R"(    esac
    $split && return

    if [[ $cur == -* ]]; then
        local options
        case $command in
)" + optionCases() +
           R"(        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    case $command in
)" + operandCases() +
           R"(    esac
} &&
    complete -F _bannerix bannerix
)";
}
