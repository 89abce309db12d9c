#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/PcPalette.h"
#include "export/CellWriter.h"

enum class Format { utf8, ansi, cp437, ans, html, svg, irc, png };

struct BitmapFont;

// What some formats need besides the cells.
struct WriterOptions {
    bool terminalBackground = false;  // no background: none in ansi, html and svg, transparent in png
    PcColours palette = PcColours::terminal;  // ansi: the terminal's 16 colours or the PC's values
    std::string date;                 // ans: the record's date, CCYYMMDD
    const BitmapFont* font = nullptr; // png: the characters that are not drawn as geometry
    int width = 80;                   // ans: the widest row expected, 0 when unknown
    const Caption* caption = nullptr; // html: the document's caption, read when its page starts
};

std::optional<Format> formatNamed(std::string_view name);
// The names formatNamed knows, in the order --help gives them.
std::vector<std::string_view> knownFormatNames();

// The cells of background colour a format puts around the picture unless
// told otherwise: one for a page or a picture, none for text.
int defaultMargin(Format format);

// Whether this build can write PNG pictures.
bool pngAvailable();

// The writer of a format; null for png when the build has no PNG support.
std::unique_ptr<CellWriter> makeWriter(Format format, const WriterOptions& options);
