#include "export/png/PngWriter.h"

#include <algorithm>
#include <csetjmp>
#include <stdexcept>

#include "console/screen/Cp437.h"
#include "export/ColourRuns.h"
#include "export/Palette.h"
#include "export/CellShapes.h"
#include "export/png/PngLibrary.h"
#include "export/png/PsfFont.h"

namespace {
// Palette indices: the foreground and background colours of a cell.
using PixelRows = std::vector<std::vector<png_byte>>;

// libpng's functions; no picture can be made without them.
const PngFunctions& library() {
    std::string error;
    const PngFunctions* functions = PngLibrary::png(error);
    if (functions == nullptr) throw std::runtime_error("cannot make a PNG picture: " + error);
    return *functions;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(library().getIoPtr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// tEXt holds Latin-1; anything else is shown as '?'.
std::string latin1(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 128 || (static_cast<unsigned char>(c) < 32 && c != '\n')) c = '?';
    }
    return out;
}

bool abandoned(const PngFunctions& lib, png_structp png, png_infop info) {
    lib.destroyWriteStruct(&png, &info);
    return false;
}

// Encodes the rows as a 16-colour palette picture. False when libpng fails.
bool encode(const PixelRows& pixels, int width, const std::string& description, std::string& out) {
    const PngFunctions& lib = library();
    png_structp png = lib.createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = lib.createInfoStruct(png);
    // libpng's errors jump back here; it gives no buffer when ours differs in size from its own.
    std::jmp_buf* jump = info != nullptr ? lib.setLongjmpFn(png, longjmp, sizeof(std::jmp_buf)) : nullptr;
    if (jump == nullptr) return abandoned(lib, png, info);
    if (setjmp(*jump) != 0) return abandoned(lib, png, info);
    lib.setWriteFn(png, &out, appendBytes, noFlush);
    lib.setIHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(pixels.size()), 8,
                PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (std::size_t i = 0; i < pcPalette.size(); ++i) palette[i] = {pcPalette[i].r, pcPalette[i].g, pcPalette[i].b};
    lib.setPLTE(png, info, palette, 16);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Description");
    text.text = const_cast<char*>(description.c_str());
    text.text_length = description.size();
    lib.setText(png, info, &text, 1);
    lib.writeInfo(png, info);
    for (const auto& row : pixels) lib.writeRow(png, row.data());
    lib.writeEnd(png, info);
    lib.destroyWriteStruct(&png, &info);
    return true;
}
}  // namespace

void PngWriter::rows(const CellGrid& grid, std::string&) {
    for (int row = 1; row <= grid.rows(); ++row) {
        Row kept{{}, grid.blank()};
        for (int col = 1; col <= grid.width(); ++col) kept.cells.push_back(grid.at(row, col));
        rows_.push_back(std::move(kept));
    }
}

bool PngWriter::cellPixel(const Cell& cell, int x, int y) {
    std::uint8_t code = shownCode(cell);
    if (code == 32) return false;
    if (CellShapes::isShape(code)) return CellShapes::pixel(code, x, y);
    const std::vector<std::uint8_t>* glyph = font_ ? font_->glyphFor(Cp437::toUnicode(code), code) : nullptr;
    if (glyph == nullptr) {
        undrawn_.insert(code);
        return false;
    }
    return font_->pixel(*glyph, x * font_->width / CellShapes::width, y * font_->height / CellShapes::height);
}

void PngWriter::finish(const Caption& caption, std::string& out) {
    std::size_t columns = 1;
    for (const Row& row : rows_) columns = std::max(columns, row.cells.size());
    int width = static_cast<int>(columns) * CellShapes::width;
    PixelRows pixels;
    for (const Row& row : rows_) {
        for (int y = 0; y < CellShapes::height; ++y) {
            std::vector<png_byte> line(static_cast<std::size_t>(width), row.blank.bg);
            for (std::size_t col = 0; col < row.cells.size(); ++col) {
                const Cell& cell = row.cells[col];
                for (int x = 0; x < CellShapes::width; ++x) {
                    line[col * CellShapes::width + static_cast<std::size_t>(x)] =
                        cellPixel(cell, x, y) ? cell.fg : cell.bg;
                }
            }
            pixels.push_back(std::move(line));
        }
    }
    if (pixels.empty()) pixels.emplace_back(static_cast<std::size_t>(width), png_byte{0});
    std::string picture;
    if (!encode(pixels, width, latin1(caption.text), picture)) {
        throw std::runtime_error("the PNG library could not encode the picture");
    }
    out += picture;
    rows_.clear();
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
