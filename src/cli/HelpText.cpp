#include "cli/HelpText.h"

std::string helpText() {
    return R"(Usage: bannerix
       bannerix render [OPTION]... [TEXT]...
       bannerix export [OPTION]... [CAPTURE]
Make signs and banners out of large block letters.

With no arguments, start the full-screen editor (an 80x25 colour text screen).

render   draw TEXT (the words joined by one space) in the editor's block
         letters; without TEXT, draw each line of standard input as soon as
         it is read
export   write a saved drawing (CAPTURE, default TEMP.SCR) as the editor
         shows it: rows 1 to 23

Options of render:
  -w, --width=N      the width to fill (default: the terminal's, else 80;
                     0: no limit); a line that does not fit breaks after its
                     last space that fits, else between letters
  -c, --center       centre each banner line within the width
  -r, --right        align each banner line to the right
      --box          frame the banner with double lines
Options of render and export:
  -f, --format=FMT   utf8, ansi, cp437, ans, html or png (default: ansi on a
                     terminal that shows colours, else utf8)
  -o, --output=FILE  write FILE instead of standard output
      --shadow       add the shadow tool's light-shade shadow
      --fg=COLOUR    foreground: 0-15 (16-31 blink) or a name such as
                     yellow, light-cyan, bright-white (default bright-white)
      --bg=COLOUR    background: 0-15 or a name (default blue); 'default'
                     keeps the terminal's own background in ansi output
      --title=TEXT   the title of an ans file's record or an html page
      --author=NAME  the author of an ans file's record
      --group=NAME   the group of an ans file's record
      --font=FILE    the PSF console font a png picture draws its text
                     characters with (default: console-data's default8x16)
  -h, --help         show this help and exit
      --version      show the version and exit

Colour names: black blue green cyan red magenta brown light-grey dark-grey
light-blue light-green light-cyan light-red light-magenta yellow bright-white.

Formats: utf8 is plain Unicode text; ansi adds terminal colours; cp437 is
the PC's own bytes with CR LF; ans is ANSI art with its SAUCE record; html is
a standalone web page; png is a picture, 8x16 pixels a character.

Exit status: 0 when done, 1 when a file could not be read or written, 2 for
a wrong command line.

Examples:
  bannerix render -c 'WELCOME' > /etc/motd
  bannerix render -f html -o sign.html 'Open today'
  bannerix export -f png -o drawing.png TEMP.SCR
)";
}

std::string versionText() {
    return std::string("bannerix ") + BANNERIX_VERSION + R"(
Copyright (c) 2026 the BANNERIX developers.
License: MIT <https://opensource.org/licenses/MIT>.
This is free software: you are free to change and redistribute it.
)";
}
