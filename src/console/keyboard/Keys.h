#pragma once

#include <string>
#include <string_view>

// Key texts: one character for a plain key, code 0 and the scan code for an
// extended key.
namespace Key {
inline constexpr char escape = 27;
inline constexpr char enter = 13;
inline constexpr char backspace = 8;
inline constexpr char tab = 9;
inline constexpr int up = 72, down = 80, left = 75, right = 77, home = 71, end = 79;
inline constexpr int pageUp = 73, pageDown = 81, insert = 82, del = 83;
inline constexpr int ctrlLeft = 115, ctrlRight = 116, ctrlEnd = 117;
inline constexpr int f11 = 133, f12 = 134;
inline std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline std::string function(int n) { return extended(58 + n); }
inline bool isExtended(const std::string& text) { return text.size() == 2 && text[0] == '\0'; }
// Whether text is the extended key of this scan code (without making its text).
inline bool isExtended(std::string_view text, int scan) {
    return text.size() == 2 && text[0] == '\0' && static_cast<unsigned char>(text[1]) == scan;
}
}  // namespace Key
