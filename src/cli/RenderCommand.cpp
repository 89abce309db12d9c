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
// the width, its frame and a shadow's column; 0 when the width has no limit.
int widestRow(const CliOptions& options, const BannerStyle& style) {
    if (style.width <= 0) return 0;
    return std::max(80, style.width + (options.box ? frameColumns : 0) + (options.shadow ? 1 : 0));
}

// The widest banner line of a text, laid out once without being drawn out.
int widestBanner(const CliOptions& options, const BannerStyle& style, std::string_view text) {
    int widest = 0;
    BannerLayout measure(style, [&](CellGrid&& banner) { widest = std::max(widest, banner.width()); });
    TextFeed feed(options, [&](std::string_view line) { measure.addLine(line); });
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
    return 0;
}
