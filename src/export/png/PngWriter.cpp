/*
 * Keeps the cells as they come and, once the caption is known, appends one palette PNG of them to
 * the caller's string. finish takes the picture's size from the kept cells, then encode asks for
 * one row of pixels at a time through a callback that finds the row of cells and the line within
 * it. A pixel is a palette index: the cell's foreground where its shape or glyph is set, its
 * background elsewhere. Codes that could not be drawn gather in undrawn_ on the way, so
 * shortcomings is complete only after finish.
 */
#include "export/png/PngWriter.h"

#include <algorithm>
#include <csetjmp>
#include <string>

#include "console/screen/Cp437.h"
#include "console/screen/PcPalette.h"
#include "export/CellShapes.h"
#include "export/CliFailure.h"
#include "export/ColourRuns.h"
#include "export/png/PngLibrary.h"
#include "export/png/PsfFont.h"

namespace {
// libpng's functions; no picture can be made without them.
const PngFunctions& library() {
    std::string error;
    const PngFunctions* functions = PngLibrary::png(error);
    if (functions == nullptr) throw CliFailure{"cannot make a PNG picture: " + error};
    return *functions;
}

// libpng calls this with each piece of finished output; the io pointer is the string that encode
// handed to setWriteFn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(library().getIoPtr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// A null flush function would make libpng use its own, which takes the io pointer for a FILE*,
// while here it is a string.
void noFlush(png_structp) {}

// tEXt holds Latin-1; anything else is shown as '?'.
std::string latin1(const std::string& text) {
    // Each byte is judged alone, so a character that takes two bytes in UTF-8 becomes two question
    // marks.
    std::string out = text;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 128 || (static_cast<unsigned char>(c) < 32 && c != '\n')) c = '?';
    }
    return out;
}

// Frees what libpng holds and returns false, so that encode can give up in one statement. info may
// still be null here.
bool abandoned(const PngFunctions& lib, png_structp png, png_infop info) {
    lib.destroyWriteStruct(&png, &info);
    return false;
}

// The palette's entry after the 16 colours: no colour, for a transparent background.
constexpr png_byte transparent = 16;

// Encodes a palette picture of width x height pixels whose rows
// drawRow(y, line) draws one at a time: the 16 colours and, when the
// background is transparent, the entry that shows nothing. False when libpng fails.
template <class DrawRow>
bool encode(int width, int height, bool transparentBackground, const std::string& description, std::string& out,
            DrawRow drawRow) {
    const PngFunctions& lib = library();
    png_structp png = lib.createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = lib.createInfoStruct(png);
    // libpng's errors jump back here; it gives no buffer when ours differs in size from its own.
    std::jmp_buf* jump = info != nullptr ? lib.setLongjmpFn(png, longjmp, sizeof(std::jmp_buf)) : nullptr;
    if (jump == nullptr) return abandoned(lib, png, info);
    // Built before setjmp, so that it is alive after a jump back and the return frees it; a jump
    // must not skip a destructor.
    std::vector<png_byte> line(static_cast<std::size_t>(width));
    // Zero on the first pass; an error in a later libpng call comes back here with another value.
    if (setjmp(*jump) != 0) return abandoned(lib, png, info);
    lib.setWriteFn(png, &out, appendBytes, noFlush);
    lib.setIHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[transparent + 1] = {};
    for (std::size_t i = 0; i < pcPalette.size(); ++i) palette[i] = {pcPalette[i].r, pcPalette[i].g, pcPalette[i].b};
    // 17 entries with a transparent background, else 16, so that entry 16 exists only when a pixel
    // may use it.
    lib.setPLTE(png, info, palette, transparentBackground ? transparent + 1 : transparent);
    png_byte opacity[transparent + 1];
    std::fill(std::begin(opacity), std::end(opacity), png_byte{255});
    opacity[transparent] = 0;
    // One opacity for each palette entry: 255 for the 16 colours, 0 for the entry after them.
    if (transparentBackground) lib.setTRNS(png, info, opacity, transparent + 1, nullptr);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Description");
    text.text = const_cast<char*>(description.c_str());
    text.text_length = description.size();
    // The text has to be set before writeInfo, which writes the chunks that stand ahead of the
    // pixels.
    lib.setText(png, info, &text, 1);
    lib.writeInfo(png, info);
    for (int y = 0; y < height; ++y) {
        drawRow(y, line);
        lib.writeRow(png, line.data());
    }
    lib.writeEnd(png, info);
    lib.destroyWriteStruct(&png, &info);
    return true;
}
}  // namespace

void PngWriter::rows(const CellGrid& grid, std::string&) {
    cells_.add(grid);
}

png_byte PngWriter::background(const Cell& cell) const {
    return transparentBackground_ ? transparent : cell.bg;
}

// A blank returns before the font is asked, so it is never reported as undrawn, even without a
// font.
bool PngWriter::cellPixel(const Cell& cell, int x, int y) {
    std::uint8_t code = shownCode(cell);
    if (code == 32) return false;
    if (CellShapes::isShape(code)) return CellShapes::pixel(code, x, y);
    const std::vector<std::uint8_t>* glyph = font_ ? font_->glyphFor(Cp437::toUnicode(code), code) : nullptr;
    if (glyph == nullptr) {
        undrawn_.insert(code);
        return false;
    }
    // Scales the cell's pixel to the font's size: in a font 16 pixels wide, x = 3 of 8 reads
    // column 6.
    return font_->pixel(*glyph, x * font_->width / CellShapes::width, y * font_->height / CellShapes::height);
}

void PngWriter::drawPixelRow(const PictureRow& row, int y, std::vector<std::uint8_t>& line) {
    // Pixels to the right of a row narrower than the picture keep this fill.
    std::fill(line.begin(), line.end(), background(row.blank));
    for (int col = 1; col <= row.width; ++col) {
        const Cell& cell = row.at(col);
        std::size_t left = static_cast<std::size_t>(col - 1) * CellShapes::width;
        for (int x = 0; x < CellShapes::width; ++x) {
            line[left + static_cast<std::size_t>(x)] = cellPixel(cell, x, y) ? cell.fg : background(cell);
        }
    }
}

void PngWriter::finish(const Caption& caption, std::string& out) {
    int width = cells_.widest() * CellShapes::width;
    // A PNG cannot have a height of 0, so a banner without rows becomes one line of pixels, filled
    // with colour 0 below.
    int height = std::max(1, cells_.rows() * CellShapes::height);
    bool drawn = encode(width, height, transparentBackground_, latin1(caption.text), out,
                        [&](int y, std::vector<png_byte>& line) {
        if (cells_.rows() == 0) return std::fill(line.begin(), line.end(), png_byte{0});
        drawPixelRow(cells_.row(y / CellShapes::height), y % CellShapes::height, line);
    });
    if (!drawn) throw CliFailure{"the PNG library could not encode the picture"};
    // Only the cells are dropped; undrawn_ stays for shortcomings to read.
    cells_.clear();
}

std::string PngWriter::shortcomings() const {
    if (undrawn_.empty()) return {};
    std::string chars;
    for (std::uint8_t code : undrawn_) {
        chars += chars.empty() ? "" : " ";
        Cp437::appendUtf8(chars, Cp437::toUnicode(code));
    }
    std::string where = font_ ? "the font has no glyph for them" :
                                std::string("no console font was found (install the ") + fontPackage +
                                    " package, which provides " + defaultPsfFont + ", or name one with --font)";
    return "the picture leaves out " + chars + ": " + where;
}
