#pragma once

#include <cstdint>

#include "export/CellWriter.h"
#include "export/VisibleCodes.h"

// ANSI art as art packs keep it: code page 437 bytes with SGR colours
// (bright foregrounds as bold with 30-37, never 90-97), CR LF line ends,
// then the end-of-file byte and the SAUCE record. Backgrounds 8-15 are the
// blink attribute, shown as bright backgrounds through the record's
// iCE-colour flag, which is also set when nothing blinks. The title defaults
// to the document's text. Rows are written as they come; the record counts them.
// `width` is the widest row the caller expects (at least 80; 0 when it
// cannot say): a row exactly that wide has no line end, since a viewer of
// that width goes to the next line by itself after the last column, as a PC
// screen does, and a CR LF would leave a blank row; the picture is then that
// wide. Every other row ends with CR LF, and the picture is 80 columns wide,
// or one column wider than its widest row when that is 80 or more. A
// control code in a cell is written as its visible look-alike.
class AnsWriter : public CellWriter {
public:
    AnsWriter(std::string date, int width) : date_(std::move(date)), width_(width) {}
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption& caption, std::string& out) override;
    // The control codes written as look-alikes, and blinking lost to
    // backgrounds 8-15, which the record's iCE colours show instead.
    std::string shortcomings() const override;

private:
    int pictureWidth() const;

    std::string date_;
    int width_;
    long long widest_ = 0;
    long long rowWidth_ = 0;  // of the row so far, when it comes in pieces
    bool unended_ = false;  // a row as wide as width_ went without a line end
    int lines_ = 0;
    bool blinks_ = false;
    bool brightBackground_ = false;
    std::uint64_t size_ = 0;
    VisibleCodes::Substitution substitution_;
};
