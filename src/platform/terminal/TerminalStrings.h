#pragma once

#include <string>

// The strings and flags of the terminal description that the terminal
// writer uses, read once (delay marks removed). Empty where the terminal
// has no such capability.
struct TerminalStrings {
    // Reads the description loaded last (setupterm).
    static TerminalStrings fromTerminfo();
    // Reads the description of a terminal type without a terminal (for the
    // tools that show what the writer sends); false when there is none.
    static bool readType(const char* term, TerminalStrings& out);

    std::string cursorAddress;   // cup
    std::string columnAddress;   // hpa
    std::string rowAddress;      // vpa
    std::string right, left, up, down;  // cuf, cub, cuu, cud with a count
    std::string right1, left1, up1, carriageReturn;
    std::string home;            // the cursor to the top left
    std::string clear;
    std::string eraseLine;       // el
    std::string eraseChars;      // ech
    std::string repeatChar;      // rep
    std::string scrollRegion;    // csr
    std::string index;           // ind
    std::string indexMany;       // indn
    std::string foreground, background;        // setaf, setab
    std::string legacyForeground, legacyBackground;  // setf, setb (other colour order)
    std::string originalColours; // op
    std::string plain;           // sgr0
    std::string bold, blink, reverse;
    std::string hideCursor, showCursor;  // civis, cnorm
    std::string cursorShape, cursorShapeReset;  // Ss, Se
    bool backColourErase = false;  // bce
    bool autoMargins = false;      // am: a glyph after the last column goes on at the next row
    bool lastColumnWraps = false;  // am without xenl: the last cell of the last row scrolls
    int colours = 0;
    int pairs = 0;
};

// A parameterised string filled in, delay marks removed.
std::string filled(const std::string& value, int first, int second = 0);
