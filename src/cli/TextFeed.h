#pragma once

#include <string>
#include <string_view>

#include "cli/BannerLayout.h"
#include "cli/MissingCharacters.h"
#include "export/CellWriter.h"

struct CliOptions;

// How lines of text reach the layout: a CR before the line end is dropped,
// tabs become spaces up to the next multiple of eight characters, and in
// paragraph mode (-p) the lines of a paragraph are joined with spaces and
// drawn as one line when a blank line or the end of the input ends it (the
// blank line is drawn as itself, as without -p). The caption gets the text as
// given, and the characters the font lacks are noted for standard error.
class TextFeed {
public:
    TextFeed(const CliOptions& options, BannerLayout& layout, Caption& caption);

    // One line of input without its LF.
    void line(std::string_view text);
    // The end of the input: the last paragraph is drawn.
    void finish();
    // The note on the characters left out since the last call; empty when
    // there are none or the options ask for quiet.
    std::string takeNote();

private:
    void draw(std::string_view text);
    void addToCaption(std::string_view text);

    BannerLayout& layout_;
    Caption& caption_;
    bool paragraphs_;
    bool quiet_;
    std::string paragraph_;
    bool inParagraph_ = false;
    MissingCharacters missing_;
};

// The line with each tab replaced by the spaces up to the next multiple of
// eight characters (a UTF-8 character counts as one).
std::string expandTabs(std::string_view line);
