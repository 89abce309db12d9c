/*
 * Turns the bytes of a foreign drawing into capture bytes plus notes on what was changed or lost.
 * importDrawing first strips the record and the tail, then settles the encoding, and only then
 * lets the Importer walk the bytes. Each step consumes one character or sequence and moves or
 * writes on the canvas, whose capture and overflow marks are copied into the result at the end.
 */
#include "import/DrawingImport.h"

#include <algorithm>

#include "capture/CaptureFormat.h"
#include "console/screen/Cp437.h"
#include "import/EscapeSequence.h"
#include "import/ImportCanvas.h"
#include "import/SauceReading.h"

namespace {
constexpr char escape = 27;
constexpr char endOfFile = static_cast<char>(CaptureFormat::endOfFile);
constexpr std::uint8_t blank = 32;
constexpr std::uint8_t unknown = '?';
constexpr char32_t deleteCharacter = 127;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Stops at the first sequence that does not decode; empty input counts as well formed.
bool wellFormedUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        Cp437::Utf8Character c = Cp437::utf8At(bytes.substr(at));
        if (c.used == 0 || !c.ch) return false;
        at += c.used;
    }
    return true;
}

// Walks the source's bytes onto the canvas and notes what it had to change.
class Importer {
  public:
    Importer(ImportedDrawing& drawing, int wrapWidth) : drawing_(drawing), canvas_(wrapWidth) {}

    void read(std::string_view picture) {
        // Each step must return at least 1, or this loop would never end.
        for (std::size_t at = 0; at < picture.size();) at += step(picture.substr(at));
        drawing_.capture = canvas_.capture();
        drawing_.lastRowLeftOut = canvas_.lastRowLeftOut();
        drawing_.lastColumnLeftOut = canvas_.lastColumnLeftOut();
    }

  private:
    // Takes the character or sequence at the start of bytes; returns its size.
    std::size_t step(std::string_view bytes) {
        switch (bytes[0]) {
            case '\r':
                canvas_.carriageReturn();
                return 1;
            case '\n':
                canvas_.lineFeed();
                return 1;
            case '\t':
                canvas_.tab();
                return 1;
            case escape:
                return applyEscape(bytes, canvas_);
            default:
                return drawing_.ansiArt ? codePageByte(bytes[0]) : utf8Character(bytes);
        }
    }

    std::size_t codePageByte(char byte) {
        auto code = static_cast<std::uint8_t>(byte);
        // A zero byte takes up a cell as a blank, so the columns after it keep their places.
        if (code == 0) {
            canvas_.put(blank);
        } else if (CaptureFormat::holds(code)) {
            canvas_.put(code);
        } else {
            // A code the capture cannot hold goes by way of its Unicode character, so that it gets
            // a look-alike or is noted as missing.
            putCharacter(Cp437::toUnicode(code));
        }
        return 1;
    }

    std::size_t utf8Character(std::string_view bytes) {
        Cp437::Utf8Character c = Cp437::utf8At(bytes);
        char32_t ch = c.ch.value_or(unknown);
        // CR, LF, tab and escape were taken in step, so this drops the other control characters
        // below 32 and 127, without moving the cursor.
        if (ch >= blank && ch != deleteCharacter) putCharacter(ch);
        // At least one byte is consumed even when the decoder used none, which keeps read moving.
        return std::max<std::size_t>(c.used, 1);
    }

    // Tries the exact code first, then a look-alike, then "?". Each candidate must also be one the
    // capture holds, and every path puts exactly one cell, so the columns stay aligned.
    void putCharacter(char32_t ch) {
        std::optional<std::uint8_t> code = Cp437::fromUnicode(ch);
        if (code && CaptureFormat::holds(*code)) {
            canvas_.put(*code);
            return;
        }
        std::optional<std::uint8_t> alike = Cp437::lookAlike(ch);
        if (alike && CaptureFormat::holds(*alike)) {
            noteLookAlike(ch, *alike);
            canvas_.put(*alike);
            return;
        }
        if (std::find(drawing_.missing.begin(), drawing_.missing.end(), ch) ==
            drawing_.missing.end()) {
            drawing_.missing.push_back(ch);
        }
        canvas_.put(unknown);
    }

    void noteLookAlike(char32_t ch, std::uint8_t code) {
        auto& uses = drawing_.lookAlikes;
        bool known =
            std::any_of(uses.begin(), uses.end(), [ch](const auto& use) { return use.ch == ch; });
        if (!known) uses.push_back({ch, code});
    }

    ImportedDrawing& drawing_;
    ImportCanvas canvas_;
};
}  // namespace

ImportedDrawing importDrawing(std::string_view source, bool namedAsAnsiArt) {
    SauceReading sauce = readSauce(source);
    // Without an end-of-file byte, find gives npos and substr keeps everything. The cut comes
    // before the UTF-8 check, so bytes behind the end cannot change the encoding chosen.
    std::string_view picture = sauce.picture.substr(0, sauce.picture.find(endOfFile));
    ImportedDrawing drawing;
    drawing.ansiArt = sauce.found || namedAsAnsiArt || !wellFormedUtf8(picture);
    // In UTF-8 text the mark would otherwise be handled as a character of the drawing's first row.
    if (!drawing.ansiArt && picture.starts_with(byteOrderMark))
        picture.remove_prefix(byteOrderMark.size());
    Importer(drawing, drawing.ansiArt ? sauce.width : 0).read(picture);
    return drawing;
}
