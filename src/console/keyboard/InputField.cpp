/*
 * Extracts the single field of an input line, and refuses the line if more than spaces remains.
 */
#include "console/keyboard/InputField.h"

namespace {
bool onlySpaces(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}
}  // namespace

std::optional<std::string> takeField(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::string{};
    line.remove_prefix(start);
    std::string_view field, rest;
    if (line.front() == '"') {
        std::size_t close = line.find('"', 1);
        // The quote's index minus one is the field's length: in "ab" it closes at 3, giving 2
        // characters.
        field = line.substr(1, close == std::string_view::npos ? close : close - 1);
        rest = close == std::string_view::npos ? std::string_view{} : line.substr(close + 1);
    } else {
        std::size_t comma = line.find(',');
        field = line.substr(0, comma);
        // The rest begins at the comma itself, so 12,5 and even 12, are refused.
        rest = comma == std::string_view::npos ? std::string_view{} : line.substr(comma);
        field.remove_suffix(field.size() - (field.find_last_not_of(' ') + 1));
    }
    if (!onlySpaces(rest)) return std::nullopt;
    return std::string(field);
}
