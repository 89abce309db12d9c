/*
 * Turns the filter options into a chain of filter objects, and tells whether the banner lines come
 * out of that chain unchanged.
 */
#include "cli/ChosenFilters.h"

#include <algorithm>

std::vector<std::unique_ptr<CellFilter>> chosenFilters(const CliOptions& options,
                                                       const BannerLines& lines) {
    std::vector<FilterKind> kinds = options.filters;
    if (options.box) kinds.insert(kinds.begin(), FilterKind::border);
    std::vector<std::unique_ptr<CellFilter>> filters;
    BannerLines known = lines;
    for (FilterKind kind : kinds) {
        filters.push_back(makeFilter(kind, known));
        // Filters after this one no longer receive the original lines, so only the colours carry
        // over as known.
        if (!filterStreams(kind)) known = BannerLines{0, std::nullopt, lines.colours};
    }
    return filters;
}

std::optional<BannerLines> linesAfterFilters(const CliOptions& options, const BannerLines& lines) {
    if (options.box || !std::ranges::all_of(options.filters, filterStreams)) return std::nullopt;
    return lines;
}
