#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one field of an input line: leading spaces and tabs skipped; a field in
// double quotes runs to the next quote (or the end) and keeps its spaces; any
// other runs to the first comma and loses its trailing spaces. Nothing when
// anything but spaces follows the field (the input is refused).
std::optional<std::string> takeField(std::string_view line);
