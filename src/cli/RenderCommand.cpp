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
#include "cli/MissingCharacters.h"
#include "cli/TextFeed.h"

namespace {
// Columns taken by the frame and its margin, on each side together.
constexpr int frameColumns = 4;

// The banner's width for lines up to this wide: aligned lines fill the
// width, so the banner is at least that wide. A frame goes around it.
int bannerWidth(const BannerStyle& style, int widest) {
    bool aligned = style.align != Align::left && style.width > 0;
    return aligned ? std::max(widest, style.width) : widest;
}

// Hands banner lines on as they come: to the document, one blank row between
// them, framed when the style asks. The frame is as wide as the banner;
// when that is not known before (standard input), the lines are kept until
// the end.
class BannerOutput {
public:
    BannerOutput(Document& document, const CliOptions& options, const BannerStyle& style,
                 std::optional<int> banner)
        : document_(document), boxed_(options.box), style_(style) {
        if (boxed_) inner_ = banner;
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
            inner_ = bannerWidth(style_, widest);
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
    bool toTerminal = io.outIsTerminal && OutputTarget::isStandardOutput(options.output);
    style.width = options.width.value_or(options.terminalWidth || toTerminal ? io.terminalColumns : 80);
    if (options.box && style.width > 0) style.width = std::max(1, style.width - frameColumns);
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
        missing_.note(text);
        layout_.addText(text);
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
// the width, its frame and a shadow's column; 0 when the width has no limit.
int widestRow(const CliOptions& options, const BannerStyle& style) {
    if (style.width <= 0) return 0;
    return std::max(80, style.width + (options.box ? frameColumns : 0) + (options.shadow ? 1 : 0));
}

// The widest banner line of a text, laid out once without being written.
int widestBanner(const CliOptions& options, const BannerStyle& style, std::string_view text) {
    int widest = 0;
    long long row = 0;
    auto piece = [&](CellGrid&& part, bool) {
        row += part.width();
        if (part.continues()) return;
        widest = static_cast<int>(std::max<long long>(widest, row));
        row = 0;
    };
    BannerLayout measure(style, [&](CellGrid&& banner) { widest = std::max(widest, banner.width()); },
                         options.box ? BannerLayout::EmitPiece() : BannerLayout::EmitPiece(piece));
    TextFeed feed(options, [&](std::string_view text, bool ends) {
        measure.addText(text);
        if (ends) measure.endLine();
    });
    feedText(feed, text);
    return widest;
}

// The width of the banner's background. A given text's banner is known
// before its first line is written. Lines read from standard input are
// written before the next is read: their background is the width to fill,
// which every line fits, or, with no limit, the widest line so far. A framed
// banner's rows are as wide as its frame.
int backgroundWidth(const CliOptions& options, const BannerStyle& style, std::optional<int> banner) {
    if (options.box) return 0;
    return banner ? *banner : std::max(style.width, 0);
}
}  // namespace

int renderCommand(const CliOptions& options, CliIo& io) {
    BannerStyle style = styleFor(options, io);
    std::string text = joined(options.operands);
    std::optional<int> banner;
    if (!options.operands.empty()) banner = bannerWidth(style, widestBanner(options, style, text));
    int rowWidth = widestRow(options, style);
    if (banner) rowWidth = std::max(80, *banner + (options.box ? frameColumns : 0));
    Document document(options, io, rowWidth);
    document.widen(backgroundWidth(options, style, banner));
    BannerOutput output(document, options, style, banner);
    auto piece = [&](CellGrid&& part, bool first) { output.piece(std::move(part), first); };
    // A frame needs its rows whole: a framed line is never cut in pieces.
    BannerLayout layout(style, [&](CellGrid&& banner) { output.line(std::move(banner)); },
                        options.box ? BannerLayout::EmitPiece() : BannerLayout::EmitPiece(piece));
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
    return 0;
}
