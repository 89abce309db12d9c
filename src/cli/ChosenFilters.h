#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cli/Options.h"
#include "filters/BannerLines.h"
#include "filters/CellFilter.h"

// The filters the options ask for, in their order, after the frame of --box.
// What is known of the lines ahead is known to each filter until one hands
// on something other than the lines.
std::vector<std::unique_ptr<CellFilter>> chosenFilters(const CliOptions& options,
                                                       const BannerLines& lines);

// The lines as they leave those filters, when every one of them hands the
// lines on as they came; nothing when the output is something else.
std::optional<BannerLines> linesAfterFilters(const CliOptions& options, const BannerLines& lines);
