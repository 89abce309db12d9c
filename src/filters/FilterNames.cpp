/*
 * Turns a filter's name into its kind and a kind into a new filter object. The name lookup and the
 * lists shown to users all read one table, in its order, so a new name is added there once; a new
 * kind also needs its case in makeFilter.
 */
#include "filters/FilterNames.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "filters/Border.h"
#include "filters/Colouring.h"
#include "filters/Crop.h"
#include "filters/TurnFilters.h"

namespace {
struct FilterName {
    std::string_view name;
    FilterKind kind;
    // An empty text keeps the name out of filterNames and filterList, while filterNamed and
    // filterNameList still know it.
    std::string_view what;  // empty for an alias
};

// The size is written out and must match: too few entries would leave one with an empty name.
constexpr std::array<FilterName, 10> names = {{
    {"crop", FilterKind::crop, "leave out the blank rows and columns around the banner"},
    {"flip", FilterKind::flip, "mirror left to right"},
    {"flop", FilterKind::flop, "turn upside down"},
    {"180", FilterKind::halfTurn, "turn half a turn"},
    {"left", FilterKind::left, "turn a quarter turn to the left"},
    {"right", FilterKind::right, "turn a quarter turn to the right"},
    {"border", FilterKind::border, "frame with double lines, as --box"},
    {"rainbow", FilterKind::rainbow, "the bright colours in turn along the columns"},
    {"gay", FilterKind::rainbow, ""},
    {"metal", FilterKind::metal, "a metal shading of the rows"},
}};

// Lengths must agree as well, so "fli" does not match "flip". The casts matter because tolower is
// undefined for negative char values.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

std::optional<FilterKind> filterNamed(std::string_view name) {
    for (const FilterName& entry : names) {
        if (sameIgnoringCase(entry.name, name)) return entry.kind;
    }
    return std::nullopt;
}

std::string filterNames() {
    std::string list;
    for (const FilterName& entry : names) {
        if (entry.what.empty()) continue;
        if (!list.empty()) list += ", ";
        list += entry.name;
    }
    return list;
}

std::vector<std::string_view> filterNameList() {
    std::vector<std::string_view> list;
    for (const FilterName& entry : names) list.push_back(entry.name);
    return list;
}

std::string filterList() {
    std::string list;
    for (const FilterName& entry : names) {
        std::string name(entry.name);
        if (entry.what.empty()) continue;
        // The alias is spelt out by hand, as its own entry was skipped above.
        if (entry.kind == FilterKind::rainbow) name += " (or gay)";
        // Pads to 18 columns, with at least one blank after a longer name: "crop" gets 14 blanks,
        // "rainbow (or gay)" gets 2.
        name.resize(std::max<std::size_t>(name.size() + 1, 18), ' ');
        list += name + std::string(entry.what) + '\n';
    }
    return list;
}

bool filterStreams(FilterKind kind) {
    // A kind not named here counts as not streaming. border is among those: it adds columns even
    // when it passes blocks on as they come.
    return kind == FilterKind::flip || kind == FilterKind::rainbow || kind == FilterKind::metal;
}

std::unique_ptr<CellFilter> makeFilter(FilterKind kind, const BannerLines& lines) {
    // Only flip and border make use of what is known of the lines.
    switch (kind) {
        case FilterKind::crop:
            return std::make_unique<CropFilter>();
        case FilterKind::flip:
            return std::make_unique<FlipFilter>(lines.aligned);
        case FilterKind::flop:
            return std::make_unique<WholeTurnFilter>(Turn::flop);
        case FilterKind::halfTurn:
            return std::make_unique<WholeTurnFilter>(Turn::halfTurn);
        case FilterKind::left:
            return std::make_unique<WholeTurnFilter>(Turn::left);
        case FilterKind::right:
            return std::make_unique<WholeTurnFilter>(Turn::right);
        case FilterKind::border:
            return std::make_unique<BorderFilter>(lines);
        case FilterKind::rainbow:
            return std::make_unique<RainbowFilter>();
        case FilterKind::metal:
            return std::make_unique<MetalFilter>();
    }
    // Reached only by a value outside the enumeration, as each kind returns above.
    return nullptr;
}
