#include "cli/RenderCommand.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "cli/BannerFrame.h"
#include "cli/BannerLayout.h"
#include "cli/CliFailure.h"
#include "cli/Document.h"
#include "font/GlyphTable.h"

namespace {
// The longest text a document keeps as its caption (a label, a description).
constexpr std::size_t captionLimit = 64 * 1024;
// Columns taken by the frame and its margin, on each side together.
constexpr int frameColumns = 4;

// The width inside the frame for banner lines up to this wide.
int innerWidthFor(const BannerStyle& style, int widest) {
    bool aligned = style.align != Align::left && style.width > 0;
    return aligned ? std::max(widest, style.width) : widest;
}

// Hands banner lines on as they come: to the document, one blank row between
// them, framed when the style asks. The frame is as wide as the widest
// banner line; when that is not known before (standard input), the lines
// are kept until the end.
class BannerOutput {
public:
    BannerOutput(Document& document, const CliOptions& options, const BannerStyle& style,
                 std::optional<int> widest)
        : document_(document), boxed_(options.box), style_(style) {
        if (boxed_ && widest) inner_ = innerWidthFor(style_, *widest);
    }

    void line(CellGrid&& banner) {
        if (count_++ > 0) put(CellGrid(1, 0, style_.colours));
        put(std::move(banner));
    }

    // A piece of a banner line too wide to hold (never framed).
    void piece(CellGrid&& piece, bool first) {
        if (first && count_++ > 0) put(CellGrid(1, 0, style_.colours));
        document_.write(piece, !piece.continues());
    }

    void finish() {
        if (boxed_ && !inner_) {
            int widest = 0;
            for (const CellGrid& block : blocks_) widest = std::max(widest, block.width());
            inner_ = innerWidthFor(style_, widest);
            for (const CellGrid& block : blocks_) framed(block);
        }
        if (boxed_) {
            framed(CellGrid(0, 0, style_.colours));
            document_.write(BannerFrame::bottom(*inner_, style_.colours), false);
        }
        document_.finish();
    }

private:
    void put(CellGrid&& block) {
        if (!boxed_) {
            document_.write(block, true);
        } else if (inner_) {
            framed(block);
        } else {
            blocks_.push_back(std::move(block));
        }
    }

    void framed(const CellGrid& block) {
        if (!topWritten_) document_.write(BannerFrame::top(*inner_, style_.colours), false);
        topWritten_ = true;
        if (block.rows() > 0) document_.write(BannerFrame::rows(block, *inner_, style_.colours), true);
    }

    Document& document_;
    bool boxed_;
    BannerStyle style_;
    std::optional<int> inner_;
    bool topWritten_ = false;
    std::vector<CellGrid> blocks_;
    int count_ = 0;
};

BannerStyle styleFor(const CliOptions& options, const CliIo& io) {
    BannerStyle style;
    style.width = options.width.value_or(io.outIsTerminal ? io.terminalColumns : 80);
    if (options.box && style.width > 0) style.width = std::max(1, style.width - frameColumns);
    style.align = options.align;
    style.shadow = options.shadow;
    style.colours = Document::colours(options);
    return style;
}

// A new line of the caption: a space after the lines before it.
void startCaptionLine(Caption& caption) {
    if (!caption.text.empty() && caption.text.size() < captionLimit) caption.text += ' ';
}

// The characters of a line that the font draws, added to the caption.
void appendToCaption(Caption& caption, std::string_view text) {
    for (char c : text) {
        if (caption.text.size() >= captionLimit) return;
        if (findGlyph(std::string_view(&c, 1)) != nullptr) caption.text += c;
    }
}

void addToCaption(Caption& caption, std::string_view line) {
    startCaptionLine(caption);
    appendToCaption(caption, line);
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::string_view withoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

template <class Each>
void forEachLine(std::string_view text, Each each) {
    for (std::size_t from = 0;;) {
        std::size_t end = text.find('\n', from);
        each(withoutCr(text.substr(from, end - from)));
        if (end == std::string_view::npos) return;
        from = end + 1;
    }
}

// The whole text's caption comes first, so a page that starts with the first
// banner line already knows it.
void renderText(BannerLayout& layout, Caption& caption, std::string_view text) {
    forEachLine(text, [&](std::string_view line) { addToCaption(caption, line); });
    forEachLine(text, [&](std::string_view line) { layout.addLine(line); });
}

// Standard input, one line at a time: each is drawn before the next is
// read. A line is read in parts of a bounded size, so a long one costs the
// layout's byte a glyph and no more.
void renderInput(BannerLayout& layout, Caption& caption, std::FILE* in) {
    constexpr std::size_t partSize = 64 * 1024;
    std::string part;
    part.reserve(partSize);
    int c = 0;
    bool lineStart = true;
    do {
        part.clear();
        while (part.size() < partSize && (c = getc_unlocked(in)) != EOF && c != '\n') part += static_cast<char>(c);
        if (c == EOF && part.empty() && lineStart) break;
        if (lineStart) startCaptionLine(caption);
        appendToCaption(caption, part);
        layout.addText(part);
        lineStart = c == '\n' || c == EOF;
        if (lineStart) layout.endLine();
    } while (c != EOF);
    if (std::ferror(in)) throw CliFailure{std::string("cannot read standard input: ") + std::strerror(errno)};
}

// The widest row the banner can have when its text is not known before:
// the width, its frame and a shadow's column; 0 when the width has no limit.
int widestRow(const CliOptions& options, const BannerStyle& style) {
    if (style.width <= 0) return 0;
    return std::max(80, style.width + (options.box ? frameColumns : 0) + (options.shadow ? 1 : 0));
}

// The widest banner line of a text, laid out once without being written.
int widestBanner(const BannerStyle& style, std::string_view text, bool pieces) {
    int widest = 0;
    long long row = 0;
    auto piece = [&](CellGrid&& part, bool) {
        row += part.width();
        if (part.continues()) return;
        widest = static_cast<int>(std::max<long long>(widest, row));
        row = 0;
    };
    BannerLayout measure(style, [&](CellGrid&& banner) { widest = std::max(widest, banner.width()); },
                         pieces ? BannerLayout::EmitPiece(piece) : BannerLayout::EmitPiece());
    forEachLine(text, [&](std::string_view line) { measure.addLine(line); });
    return widest;
}
}  // namespace

int renderCommand(const CliOptions& options, CliIo& io) {
    BannerStyle style = styleFor(options, io);
    std::string text = joined(options.operands);
    std::optional<int> widest;
    if (!options.operands.empty()) widest = widestBanner(style, text, !options.box);
    int rowWidth = widestRow(options, style);
    if (widest) rowWidth = std::max(80, options.box ? innerWidthFor(style, *widest) + frameColumns : *widest);
    Document document(options, io, rowWidth);
    BannerOutput output(document, options, style, widest);
    auto piece = [&](CellGrid&& part, bool first) { output.piece(std::move(part), first); };
    // A frame needs its rows whole: a framed line is never cut in pieces.
    BannerLayout layout(style, [&](CellGrid&& banner) { output.line(std::move(banner)); },
                        options.box ? BannerLayout::EmitPiece() : BannerLayout::EmitPiece(piece));
    struct stat input {};
    if (options.operands.empty() && fileno(io.in) >= 0 && fstat(fileno(io.in), &input) == 0) {
        document.refuseInput(input, "standard input");
    }
    if (options.operands.empty()) {
        renderInput(layout, document.caption, io.in);
    } else {
        renderText(layout, document.caption, text);
    }
    output.finish();
    return 0;
}
