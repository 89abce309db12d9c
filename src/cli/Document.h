#pragma once

#include <memory>

#include "cli/ChosenWriter.h"
#include "cli/CliIo.h"
#include "cli/Options.h"
#include "cli/OutputTarget.h"
#include "export/Backdrop.h"
#include "export/CellWriter.h"

// What a subcommand writes to: the chosen format's writer and the output,
// with the background around the rows and the caption that the format's
// document carries.
class Document {
public:
    // Builds the writer chooseWriter picks and opens the output. rowWidth is
    // the widest row the document expects, its margin not counted (0: it
    // cannot say). Throws UsageError or CliFailure.
    Document(const CliOptions& options, CliIo& io, int rowWidth = 80);

    // The colours cells are drawn in: the options', else bright white on blue.
    static Cell colours(const CliOptions& options);

    // Refuses an output that is the input file (named for the message).
    void refuseInput(const struct stat& input, const std::string& name) const;

    // Makes the picture's background at least this wide (before the first
    // rows, so that every row is filled out to it).
    void widen(int width) { backdrop_.widen(width); }
    // Whether the format takes a row too wide to hold in pieces.
    bool takesPieces() const { return writer_->takesPieces(); }
    // Writes the rows, on the picture's background; with flush they leave at once.
    void write(const CellGrid& rows, bool flush);
    // Ends the document, closes the output and notes on standard error what
    // the format could not show (unless the options ask for quiet).
    void finish();

    Caption caption;

private:
    CliIo& io_;
    bool quiet_;
    ChosenWriter choice_;
    std::unique_ptr<CellWriter> writer_;
    std::unique_ptr<OutputTarget> output_;
    Backdrop backdrop_;
    std::string bytes_;
};
