#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The arms of code page 437's single and double box-line characters (179 to
// 218): how each reaches up, down, left and right, 0 for none, 1 for a
// single line, 2 for a double one.
namespace LineArms {
enum Side { up, down, left, right };
using Arms = std::array<int, 4>;

// The arms of a box-line character; nothing for any other code.
std::optional<Arms> of(std::uint8_t code);
// The box-line character with these arms; nothing when code page 437 has none.
std::optional<std::uint8_t> character(const Arms& arms);
}  // namespace LineArms
