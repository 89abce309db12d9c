#include "cli/RenderCommand.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "cli/BannerLayout.h"
#include "cli/ChosenFilters.h"
#include "cli/CliFailure.h"
#include "cli/Document.h"
#include "cli/MissingCharacters.h"
#include "cli/TextFeed.h"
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

    void finish() { chain_.finish(); }

private:
    CellGrid blankRow_;
    FilterChain chain_;
    int count_ = 0;
};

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
        : feed_(options, [this](std::string_view line) { draw(line); }), layout_(layout), io_(io),
          quiet_(options.quiet) {}
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    TextFeed& feed() { return feed_; }

    void tellMissing() {
        std::string note = missing_.takeNote();
        if (!note.empty() && !quiet_) std::fprintf(io_.err, "bannerix: %s\n", note.c_str());
    }

private:
    void draw(std::string_view line) {
        missing_.note(line);
        layout_.addLine(line);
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

// Standard input, one line at a time: each is drawn before the next is read.
void renderInput(Drawing& drawing, Caption& caption, std::FILE* in) {
    char* buffer = nullptr;
    std::size_t capacity = 0;
    struct FreeBuffer {
        char*& buffer;
        ~FreeBuffer() { std::free(buffer); }
    } freeBuffer{buffer};
    for (;;) {
        errno = 0;
        ssize_t got = getline(&buffer, &capacity, in);
        if (got < 0) break;
        std::string_view line(buffer, static_cast<std::size_t>(got));
        if (line.ends_with('\n')) line.remove_suffix(1);
        addToCaption(caption, withoutCr(line));
        drawing.feed().line(withoutCr(line));
        drawing.tellMissing();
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
    BannerLayout layout(style, [&](CellGrid&& banner) { widest = std::max(widest, banner.width()); });
    TextFeed feed(options, [&](std::string_view line) { layout.addLine(line); });
    feedText(feed, text);
    lines.widest = widest;
    int widestRow = 0;
    BannerOutput output(options, lines, [&](CellGrid&& block) { widestRow = std::max(widestRow, block.width()); });
    BannerLayout filtered(style, [&](CellGrid&& banner) { output.line(std::move(banner)); });
    TextFeed filteredFeed(options, [&](std::string_view line) { filtered.addLine(line); });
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
    BannerOutput output(options, lines, [&](CellGrid&& block) { document.write(block, true); });
    BannerLayout layout(style, [&](CellGrid&& banner) { output.line(std::move(banner)); });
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
