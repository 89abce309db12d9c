#pragma once

#include <memory>
#include <vector>

#include "cli/Options.h"
#include "filters/BannerLines.h"
#include "filters/CellFilter.h"

// The filters the options ask for, in their order, after the frame of --box.
// What is known of the lines ahead is known to each filter until one hands
// on something other than the lines.
std::vector<std::unique_ptr<CellFilter>> chosenFilters(const CliOptions& options,
                                                       const BannerLines& lines);
