#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/Scenario.h"

// What the drawing area holds: rows given as look-alike text from column 1,
// every other cell blank.
using Drawing = std::map<int, std::string>;

// Rows 1 to 23, columns 1 to 78 of such a drawing: the lines of its capture.
std::vector<std::string> captureLines(const Drawing& drawing);
// What a reader of the capture gets: the lines up to the first byte 26,
// the line holding it cut there.
std::vector<std::string> linesRead(const std::vector<std::string>& capture);

// The glyph of "A" as it stands on the band when drawn at column 1.
const Drawing& glyphA();
