/*
 * Turns lines, or parts of lines, into draw calls with tabs expanded, and builds the caption. In
 * paragraph mode lines are joined by a space and held until a blank line or finish; otherwise each
 * part is drawn at once. column_ and lineSoFar_ carry an unfinished line from part to the line
 * call that ends it, and finish must come last or a held paragraph is never drawn.
 */
#include "cli/TextFeed.h"

#include "cli/Options.h"

namespace {
// The longest text a document keeps as its caption (a label, a description).
constexpr std::size_t captionLimit = 64 * 1024;
constexpr std::size_t tabStop = 8;

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A text cut to `limit` bytes without splitting a UTF-8 character.
std::string_view cutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte dropped: for "aé" and limit 2 it is a continuation byte, so the
    // cut moves back to 1.
    std::size_t end = limit;
    while (end > 0 && isContinuationByte(text[end])) --end;
    return text.substr(0, end);
}
}  // namespace

std::string expandTabs(std::string_view line) {
    std::size_t column = 0;
    return expandTabs(line, column);
}

std::string expandTabs(std::string_view line, std::size_t& column) {
    std::string out;
    for (char byte : line) {
        if (byte != '\t') {
            out += byte;
            if (!isContinuationByte(byte)) ++column;
            continue;
        }
        // Column 3 gets 5 spaces; column 8, already on a stop, gets 8.
        std::size_t spaces = tabStop - column % tabStop;
        out.append(spaces, ' ');
        column += spaces;
    }
    return out;
}

void addToCaption(Caption& caption, std::string_view text) {
    if (isBlank(text) || caption.text.size() >= captionLimit) return;
    std::string line(text);
    for (char& byte : line) {
        auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7F) byte = ' ';
    }
    if (!caption.text.empty()) caption.text += ' ';
    // The joining space can at most bring the caption to the limit, so this subtraction never goes
    // below 0.
    caption.text += cutAt(line, captionLimit - caption.text.size());
}

TextFeed::TextFeed(const CliOptions& options, Draw draw)
    : draw_(std::move(draw)), paragraphs_(options.paragraph) {}

void TextFeed::part(std::string_view text) {
    if (paragraphs_) {
        lineSoFar_ += text;
        return;
    }
    draw_(expandTabs(text, column_), false);
}

void TextFeed::line(std::string_view text) {
    if (!lineSoFar_.empty()) {
        lineSoFar_ += text;
        text = lineSoFar_;
    }
    // text may view lineSoFar_, so it is expanded before that is cleared.
    std::string expanded = expandTabs(text, column_);
    column_ = 0;
    lineSoFar_.clear();
    if (!paragraphs_) return draw_(expanded, true);
    if (!isBlank(expanded)) {
        paragraph_ += (inParagraph_ ? " " : "") + expanded;
        inParagraph_ = true;
        return;
    }
    // The held paragraph is drawn before the blank line that ended it.
    finish();
    draw_(expanded, true);
}

void TextFeed::finish() {
    if (!inParagraph_) return;
    draw_(paragraph_, true);
    paragraph_.clear();
    inParagraph_ = false;
}
