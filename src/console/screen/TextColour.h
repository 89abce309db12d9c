#pragma once

// Foreground colour numbers 16 to 31 are the colours 0 to 15, blinking.
namespace TextColour {
inline constexpr int blinking = 16;
inline constexpr int blinkingBlack = blinking + 0;
inline constexpr int blinkingLightRed = blinking + 12;
inline constexpr int blinkingBrightWhite = blinking + 15;
}  // namespace TextColour
