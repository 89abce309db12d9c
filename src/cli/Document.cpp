/*
 * Turns rows of cells into the bytes of one output format and sends them to the output. The
 * constructor fixes the format, the margin and the colours; write then passes its rows through the
 * backdrop to the writer, and on to the output by way of the shared buffer bytes_. finish has to
 * come last: it adds the bottom of the backdrop, lets the writer end the document and closes the
 * output.
 */
#include "cli/Document.h"

#include <cstdio>

#include "console/screen/TextColour.h"
#include "export/CliFailure.h"

Document::Document(const CliOptions& options, CliIo& io, int rowWidth)
    : io_(io), quiet_(options.quiet), choice_(chooseWriter(options, io)),
      backdrop_(options.margin.value_or(defaultMargin(choice_.format)), colours(options)) {
    // The writer's width counts the margin on both sides: 80 columns with a margin of 1 make 82.
    // An unknown width stays 0, whatever the margin.
    choice_.options.width = rowWidth > 0 ? rowWidth + 2 * backdrop_.margin() : 0;
    // The options hold a pointer to the member, so the fields filled in below, or later by a
    // caller, are reached through it.
    choice_.options.caption = &caption;
    writer_ = makeWriter(choice_.format, choice_.options);
    caption.title = options.title;
    caption.author = options.author;
    caption.group = options.group;
    output_ = std::make_unique<OutputTarget>(options.output, io.out);
    if (choice_.format == Format::ansi || choice_.format == Format::ans) output_->resetColoursOnSignal();
}

void Document::refuseInput(const struct stat& input, const std::string& name) const {
    if (output_->isFile(input)) {
        throw CliFailure{"will not write " + name + " over itself: the output is the input"};
    }
}

Cell Document::colours(const CliOptions& options) {
    int fg = options.fg.value_or(TextColour::drawingForeground);
    Cell cell;
    cell.fg = TextColour::foregroundColour(fg);
    cell.blink = TextColour::foregroundBlinks(fg);
    cell.bg = static_cast<std::uint8_t>(options.bg.value_or(options.terminalBackground ? 0 : TextColour::drawingBackground));
    return cell;
}

void Document::write(const CellGrid& rows, bool flush) {
    backdrop_.around(rows, [&](const CellGrid& block) {
        writer_->rows(block, bytes_);
        output_->write(bytes_, false);
    });
    output_->write(bytes_, flush);
}

void Document::finish() {
    backdrop_.bottom([&](const CellGrid& block) {
        writer_->rows(block, bytes_);
        output_->write(bytes_, false);
    });
    writer_->drainWith([&] { output_->write(bytes_, false); });
    writer_->finish(caption, bytes_);
    output_->write(bytes_, false);
    output_->close();
    std::string note = writer_->shortcomings();
    if (!note.empty() && !quiet_) std::fprintf(io_.err, "bannerix: %s\n", note.c_str());
}
