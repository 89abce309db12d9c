#pragma once

#include <optional>

#include "console/screen/CellGrid.h"

// What is known of a banner's lines before they come: the width they are
// aligned within (0 when they are not aligned), the widest of them when the
// whole text is known ahead, and their colours.
struct BannerLines {
    int aligned = 0;
    std::optional<int> widest;
    Cell colours;
};
