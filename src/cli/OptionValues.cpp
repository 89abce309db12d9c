/*
 * Turns the text of option values into numbers, colours, formats and filters, and lists the names
 * that such values may have. The value functions and addFilters throw UsageError with a message
 * for the user, while the two colour lookups return nothing and leave the message to their caller.
 * Names are looked up in small constant tables after ASCII lower-casing, and numbers go through
 * wholeNumber, which leaves the check of the range to the function that called it.
 */
#include "cli/OptionValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string_view>

#include "cli/Options.h"

namespace {
// The position is the colour's number, so the order must not change: "red" at index 4 is colour 4.
constexpr std::array<std::string_view, 16> colourNames = {
    "black",     "blue",          "green",     "cyan",         "red",         "magenta",
    "brown",     "light-grey",    "dark-grey", "light-blue",   "light-green", "light-cyan",
    "light-red", "light-magenta", "yellow",    "bright-white",
};

struct Alias {
    std::string_view name;
    int colour;
};
// Second names for colours that the list above already has. They are accepted as values but are
// not among the choices offered.
constexpr std::array<Alias, 11> colourAliases = {{
    {"white", 15},
    {"grey", 7},
    {"gray", 7},
    {"light-gray", 7},
    {"dark-gray", 8},
    {"bright-blue", 9},
    {"bright-green", 10},
    {"bright-cyan", 11},
    {"bright-red", 12},
    {"bright-magenta", 13},
    {"bright-yellow", 14},
}};

// The fonts that come with figlet and toilet, which users give to -f by habit.
constexpr std::string_view figletFonts[] = {
    "standard",   "slant",    "big",       "banner",   "block",    "bubble",    "digital",
    "ivrit",      "lean",     "mini",      "mnemonic", "script",   "shadow",    "small",
    "smscript",   "smshadow", "smslant",   "term",     "ascii9",   "ascii12",   "bigascii9",
    "bigascii12", "bigmono9", "bigmono12", "circle",   "emboss",   "emboss2",   "future",
    "letter",     "mono9",    "mono12",    "pagga",    "smascii9", "smascii12", "smblock",
    "smbraille",  "smmono9",  "smmono12",  "wideterm",
};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        // Changes A to Z alone, whatever the locale is, so the bytes of a UTF-8 character pass
        // through as they are.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
    });
    return text;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "40x" stops early and is refused, as are an empty text,
    // a leading space or plus sign, and a value too large for int. "-5" does pass, so callers must
    // test for negative numbers.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<int> colourNamed(const std::string& text, int highest) {
    std::string name = lowerCase(text);
    // A number is tried first, then the names, then the aliases; each later step is skipped once a
    // colour is found.
    std::optional<int> colour = wholeNumber(name);
    for (std::size_t i = 0; !colour && i < colourNames.size(); ++i) {
        if (colourNames[i] == name) colour = static_cast<int>(i);
    }
    for (const Alias& alias : colourAliases) {
        if (!colour && alias.name == name) colour = alias.colour;
    }
    // The limit comes last and holds for numbers and names alike: 20 is accepted with a highest of
    // 31 but not with 15.
    if (!colour || *colour < 0 || *colour > highest) return std::nullopt;
    return colour;
}

bool isFigletFont(const std::string& name) {
    if (name.ends_with(".flf") || name.ends_with(".tlf")) return true;
    return std::find(std::begin(figletFonts), std::end(figletFonts), name) != std::end(figletFonts);
}

std::string formatList() {
    std::string list;
    // Built from the known names, so the error messages follow when a format is added.
    for (std::string_view name : knownFormatNames())
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}
}  // namespace

std::vector<std::string_view> colourChoices() {
    return {colourNames.begin(), colourNames.end()};
}

std::vector<std::string_view> backgroundChoices() {
    std::vector<std::string_view> names = colourChoices();
    names.push_back("default");
    return names;
}

int widthValue(const std::string& text) {
    std::optional<int> width = wholeNumber(text);
    // Zero is accepted, as it stands for no limit.
    if (!width || *width < 0) throw UsageError{"invalid width '" + text + "'"};
    return *width;
}

int marginValue(const std::string& text) {
    std::optional<int> margin = wholeNumber(text);
    if (!margin || *margin < 0 || *margin > maxMargin) {
        throw UsageError{"invalid margin '" + text + "': 0 to " + std::to_string(maxMargin) + " cells"};
    }
    return *margin;
}

std::optional<int> foregroundNamed(const std::string& text) {
    // Foregrounds go up to 31, since 16 to 31 are the blinking ones; backgrounds stop at 15.
    return colourNamed(text, 31);
}

std::optional<int> backgroundNamed(const std::string& text) {
    return colourNamed(text, 15);
}

namespace {
struct PaletteName {
    std::string_view name;
    PcColours colours;
};
// "256" is compared as text like the other names, so "0256" is not a palette.
constexpr std::array<PaletteName, 3> paletteNames = {{
    {"terminal", PcColours::terminal},
    {"256", PcColours::nearest256},
    {"pc", PcColours::exact},
}};
}  // namespace

PcColours paletteValue(const std::string& text) {
    std::string name = lowerCase(text);
    for (const PaletteName& palette : paletteNames) {
        if (palette.name == name) return palette.colours;
    }
    // The names in this message are written out by hand and have to change along with the table.
    throw UsageError{"unknown palette '" + text + "'; the palettes are terminal, 256 and pc"};
}

std::vector<std::string_view> paletteChoices() {
    std::vector<std::string_view> names;
    for (const PaletteName& palette : paletteNames) names.push_back(palette.name);
    return names;
}

Format formatValue(const std::string& text) {
    std::optional<Format> format = formatNamed(lowerCase(text));
    if (format) return *format;
    // Fonts are looked at after the formats have failed, and merely to give a more helpful
    // message: "slant" is refused like any unknown format, but the user learns what -f is for.
    if (isFigletFont(lowerCase(text))) {
        throw UsageError{"unknown format '" + text + "': -f picks the output format (" +
                         formatList() + "); the block-letter font is built in"};
    }
    throw UsageError{"unknown format '" + text + "'; the formats are " + formatList()};
}

void addFilters(CliOptions& options, const std::string& text) {
    for (std::size_t from = 0;;) {
        // For "border:rainbow" the first colon is at 6, giving "border", and the next search
        // starts at 7. There it finds none, and substr cuts the oversized length down to the rest,
        // "rainbow".
        std::size_t end = text.find(':', from);
        std::string name = text.substr(from, end - from);
        std::optional<FilterKind> kind = filterNamed(name);
        // Tested before the unknown-filter error, because "list" is a request and not a filter. It
        // may stand among other names, which are still checked and added.
        if (lowerCase(name) == "list") {
            options.listFilters = true;
        } else if (!kind) {
            throw UsageError{"unknown filter '" + name + "'; the filters are " + filterNames()};
        } else {
            // Appended, so a second -F adds to the first, and the order given is kept.
            options.filters.push_back(*kind);
        }
        if (end == std::string::npos) return;
        from = end + 1;
    }
}
