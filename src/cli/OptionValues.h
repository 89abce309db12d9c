#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/Formats.h"

struct CliOptions;

// The values options take, read as the user may write them. The *Value
// functions throw UsageError with what is wrong.

// A whole number of columns, 0 or more.
int widthValue(const std::string& text);

// The cells of margin around a picture, 0 to maxMargin.
inline constexpr int maxMargin = 100;
int marginValue(const std::string& text);

// A colour given as the editor's number or its name, in any case; nothing
// when unknown. Foregrounds are 0 to 31 (16 to 31 blink), backgrounds 0 to 15.
std::optional<int> foregroundNamed(const std::string& text);
std::optional<int> backgroundNamed(const std::string& text);

// The colours' own names, black to bright-white (the aliases left out), and
// for a background also "default", the terminal's own.
std::vector<std::string_view> colourChoices();
std::vector<std::string_view> backgroundChoices();

// A format's name in any case. An unknown name is told with the valid ones,
// and a name of figlet's or toilet's fonts with the hint that -f picks the
// format here and the font is built in.
Format formatValue(const std::string& text);

// How ansi sends the colours, in any case: terminal (the terminal's own 16),
// 256 (the nearest of the 256 colours) or pc (the PC's values in 24-bit colour).
PcColours paletteValue(const std::string& text);
std::vector<std::string_view> paletteChoices();

// Filters given as NAME[:NAME...], in any case, added after those given
// before; "list" asks for the list of filters.
void addFilters(CliOptions& options, const std::string& text);
