#pragma once

#include <vector>

#include "export/CellWriter.h"

// ANSI art as art packs keep it: code page 437 bytes with SGR colours
// (bright foregrounds as bold with 30-37, never 90-97), CR LF line ends,
// then the end-of-file byte and the SAUCE record. Backgrounds 8-15 are the
// blink attribute, shown as bright backgrounds through the record's iCE-colour
// flag, which is also set when nothing blinks. The title defaults to the
// document's text. The picture is 80 columns wide, or as wide as its widest
// row when that is wider. A row as wide as the picture has no line end: a
// viewer of that width goes to the next line by itself after the last
// column, as a PC screen does, and a CR LF would leave a blank row. The rows
// are kept until the end, since the picture's width is known only then.
class AnsWriter : public CellWriter {
public:
    explicit AnsWriter(std::string date) : date_(std::move(date)) {}
    void rows(const CellGrid& grid, std::string& out) override;
    void finish(const Caption& caption, std::string& out) override;
    // Blinking lost to backgrounds 8-15, which the record's iCE colours show instead.
    std::string shortcomings() const override;

private:
    std::string date_;
    std::vector<CellGrid> blocks_;
    int width_ = 80;
    bool blinks_ = false;
    bool brightBackground_ = false;
};
