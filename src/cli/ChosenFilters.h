#pragma once

#include <memory>
#include <vector>

#include "cli/Options.h"
#include "filters/CellFilter.h"

// The filters the options ask for, in their order, after the frame of --box.
// `alignedWidth` is the width the banner's lines are aligned within, 0 when
// they are not: each filter knows it until one hands on something other
// than the lines.
std::vector<std::unique_ptr<CellFilter>> chosenFilters(const CliOptions& options, int alignedWidth);
