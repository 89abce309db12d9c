#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

// The characters of a text that the font has no glyph for (and that the
// layout therefore leaves out), each noted once however often it comes.
class MissingCharacters {
  public:
    // Notes the character that starts `rest`, one the font has no glyph for,
    // unless it was noted before; returns the bytes it takes (at least one).
    std::size_t note(std::string_view rest);

    // "not in the font, left out: é ! @" for the characters noted since the
    // last call, in the order they came; empty when there are none. Control
    // characters are named as U+XXXX and bytes that are no UTF-8 as \xNN, so
    // that the note never sends a control code to the terminal.
    std::string takeNote();

  private:
    std::set<std::string, std::less<>> seen_;
    std::string pending_;
};
