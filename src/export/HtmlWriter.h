#pragma once

#include "export/CellWriter.h"

// A standalone page: one <pre> with the 16 PC colours as CSS classes, one
// span per colour run, characters as Unicode, written as the rows come. The
// <pre> is an image for a screen reader, labelled by the document's text,
// which follows it (hidden), so it reads the words and not the block
// characters. The page's title is the document's title, else its text as
// far as it is known when the first rows go out. Text, title and label are
// escaped for HTML. The page fits a phone's width: its viewport is the
// device's and the banner's size fits its columns to it. With the terminal's
// background the page paints no background.
class HtmlWriter : public CellWriter {
public:
    HtmlWriter(const Caption& caption, bool terminalBackground)
        : caption_(caption), terminalBackground_(terminalBackground) {}
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption& caption, std::string& out) override;

private:
    // The page's head, its banner's size made to fit this many columns.
    void start(std::string& out, int columns);

    const Caption& caption_;
    bool terminalBackground_;
    bool started_ = false;
};

// The text with &, <, >, " and ' written as character references.
std::string escapeHtml(std::string_view text);
