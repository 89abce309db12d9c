#include "cli/RenderCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/BannerLayout.h"
#include "cli/ChosenFilters.h"
#include "cli/CliFailure.h"
#include "cli/Document.h"
#include "filters/Border.h"
#include "filters/FilterChain.h"
#include "font/GlyphTable.h"

namespace {
// The longest text a document keeps as its caption (a label, a description).
constexpr std::size_t captionLimit = 64 * 1024;

// Hands banner lines on, one blank row between them, through the filters
// (the frame of --box first) to the document; what comes out leaves at once.
class BannerOutput {
public:
    BannerOutput(Document& document, const CliOptions& options, const BannerStyle& style)
        : document_(document),
          blankRow_(1, 0, style.colours),
          chain_(chosenFilters(options, alignedWidth(style)), [this](CellGrid&& block) { document_.write(block, true); }) {}

    void line(CellGrid&& banner) {
        if (count_++ > 0) chain_.rows(CellGrid(blankRow_));
        chain_.rows(std::move(banner));
    }

    void finish() {
        chain_.finish();
        document_.finish();
    }

private:
    // The width every banner line is aligned within, when the lines are aligned; else 0.
    static int alignedWidth(const BannerStyle& style) {
        return style.align != Align::left && style.width > 0 ? style.width : 0;
    }

    Document& document_;
    CellGrid blankRow_;
    FilterChain chain_;
    int count_ = 0;
};

BannerStyle styleFor(const CliOptions& options, const CliIo& io) {
    BannerStyle style;
    style.width = options.width.value_or(io.outIsTerminal ? io.terminalColumns : 80);
    if (options.box && style.width > 0) style.width = std::max(1, style.width - BorderFilter::frameCells);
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

void renderLine(BannerLayout& layout, Caption& caption, std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    addToCaption(caption, line);
    layout.addLine(line);
}

void renderText(BannerLayout& layout, Caption& caption, std::string_view text) {
    for (std::size_t from = 0;;) {
        std::size_t end = text.find('\n', from);
        renderLine(layout, caption, text.substr(from, end - from));
        if (end == std::string_view::npos) return;
        from = end + 1;
    }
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
}  // namespace

int renderCommand(const CliOptions& options, CliIo& io) {
    Document document(options, io);
    BannerStyle style = styleFor(options, io);
    BannerOutput output(document, options, style);
    BannerLayout layout(style, [&](CellGrid&& banner) { output.line(std::move(banner)); });
    if (options.operands.empty()) {
        renderInput(layout, document.caption, io.in);
    } else {
        renderText(layout, document.caption, joined(options.operands));
    }
    output.finish();
    return 0;
}
