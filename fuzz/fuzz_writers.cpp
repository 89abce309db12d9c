// Every writer over any grid of cells (codes, colours, blink from the
// bytes, in blocks of any width): none may crash, and no byte that a
// terminal or an ANSI-art reader acts on may leave any format except in the
// format's own sequences (the SGR colours of ansi and ans, CR LF, the
// end-of-file byte before the record, irc's colour codes).

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "export/Formats.h"
#include "export/VisibleCodes.h"

namespace {
constexpr Format formats[] = {Format::utf8, Format::ansi, Format::cp437, Format::ans,
                              Format::html, Format::svg,  Format::irc};

// A byte a reader acts on. In the Unicode formats only ASCII bytes and the
// C1 controls (U+0080 to U+009F, C2 80 to C2 9F) can be controls: other
// bytes above 127 belong to the characters' own sequences.
bool obeyed(const std::string& bytes, std::size_t at, Format format) {
    auto byte = static_cast<unsigned char>(bytes[at]);
    bool unicode = format != Format::cp437 && format != Format::ans;
    if (unicode && byte >= 128) {
        return byte == 0xC2 && at + 1 < bytes.size() && static_cast<unsigned char>(bytes[at + 1]) < 0xA0;
    }
    return byte != 13 && byte != 10 && VisibleCodes::visible(byte) != byte;
}

// The body without the format's own sequences holds no byte a reader obeys.
void requireVisible(std::string bytes, Format format) {
    if (format == Format::ans) {
        if (bytes.size() < 129 || bytes[bytes.size() - 129] != '\x1a') std::abort();
        std::size_t end = bytes.size() - 129;
        bytes.resize(end);
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto byte = static_cast<unsigned char>(bytes[at]);
        if ((format == Format::ans || format == Format::ansi) && byte == 27) {
            if (at + 1 >= bytes.size() || bytes[at + 1] != '[') std::abort();
            at = bytes.find('m', at);
            if (at == std::string::npos) std::abort();
            continue;
        }
        if (format == Format::irc && byte == 3) {
            bool digits = at + 2 < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at + 1])) &&
                          std::isdigit(static_cast<unsigned char>(bytes[at + 2]));
            if (!digits) std::abort();
            continue;
        }
        if (byte == 13 && (at + 1 >= bytes.size() || bytes[at + 1] != '\n')) std::abort();
        if (obeyed(bytes, at, format)) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Format format = formats[data[0] % 7];
    WriterOptions options;
    options.date = "20260101";
    options.width = data[1] % 2 == 0 ? 80 : 0;
    Caption caption{"text", "title", "author", "group"};
    options.caption = &caption;
    std::unique_ptr<CellWriter> writer = makeWriter(format, options);
    std::string out;
    std::size_t at = 2;
    while (at + 2 <= size) {
        int rows = data[at] % 7;
        int width = data[at + 1] % 97;
        at += 2;
        CellGrid grid(rows, width, Cell{32, 15, 1, false});
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col <= width && at + 2 <= size; ++col, at += 2) {
                grid.at(row, col) = Cell{data[at], static_cast<std::uint8_t>(data[at + 1] & 15),
                                         static_cast<std::uint8_t>((data[at + 1] >> 4) & 7), (data[at + 1] & 0x80) != 0};
            }
        }
        writer->rows(grid, out);
    }
    writer->finish(caption, out);
    requireVisible(out, format);
    return 0;
}
