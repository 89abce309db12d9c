/*
 * Translates between box-line characters and their arms with one table, indexed by code minus 179
 * in one direction and searched from the start in the other.
 */
#include "console/screen/LineArms.h"

namespace {
constexpr std::uint8_t firstLine = 179;
constexpr std::uint8_t lastLine = 218;

// Entries follow code order and list up, down, left, right: code 180 is entry 1, {1, 1, 1, 0}.
constexpr std::array<LineArms::Arms, lastLine - firstLine + 1> table = {{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},  // │┤╡╢╖╕
    {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},  // ╣║╗╝╜╛
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},  // ┐└┴┬├─
    {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},  // ┼╞╟╚╔╩
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // ╦╠═╬╧╨
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},  // ╤╥╙╘╒╓
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // ╫╪┘┌
}};
}  // namespace

std::optional<LineArms::Arms> LineArms::of(std::uint8_t code) {
    if (code < firstLine || code > lastLine) return std::nullopt;
    return table[code - firstLine];
}

std::optional<std::uint8_t> LineArms::character(const Arms& arms) {
    // All four arms must match exactly; {2, 1, 0, 0} is in no entry, so it gives nothing.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == arms) return static_cast<std::uint8_t>(firstLine + i);
    }
    return std::nullopt;
}
