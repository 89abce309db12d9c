#pragma once

#include <string>

#include "tools/ShadowScanState.h"

// The editor's one record of state, zeroed at launch and by every restart.
// Nothing else survives a restart but TEMP.SCR on disk.
struct EditState {
    // The last key text read (empty, one character, or code 0 and a scan code);
    // also the line buffer of the capture's replay, and the character the
    // read-file command feeds through the key dispatch.
    std::string keyIn;
    // Handed by reference to the curtain transition, which leaves it 0.
    int curtainMode = 0;
    // Row at which the next glyph starts (18 between glyphs); the scan row of
    // the save command and the shadow tool.
    int penRow = 0;
    // Column at which the next glyph starts; the scan column of those two.
    int penCol = 0;
    // A key polled while keyIn holds something else: the start-up's keyboard
    // drain, the read-file display's speed and pause keys.
    std::string pollKey;
    // Counter of the editor's counted loops (trap keys, line ends, row 25's
    // blanks, the screen scans).
    int loopIndex = 0;
    // Cursor row remembered across passes and commands; small-text mode's row.
    int savedRow = 0;
    // Running line number of the generated programs.
    int lineNo = 0;
    // Cursor column remembered across passes and commands; small-text mode's column.
    int savedCol = 0;
    // 1 keeps keyStep from switching the block cursor on (the read-file display).
    int cursorHidden = 0;
    // 1 makes keyStep take keyIn as it is, without reading the keyboard, and
    // return to the read-file command after its dispatch.
    int feedFromFile = 0;
    // Two different things in two commands: the character code read back from
    // a screen cell by the save command, and the per-character delay of the
    // read-file display.
    int workValue = 0;
    // Set by the print and copy commands before they run the save: the save
    // then clears it and returns to them instead of showing its message.
    int saveThenReturn = 0;
    // Directory typed at the read-file command's first prompt.
    std::string readDir;
    // Listing pattern of the read-file command.
    std::string readSpec;
    // File name typed at the read-file command's second prompt, then its full path.
    std::string readPath;
    // Bound of the read-file display's delay loop.
    int delayLimit = 0;
    // Key that ends a pause of the read-file display.
    std::string pauseKey;
    // Consecutive spaces read by the read-file display (word wrap).
    int spaceRun = 0;
    // The shadow tool's scan: the cell it read last and whether a run of
    // solid characters waits for its shadow.
    ShadowScanState shadowScan;
    // Name typed at the copy command's prompt, then the whole command line.
    std::string copyName;
};
