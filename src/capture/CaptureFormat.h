#pragma once

#include <cstdint>
#include <string_view>

#include "console/screen/TextScreen.h"

// The capture file's shape, as the save command writes it and the start-up
// replays it: one line of 78 codes for each of the screen's rows 1 to 23,
// each ended by CR LF.
namespace CaptureFormat {
inline constexpr int rows = 23;
inline constexpr int columns = 78;
inline constexpr std::string_view lineEnd = "\r\n";
inline constexpr std::uint8_t endOfFile = 26;

// Whether a line can hold the code so that the replay shows it in its cell:
// not a code the screen acts on (printText's control codes), not the
// end-of-file byte, which ends every reading of the file, and not code 0,
// which reading drops.
inline bool holds(std::uint8_t code) {
    return code != 0 && code != endOfFile && !TextScreen::isControl(code);
}
}  // namespace CaptureFormat
