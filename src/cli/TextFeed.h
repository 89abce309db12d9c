#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "export/CellWriter.h"

struct CliOptions;

// How lines of text become the lines render draws: tabs become spaces up to
// the next multiple of eight characters, and in paragraph mode (-p) the lines
// of a paragraph are joined with spaces and drawn as one line when a blank
// line or the end of the input ends it (the blank line is drawn as itself, as
// without -p).
class TextFeed {
  public:
    // Draws text; `ends` ends its line (a long line comes in parts).
    using Draw = std::function<void(std::string_view text, bool ends)>;

    TextFeed(const CliOptions& options, Draw draw);

    // One line of input without its line end, or its last part.
    void line(std::string_view text);
    // A part of a line that goes on, read before the rest: drawn at once,
    // unless the line may join a paragraph.
    void part(std::string_view text);
    // The end of the input: the last paragraph is drawn.
    void finish();

  private:
    Draw draw_;
    bool paragraphs_;
    std::string paragraph_;
    bool inParagraph_ = false;
    std::string lineSoFar_;  // the parts of a line, in paragraph mode
    std::size_t column_ = 0;  // of the line's next character, for its tabs
};

// The line with each tab replaced by the spaces up to the next multiple of
// eight characters (a UTF-8 character counts as one); `column` is that of
// its first character, and is left at the column after it.
std::string expandTabs(std::string_view line);
std::string expandTabs(std::string_view line, std::size_t& column);

// Adds a line of input, as given, to the caption, after a space when the
// caption has text; control codes become spaces, so that a document never
// carries one in its caption. A blank line adds nothing.
void addToCaption(Caption& caption, std::string_view line);
