/*
 * Loads a console font into a BitmapFont. The whole file is unpacked into memory, its first bytes
 * choose the parser for version 1 or 2, and the parser checks the header's sizes against the bytes
 * at hand before it copies the glyphs. The table that maps characters to glyphs comes last,
 * because its readers stop at the number of glyphs already taken.
 */
#include "export/png/PsfFont.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "console/screen/Cp437.h"
#include "export/png/PngLibrary.h"

namespace {
// No console font comes near this; a larger file is not one.
constexpr std::size_t largestFont = 4 * 1024 * 1024;

std::optional<std::string> readAll(const std::string& path, std::string& error) {
    const ZlibFunctions* zlib = PngLibrary::zlib(error);
    if (zlib == nullptr) return std::nullopt;
    // gzopen can fail without setting errno when memory runs out; cleared first, a zero afterwards
    // is reported as ENOMEM.
    errno = 0;
    gzFile file = zlib->open(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno != 0 ? errno : ENOMEM);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    int got = 0;
    // The size is tested before each append, so bytes may pass the limit by up to one buffer and
    // the check after the loop sees it. A small file that unpacks to a huge one is thus cut off
    // early.
    while ((got = zlib->read(file, buffer, sizeof buffer)) > 0 && bytes.size() <= largestFont) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    int status = Z_OK;
    const char* message = zlib->error(file, &status);
    zlib->close(file);
    if (got < 0) {
        error = status == Z_ERRNO ? std::strerror(errno) : message;
        return std::nullopt;
    }
    if (bytes.size() > largestFont) {
        error = "too large for a console font";
        return std::nullopt;
    }
    return bytes;
}

// Lowest byte first, whatever the machine's own order: the bytes 10 01 00 00 (hex) give 0x110. The
// caller makes sure that four bytes are there.
std::uint32_t word32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint16_t word16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

bool takeGlyphs(BitmapFont& font, std::string_view bytes, std::size_t at, std::size_t count, std::size_t size) {
    // The limits on size and count come before the product, which therefore stays within 2^28 and
    // cannot wrap. Success also means that the glyphs end inside bytes, so the callers' substr for
    // the table starts within them.
    if (count == 0 || size == 0 || size > 4096 || count > 65536 || at + count * size > bytes.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at + i * size);
        font.glyphs.emplace_back(from, from + static_cast<std::ptrdiff_t>(size));
    }
    return true;
}

// Version 1: each glyph's characters as 16-bit values, 0xFFFE starting
// sequences of several characters (not used here), 0xFFFF ending the glyph.
void takeTable1(BitmapFont& font, std::string_view table) {
    std::size_t glyph = 0;
    bool inSequence = false;
    // A single byte left over at the end is ignored, as is whatever follows the last glyph's
    // entry.
    for (std::size_t at = 0; at + 1 < table.size() && glyph < font.glyphs.size(); at += 2) {
        std::uint16_t value = word16(table, at);
        if (value == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (value == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            font.unicode.emplace(value, glyph);
        }
    }
}

// Version 2: the same in UTF-8, with the bytes 0xFE and 0xFF.
void takeTable2(BitmapFont& font, std::string_view table) {
    std::size_t glyph = 0;
    bool inSequence = false;
    // No step in the loop's head, as characters differ in length.
    for (std::size_t at = 0; at < table.size() && glyph < font.glyphs.size();) {
        unsigned char lead = static_cast<unsigned char>(table[at]);
        // Neither byte occurs in UTF-8, so they can be told apart before decoding. Only 0xFF moves
        // on to the next glyph, and it also ends an open sequence.
        if (lead == 0xFF || lead == 0xFE) {
            glyph += lead == 0xFF;
            inSequence = lead == 0xFE;
            ++at;
            continue;
        }
        Cp437::Utf8Character c = Cp437::utf8At(table.substr(at));
        if (c.used == 0) break;  // the table ends inside a character
        if (c.ch && !inSequence) font.unicode.emplace(*c.ch, glyph);
        // Bytes that decode to no character are stepped over too, so one bad spot does not lose
        // the rest of the table.
        at += c.used;
    }
}

bool parsePsf1(BitmapFont& font, std::string_view bytes) {
    unsigned char mode = static_cast<unsigned char>(bytes[2]);
    font.width = 8;
    // Rows are one byte wide, so the height is also a glyph's size in bytes. With 512 glyphs of
    // height 16 the table starts at 4 + 8192 = 8196. A height of 0 is refused by takeGlyphs.
    font.height = static_cast<unsigned char>(bytes[3]);
    std::size_t count = (mode & 0x01) != 0 ? 512 : 256;
    if (!takeGlyphs(font, bytes, 4, count, static_cast<std::size_t>(font.height))) return false;
    if ((mode & 0x06) != 0) takeTable1(font, bytes.substr(4 + count * static_cast<std::size_t>(font.height)));
    return true;
}

bool parsePsf2(BitmapFont& font, std::string_view bytes) {
    // The last header word read below ends at byte 32.
    if (bytes.size() < 32) return false;
    std::uint32_t headerSize = word32(bytes, 8);
    std::uint32_t flags = word32(bytes, 12);
    std::uint32_t count = word32(bytes, 16);
    std::uint32_t size = word32(bytes, 20);
    font.height = static_cast<int>(word32(bytes, 24));
    font.width = static_cast<int>(word32(bytes, 28));
    // A word too large for int turns negative in the cast and is refused here, before the sizes
    // are multiplied.
    if (font.width <= 0 || font.width > 64 || font.height <= 0 || font.height > 64) return false;
    // Each row is padded to whole bytes: a glyph 12 wide and 24 high takes 2 * 24 = 48 bytes.
    if (size != static_cast<std::uint32_t>((font.width + 7) / 8 * font.height)) return false;
    if (!takeGlyphs(font, bytes, headerSize, count, size)) return false;
    if ((flags & 1) != 0) takeTable2(font, bytes.substr(headerSize + std::size_t{count} * size));
    return true;
}
}  // namespace

std::unique_ptr<BitmapFont> loadPsfFont(const std::string& path, std::string& error) {
    std::optional<std::string> bytes = readAll(path, error);
    if (!bytes) return nullptr;
    auto font = std::make_unique<BitmapFont>();
    // Four bytes are asked for although two identify the version, since parsePsf1 reads bytes 2
    // and 3 unchecked.
    bool psf1 = bytes->size() >= 4 && (*bytes)[0] == '\x36' && (*bytes)[1] == '\x04';
    bool psf2 = bytes->size() >= 4 && bytes->compare(0, 4, "\x72\xb5\x4a\x86") == 0;
    bool parsed = psf1 ? parsePsf1(*font, *bytes) : psf2 && parsePsf2(*font, *bytes);
    if (!parsed) {
        error = "not a PC screen font (PSF)";
        return nullptr;
    }
    return font;
}
