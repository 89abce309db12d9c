#include "cli/TextFeed.h"

#include "cli/Options.h"
#include "console/screen/Cp437.h"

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
    std::size_t end = limit;
    while (end > 0 && isContinuationByte(text[end])) --end;
    return text.substr(0, end);
}
}  // namespace

std::string expandTabs(std::string_view line) {
    std::string out;
    std::size_t column = 0;
    for (char byte : line) {
        if (byte != '\t') {
            out += byte;
            if (!isContinuationByte(byte)) ++column;
            continue;
        }
        std::size_t spaces = tabStop - column % tabStop;
        out.append(spaces, ' ');
        column += spaces;
    }
    return out;
}

TextFeed::TextFeed(const CliOptions& options, BannerLayout& layout, Caption& caption)
    : layout_(layout), caption_(caption), paragraphs_(options.paragraph), quiet_(options.quiet) {}

void TextFeed::line(std::string_view text) {
    if (text.ends_with('\r')) text.remove_suffix(1);
    addToCaption(text);
    std::string expanded = expandTabs(text);
    if (!paragraphs_) return draw(expanded);
    if (!isBlank(expanded)) {
        paragraph_ += (inParagraph_ ? " " : "") + expanded;
        inParagraph_ = true;
        return;
    }
    finish();
    draw(expanded);
}

void TextFeed::finish() {
    if (!inParagraph_) return;
    draw(paragraph_);
    paragraph_.clear();
    inParagraph_ = false;
}

std::string TextFeed::takeNote() {
    std::string note = missing_.takeNote();
    return quiet_ ? std::string() : note;
}

void TextFeed::draw(std::string_view text) {
    missing_.note(text);
    layout_.addLine(text);
}

// The line as given, after a space when the caption has text; control codes
// become spaces, so that a document never carries one in its caption.
void TextFeed::addToCaption(std::string_view text) {
    if (isBlank(text) || caption_.text.size() >= captionLimit) return;
    std::string line(text);
    for (char& byte : line) {
        auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7F) byte = ' ';
    }
    if (!caption_.text.empty()) caption_.text += ' ';
    caption_.text += cutAt(line, captionLimit - caption_.text.size());
}
