#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What an import made of its source.
struct ImportedDrawing {
    struct LookAlikeUse {
        char32_t ch;
        std::uint8_t code;
    };

    // The capture file's bytes: 23 lines of 78 codes, each with CR LF.
    std::string capture;
    // Read as ANSI art in code page 437; else as UTF-8 text.
    bool ansiArt = false;
    // The characters drawn as a look-alike, each once, in the order met.
    std::vector<LookAlikeUse> lookAlikes;
    // The characters that have none, drawn as "?", each once.
    std::vector<char32_t> missing;
    // How far what does not fit the capture reached (ImportCanvas).
    int lastRowLeftOut = 0;
    int lastColumnLeftOut = 0;
};

// Lays out a drawing made elsewhere (figlet's or toilet's letters, block
// art, plain text, ANSI art) as a capture whose replay puts each of its rows
// on its own screen row, from row 1, column 1.
//
// A source that is well-formed UTF-8 and carries no SAUCE record is UTF-8
// text, whose rows end only at line ends; any other source, and one named as
// ANSI art, is code page 437 whose rows also wrap at its width (the SAUCE
// record's, else 80), its record dropped. In both, LF and CR LF end a row,
// CR goes back to column 1, a tab goes on to the next of the stops every 8
// columns, the end-of-file byte (26) ends the drawing, and escape sequences
// are taken by applyEscape (colours dropped, cursor moves made). Other
// control characters of UTF-8 text are dropped.
ImportedDrawing importDrawing(std::string_view source, bool namedAsAnsiArt);
