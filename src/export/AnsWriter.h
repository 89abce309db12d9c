#pragma once

#include <cstdint>

#include "export/CellWriter.h"

// ANSI art as art packs keep it: code page 437 bytes with SGR colours
// (bright foregrounds as bold with 30-37, never 90-97), CR LF line ends,
// then the end-of-file byte and the SAUCE record. The title defaults to the
// document's text.
class AnsWriter : public CellWriter {
public:
    explicit AnsWriter(std::string date) : date_(std::move(date)) {}
    void rows(const CellGrid& grid, std::string& out) override;
    void finish(const Caption& caption, std::string& out) override;

private:
    std::string date_;
    std::uint32_t size_ = 0;
    int width_ = 0;
    int lines_ = 0;
    bool blinks_ = false;
};
