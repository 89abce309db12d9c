#include "cli/RenderCommand.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "cli/BannerLayout.h"
#include "cli/ChosenFilters.h"
#include "cli/Document.h"
#include "cli/MissingCharacters.h"
#include "cli/TextFeed.h"
#include "export/CliFailure.h"
#include "filters/BannerFrame.h"
#include "filters/FilterChain.h"

namespace {
// Hands banner lines on, one blank row between them, through the filters
// (the frame of --box first) to the output.
class BannerOutput {
public:
    BannerOutput(const CliOptions& options, const BannerLines& lines, BlockSink output)
        : blankRow_(1, 0, lines.colours), chain_(chosenFilters(options, lines), std::move(output)) {}

    void line(CellGrid&& banner) {
        if (count_++ > 0) chain_.rows(CellGrid(blankRow_));
        chain_.rows(std::move(banner));
    }

    // A piece of a banner line too wide to hold, which only an output
    // without filters takes (piecesAllowed).
    void piece(CellGrid&& piece, bool first) {
        if (first && count_++ > 0) chain_.rows(CellGrid(blankRow_));
        chain_.rows(std::move(piece));
    }

    void finish() { chain_.finish(); }

private:
    CellGrid blankRow_;
    FilterChain chain_;
    int count_ = 0;
};

// Filters need a banner line whole: only without them may a line too wide
// to hold come in pieces.
bool piecesAllowed(const CliOptions& options) {
    return !options.box && options.filters.empty();
}

BannerStyle styleFor(const CliOptions& options, const CliIo& io) {
    BannerStyle style;
    bool toTerminal = io.outIsTerminal && OutputTarget::isStandardOutput(options.output);
    style.width = options.width.value_or(options.terminalWidth || toTerminal ? io.terminalColumns : 80);
    if (options.box && style.width > 0) style.width = std::max(1, style.width - BannerFrame::frameCells);
    style.align = options.align;
    style.shadow = options.shadow;
    style.colours = Document::colours(options);
    return style;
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

// Draws the lines the feed hands on, noting the characters the font lacks,
// which it tells on standard error unless the options ask for quiet.
class Drawing {
public:
    Drawing(const CliOptions& options, BannerLayout& layout, CliIo& io)
        : feed_(options, [this](std::string_view text, bool ends) { draw(text, ends); }), layout_(layout), io_(io),
          quiet_(options.quiet) {}
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    TextFeed& feed() { return feed_; }

    void tellMissing() {
        std::string note = missing_.takeNote();
        if (!note.empty() && !quiet_) std::fprintf(io_.err, "bannerix: %s\n", note.c_str());
    }

private:
    void draw(std::string_view text, bool ends) {
        layout_.addText(text, &missing_);
        if (ends) layout_.endLine();
    }

    TextFeed feed_;
    BannerLayout& layout_;
    CliIo& io_;
    bool quiet_;
    MissingCharacters missing_;
};

template <class Each>
void forEachLine(std::string_view text, Each each) {
    for (std::size_t from = 0;;) {
        std::size_t end = text.find('\n', from);
        each(withoutCr(text.substr(from, end - from)));
        if (end == std::string_view::npos) return;
        from = end + 1;
    }
}

// Every line of a text through a feed, and the feed's end.
void feedText(TextFeed& feed, std::string_view text) {
    forEachLine(text, [&](std::string_view line) { feed.line(line); });
    feed.finish();
}

// The whole text's caption comes first, so a page that starts with the first
// banner line already knows it.
void renderText(Drawing& drawing, Caption& caption, std::string_view text) {
    forEachLine(text, [&](std::string_view line) { addToCaption(caption, line); });
    feedText(drawing.feed(), text);
    drawing.tellMissing();
}

// The length of a part of a line, cut so that no UTF-8 character is split.
std::size_t wholeCharacters(std::string_view part) {
    std::size_t end = part.size();
    for (std::size_t back = 1; back <= 3 && back <= part.size(); ++back) {
        auto byte = static_cast<unsigned char>(part[part.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        // A lead byte: the character it starts is whole when enough bytes follow it.
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back) end = part.size() - back;
        break;
    }
    return end == 0 ? part.size() : end;
}

// Standard input, one line at a time: each is drawn before the next is
// read. A line is read in parts of at most 64 KB, so a long one costs the
// layout's byte a glyph and no more.
void renderInput(Drawing& drawing, Caption& caption, std::FILE* in) {
    constexpr std::size_t partSize = 64 * 1024;
    std::string part;
    int c = 0;
    bool lineStart = true;
    for (;;) {
        while (part.size() < partSize && (c = getc_unlocked(in)) != EOF && c != '\n') part += static_cast<char>(c);
        if (c == EOF && part.empty() && lineStart) break;
        if (c == '\n' || c == EOF) {
            if (lineStart) addToCaption(caption, withoutCr(part));
            drawing.feed().line(withoutCr(part));
            drawing.tellMissing();
            part.clear();
            lineStart = true;
            if (c == EOF) break;
            continue;
        }
        std::size_t whole = wholeCharacters(part);
        if (lineStart) addToCaption(caption, std::string_view(part).substr(0, whole));
        drawing.feed().part(std::string_view(part).substr(0, whole));
        part.erase(0, whole);
        lineStart = false;
    }
    drawing.feed().finish();
    drawing.tellMissing();
    if (std::ferror(in)) throw CliFailure{std::string("cannot read standard input: ") + std::strerror(errno)};
}

// The widest row the banner can have when its text is not known before:
// the width, its frames and a shadow's column; 0 when it cannot be said
// (no width limit, or a quarter turn).
int widestRow(const CliOptions& options, const BannerStyle& style) {
    if (style.width <= 0) return 0;
    int widest = style.width + (options.box ? BannerFrame::frameCells : 0) + (options.shadow ? 1 : 0);
    for (FilterKind kind : options.filters) {
        if (kind == FilterKind::left || kind == FilterKind::right) return 0;
        if (kind == FilterKind::border) widest += BannerFrame::frameCells;
    }
    return std::max(80, widest);
}

BannerLines linesFor(const BannerStyle& style) {
    BannerLines lines;
    lines.aligned = style.align != Align::left && style.width > 0 ? style.width : 0;
    lines.colours = style.colours;
    return lines;
}

// A known text laid out once without being written: its widest banner line
// (kept in `lines`), then, through the filters, the widest row the document gets.
int measure(const CliOptions& options, const BannerStyle& style, std::string_view text, BannerLines& lines) {
    int widest = 0;
    long long row = 0;
    auto piece = [&](CellGrid&& part, bool) {
        row += part.width();
        if (part.continues()) return;
        widest = static_cast<int>(std::max<long long>(widest, row));
        row = 0;
    };
    BannerLayout layout(style, [&](CellGrid&& banner) { widest = std::max(widest, banner.width()); },
                        piecesAllowed(options) ? BannerLayout::EmitPiece(piece) : BannerLayout::EmitPiece());
    TextFeed feed(options, [&](std::string_view part, bool ends) {
        layout.addText(part);
        if (ends) layout.endLine();
    });
    feedText(feed, text);
    lines.widest = widest;
    // Without filters the rows are the banner lines themselves.
    if (piecesAllowed(options)) return widest;
    int widestRow = 0;
    BannerOutput output(options, lines, [&](CellGrid&& block) { widestRow = std::max(widestRow, block.width()); });
    BannerLayout filtered(style, [&](CellGrid&& banner) { output.line(std::move(banner)); });
    TextFeed filteredFeed(options, [&](std::string_view part, bool ends) {
        filtered.addText(part);
        if (ends) filtered.endLine();
    });
    feedText(filteredFeed, text);
    output.finish();
    return widestRow;
}

// The width of the banner's background, known before its first row is
// written. A given text's rows are measured through the filters; lines that
// leave the filters as they came are at least as wide as the width they are
// aligned in. Lines read from standard input are written before the next is
// read: when they leave the filters as they came, their background is the
// width to fill, which every line fits (with no limit, the widest line so
// far); anything else comes whole at the end, as wide as its rows.
int backgroundWidth(const CliOptions& options, const BannerStyle& style, const BannerLines& lines,
                    std::optional<int> measured) {
    std::optional<BannerLines> after = linesAfterFilters(options, lines);
    if (measured) return std::max(*measured, after ? after->aligned : 0);
    return after ? std::max(style.width, 0) : 0;
}
}  // namespace

int renderCommand(const CliOptions& options, CliIo& io) {
    BannerStyle style = styleFor(options, io);
    std::string text = joined(options.operands);
    BannerLines lines = linesFor(style);
    std::optional<int> measured;
    if (!options.operands.empty()) measured = measure(options, style, text, lines);
    int background = backgroundWidth(options, style, lines, measured);
    int rowWidth = measured ? std::max(80, background) : widestRow(options, style);
    Document document(options, io, rowWidth);
    document.widen(background);
    BannerOutput output(options, lines, [&](CellGrid&& block) { document.write(block, !block.continues()); });
    auto piece = [&](CellGrid&& part, bool first) { output.piece(std::move(part), first); };
    BannerLayout layout(style, [&](CellGrid&& banner) { output.line(std::move(banner)); },
                        piecesAllowed(options) && document.takesPieces() ? BannerLayout::EmitPiece(piece)
                                                                         : BannerLayout::EmitPiece());
    struct stat input {};
    if (options.operands.empty() && fileno(io.in) >= 0 && fstat(fileno(io.in), &input) == 0) {
        document.refuseInput(input, "standard input");
    }
    Drawing drawing(options, layout, io);
    if (options.operands.empty()) {
        renderInput(drawing, document.caption, io.in);
    } else {
        renderText(drawing, document.caption, text);
    }
    output.finish();
    document.finish();
    return 0;
}
