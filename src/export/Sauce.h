#pragma once

#include <cstdint>
#include <string>

// The 128-byte record that ANSI art files carry after their end-of-file byte:
// who made the picture, when, and how to show it.
struct SauceFields {
    std::string title;   // up to 35 characters
    std::string author;  // up to 20
    std::string group;   // up to 20
    std::string date;    // CCYYMMDD
    std::uint32_t fileSize = 0;  // bytes before the end-of-file byte
    int width = 80;
    int lines = 0;
    bool iceColours = false;  // background colours 8-15 instead of blinking
};

namespace Sauce {
inline constexpr int recordSize = 128;
inline constexpr int titleSize = 35;
inline constexpr int nameSize = 20;

// ID "SAUCE", version "00", data type 1 (character) and file type 1 (ANSI),
// the font "IBM VGA"; text fields padded with blanks, code page 437.
std::string record(const SauceFields& fields);
}  // namespace Sauce
