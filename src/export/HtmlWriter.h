#pragma once

#include "export/CellWriter.h"

// A standalone page: one <pre> with the 16 PC colours as CSS classes, one
// span per colour run, characters as Unicode. The <pre> is an image for a
// screen reader, labelled with the document's text, so it reads the words
// and not the block characters. Text and label are escaped for HTML.
class HtmlWriter : public CellWriter {
public:
    void rows(const CellGrid& grid, std::string& out) override;
    void finish(const Caption& caption, std::string& out) override;

private:
    std::string body_;
};

// The text with &, <, >, " and ' written as character references.
std::string escapeHtml(std::string_view text);
