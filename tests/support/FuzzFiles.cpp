/*
 * Writes fixed, generated text into the scratch directory, so sessions with the same `saved` flag
 * find the same bytes.
 */
#include "support/FuzzFiles.h"

#include <string>

void furnishFuzzSession(const ScratchDir& dir, bool saved) {
    std::string help;
    for (int line = 1; line <= 50; ++line) help += "Help line " + std::to_string(line) + "\r\n";
    dir.write("$$$.$$$", help);
    dir.write("PLAY.TXT", "HELLO WORLD\r\nA banner  with  gaps\r\n");
    if (!saved) return;
    std::string capture;
    for (int row = 1; row <= 23; ++row) {
        std::string line(78, ' ');
        // Rows 4, 8, 12, 16 and 20 get the banner.
        if (row % 4 == 0) line.replace(2, 9, "\xDB\xDB\xDB BANNER");
        capture += line + "\r\n";
    }
    dir.write("TEMP.SCR", capture);
}
