#include "cli/RenderCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// The banner's width when its widest line is this wide: aligned lines fill
// the width, so the banner is at least as wide as that.
int bannerWidth(int widest, const BannerStyle& style) {
    bool aligned = style.align != Align::left && style.width > 0;
    return aligned ? std::max(widest, style.width) : widest;
}

// Hands banner lines on: straight to the document, one blank row between
// them, or, framed, all at once at the end.
class BannerOutput {
public:
    BannerOutput(Document& document, const CliOptions& options, const BannerStyle& style)
        : document_(document), boxed_(options.box), style_(style) {}

    void line(CellGrid&& banner) {
        if (count_++ > 0) put(CellGrid(1, 0, style_.colours));
        put(std::move(banner));
    }

    void finish() {
        if (boxed_) document_.write(framedBanner(blocks_, innerWidth(), style_.colours), false);
        document_.finish();
    }

private:
    void put(CellGrid&& block) {
        if (!boxed_) {
            document_.write(block, true);
            return;
        }
        blocks_.push_back(std::move(block));
    }

    int innerWidth() const {
        int widest = 0;
        for (const CellGrid& block : blocks_) widest = std::max(widest, block.width());
        return bannerWidth(widest, style_);
    }

    Document& document_;
    bool boxed_;
    BannerStyle style_;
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

// The characters of a line that the font draws, added to the caption.
void addToCaption(Caption& caption, std::string_view line) {
    if (!caption.text.empty() && caption.text.size() < captionLimit) caption.text += ' ';
    for (char c : line) {
        if (caption.text.size() >= captionLimit) return;
        if (findGlyph(std::string_view(&c, 1)) != nullptr) caption.text += c;
    }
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

void renderLine(BannerLayout& layout, Caption& caption, std::string_view line) {
    addToCaption(caption, withoutCr(line));
    layout.addLine(withoutCr(line));
}

template <class Line>
void forEachLine(std::string_view text, Line line) {
    for (std::size_t from = 0;;) {
        std::size_t end = text.find('\n', from);
        line(text.substr(from, end - from));
        if (end == std::string_view::npos) return;
        from = end + 1;
    }
}

void renderText(BannerLayout& layout, Caption& caption, std::string_view text) {
    forEachLine(text, [&](std::string_view line) { renderLine(layout, caption, line); });
}

// The widest banner line of a text, laid out once without being written, so
// that the background is as wide as the banner before its first line is.
int widestLine(const BannerStyle& style, std::string_view text) {
    int widest = 0;
    BannerLayout layout(style, [&](CellGrid&& banner) { widest = std::max(widest, banner.width()); });
    forEachLine(text, [&](std::string_view line) { layout.addLine(withoutCr(line)); });
    return widest;
}

// Standard input, one line at a time: each is drawn before the next is read.
void renderInput(BannerLayout& layout, Caption& caption, std::FILE* in) {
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
        renderLine(layout, caption, line);
    }
    if (std::ferror(in)) throw CliFailure{std::string("cannot read standard input: ") + std::strerror(errno)};
}

// A given text's banner is as wide as its widest line. Lines read from
// standard input are written before the next is read: their banner is the
// width to fill, which every line fits, or, with no limit, the widest so far.
// A framed banner is written whole, as wide as its frame.
int backgroundWidth(const CliOptions& options, const BannerStyle& style, std::string_view text) {
    if (options.box) return 0;
    if (options.operands.empty()) return std::max(style.width, 0);
    return bannerWidth(widestLine(style, text), style);
}
}  // namespace

int renderCommand(const CliOptions& options, CliIo& io) {
    Document document(options, io);
    BannerStyle style = styleFor(options, io);
    std::string text = joined(options.operands);
    document.widen(backgroundWidth(options, style, text));
    BannerOutput output(document, options, style);
    BannerLayout layout(style, [&](CellGrid&& banner) { output.line(std::move(banner)); });
    if (options.operands.empty()) {
        renderInput(layout, document.caption, io.in);
    } else {
        renderText(layout, document.caption, text);
    }
    output.finish();
    return 0;
}
