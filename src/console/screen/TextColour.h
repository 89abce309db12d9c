#pragma once

#include <cstdint>

// Foreground colour numbers 16 to 31 are the colours 0 to 15, blinking.
namespace TextColour {
// The drawing's colours: bright white on blue, the colours of the drawing
// area while it is edited and of a banner drawn outside the editor.
inline constexpr int drawingForeground = 15;
inline constexpr int drawingBackground = 1;

inline constexpr int blinking = 16;
inline constexpr int blinkingBlack = blinking + 0;
inline constexpr int blinkingLightRed = blinking + 12;
inline constexpr int blinkingBrightWhite = blinking + 15;

// A foreground colour number split into the cell's colour (0-15) and its
// blink, and put back together.
inline constexpr std::uint8_t foregroundColour(int number) {
    return static_cast<std::uint8_t>(number & 15);
}
inline constexpr bool foregroundBlinks(int number) {
    return number >= blinking;
}
inline constexpr int foregroundNumber(int colour, bool blink) {
    return colour + (blink ? blinking : 0);
}
}  // namespace TextColour
