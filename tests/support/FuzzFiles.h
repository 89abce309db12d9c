#pragma once

#include "support/ScratchDir.h"

// The files a fuzzed session finds: a help text of a few pages, a short text
// to play and, when `saved`, a drawing (without one the session starts on a
// blank drawing area).
void furnishFuzzSession(const ScratchDir& dir, bool saved);
