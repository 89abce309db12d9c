#pragma once

// The double-line characters of the box tool's frames (code page 437).
namespace BoxLines {
inline constexpr char topLeft = static_cast<char>(201);
inline constexpr char topRight = static_cast<char>(187);
inline constexpr char bottomLeft = static_cast<char>(200);
inline constexpr char bottomRight = static_cast<char>(188);
inline constexpr char horizontal = static_cast<char>(205);
inline constexpr char vertical = static_cast<char>(186);
}  // namespace BoxLines
