#include "cli/Options.h"

#include <array>
#include <charconv>
#include <functional>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 16> colourNames = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",
    "brown",     "light-grey", "dark-grey",   "light-blue", "light-green", "light-cyan",
    "light-red", "light-magenta", "yellow",   "bright-white",
};

struct Alias {
    std::string_view name;
    int colour;
};
constexpr std::array<Alias, 11> colourAliases = {{
    {"white", 15}, {"grey", 7}, {"gray", 7}, {"light-gray", 7}, {"dark-gray", 8},
    {"bright-blue", 9}, {"bright-green", 10}, {"bright-cyan", 11}, {"bright-red", 12},
    {"bright-magenta", 13}, {"bright-yellow", 14},
}};

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<int> colourNamed(const std::string& text, int highest) {
    std::optional<int> colour = wholeNumber(text);
    for (std::size_t i = 0; !colour && i < colourNames.size(); ++i) {
        if (colourNames[i] == text) colour = static_cast<int>(i);
    }
    for (const Alias& alias : colourAliases) {
        if (!colour && alias.name == text) colour = alias.colour;
    }
    if (!colour || *colour < 0 || *colour > highest) return std::nullopt;
    return colour;
}

using Setter = std::function<void(CliOptions&, const std::string&)>;

struct OptionRule {
    std::string_view longName;
    char shortName;  // 0: none
    bool takesValue;
    bool renderOnly;
    Setter set;
};

int widthValue(const std::string& value) {
    std::optional<int> width = wholeNumber(value);
    if (!width || *width < 0) throw UsageError{"invalid width '" + value + "'"};
    return *width;
}

// NAME[:NAME...], added to the filters already given; "list" asks for the list.
void addFilters(CliOptions& options, const std::string& value) {
    for (std::size_t from = 0;;) {
        std::size_t end = value.find(':', from);
        std::string name = value.substr(from, end - from);
        std::optional<FilterKind> kind = filterNamed(name);
        if (name == "list") {
            options.listFilters = true;
        } else if (!kind) {
            throw UsageError{"unknown filter '" + name + "' (the filters: " + filterNames() + ")"};
        } else {
            options.filters.push_back(*kind);
        }
        if (end == std::string::npos) return;
        from = end + 1;
    }
}

const std::vector<OptionRule>& optionRules() {
    static const std::vector<OptionRule> rules = {
        {"width", 'w', true, true, [](CliOptions& o, const std::string& v) { o.width = widthValue(v); }},
        {"center", 'c', false, true, [](CliOptions& o, const std::string&) { o.align = Align::centre; }},
        {"centre", 0, false, true, [](CliOptions& o, const std::string&) { o.align = Align::centre; }},
        {"right", 'r', false, true, [](CliOptions& o, const std::string&) { o.align = Align::right; }},
        {"box", 0, false, true, [](CliOptions& o, const std::string&) { o.box = true; }},
        {"filter", 'F', true, false, addFilters},
        {"shadow", 0, false, false, [](CliOptions& o, const std::string&) { o.shadow = true; }},
        {"fg", 0, true, false,
         [](CliOptions& o, const std::string& v) {
             o.fg = foregroundNamed(v);
             if (!o.fg) throw UsageError{"invalid foreground colour '" + v + "'"};
         }},
        {"bg", 0, true, false,
         [](CliOptions& o, const std::string& v) {
             o.terminalBackground = v == "default";
             o.bg = o.terminalBackground ? std::nullopt : backgroundNamed(v);
             if (!o.bg && !o.terminalBackground) throw UsageError{"invalid background colour '" + v + "'"};
         }},
        {"format", 'f', true, false,
         [](CliOptions& o, const std::string& v) {
             o.format = formatNamed(v);
             if (!o.format) throw UsageError{"unknown format '" + v + "'"};
         }},
        {"output", 'o', true, false, [](CliOptions& o, const std::string& v) { o.output = v; }},
        {"font", 0, true, false, [](CliOptions& o, const std::string& v) { o.font = v; }},
        {"title", 0, true, false, [](CliOptions& o, const std::string& v) { o.title = v; }},
        {"author", 0, true, false, [](CliOptions& o, const std::string& v) { o.author = v; }},
        {"group", 0, true, false, [](CliOptions& o, const std::string& v) { o.group = v; }},
        {"help", 'h', false, false, [](CliOptions& o, const std::string&) { o.help = true; }},
    };
    return rules;
}

const OptionRule* findRule(Subcommand command, std::string_view longName, char shortName) {
    for (const OptionRule& rule : optionRules()) {
        bool named = shortName != 0 ? rule.shortName == shortName : rule.longName == longName;
        if (!named) continue;
        if (rule.renderOnly && command != Subcommand::render) return nullptr;
        return &rule;
    }
    return nullptr;
}

// Parses one option at args[at]; returns the index of the next argument.
std::size_t takeOption(Subcommand command, std::span<const std::string> args, std::size_t at,
                       CliOptions& options) {
    const std::string& arg = args[at];
    bool isLong = arg.starts_with("--");
    std::string_view body = std::string_view(arg).substr(isLong ? 2 : 1);
    std::optional<std::string> inlineValue;
    std::string_view name = body;
    if (isLong && body.find('=') != std::string_view::npos) {
        name = body.substr(0, body.find('='));
        inlineValue = std::string(body.substr(body.find('=') + 1));
    } else if (!isLong && body.size() > 1) {
        name = body.substr(0, 1);
        inlineValue = std::string(body.substr(1));
    }
    const OptionRule* rule = findRule(command, isLong ? name : "", isLong ? 0 : name[0]);
    if (rule == nullptr) throw UsageError{"unknown option '" + (isLong ? "--" + std::string(name) : arg) + "'"};
    if (!rule->takesValue) {
        if (inlineValue) throw UsageError{"option '" + arg + "' takes no value"};
        rule->set(options, "");
        return at + 1;
    }
    if (inlineValue) {
        rule->set(options, *inlineValue);
        return at + 1;
    }
    if (at + 1 >= args.size()) throw UsageError{"option '" + arg + "' needs a value"};
    rule->set(options, args[at + 1]);
    return at + 2;
}
}  // namespace

std::optional<int> foregroundNamed(const std::string& text) {
    return colourNamed(text, 31);
}

std::optional<int> backgroundNamed(const std::string& text) {
    return colourNamed(text, 7);
}

CliOptions parseOptions(Subcommand command, std::span<const std::string> args) {
    CliOptions options;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < args.size();) {
        const std::string& arg = args[at];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.operands.push_back(arg);
            ++at;
        } else if (arg == "--") {
            optionsEnded = true;
            ++at;
        } else {
            at = takeOption(command, args, at, options);
        }
    }
    return options;
}
