#include "cli/ChosenFilters.h"

std::vector<std::unique_ptr<CellFilter>> chosenFilters(const CliOptions& options, int alignedWidth) {
    std::vector<FilterKind> kinds = options.filters;
    if (options.box) kinds.insert(kinds.begin(), FilterKind::border);
    std::vector<std::unique_ptr<CellFilter>> filters;
    int knownWidth = alignedWidth;
    for (FilterKind kind : kinds) {
        filters.push_back(makeFilter(kind, knownWidth));
        if (!filterStreams(kind)) knownWidth = 0;
    }
    return filters;
}
