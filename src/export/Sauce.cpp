#include "export/Sauce.h"

#include <algorithm>

#include "console/screen/Cp437.h"

namespace {
constexpr char fontName[] = "IBM VGA";
constexpr int fontNameSize = 22;
constexpr std::uint8_t characterData = 1;
constexpr std::uint8_t ansiFile = 1;
constexpr std::uint8_t iceColourFlag = 1;

// A text field: the UTF-8 text in code page 437, a character it has no code
// for and a control code shown as '?', cut to the size, padded.
void appendField(std::string& out, const std::string& text, std::size_t size, char pad) {
    std::string field = utf8ToCp437(text);
    for (char& c : field) {
        if (static_cast<unsigned char>(c) < 32) c = '?';
    }
    field.resize(size, pad);
    out += field;
}

void appendNumber(std::string& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 80 in two bytes becomes 0x50, 0x00.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
}  // namespace

std::string Sauce::record(const SauceFields& fields) {
    std::string out = "SAUCE00";
    appendField(out, fields.title, titleSize, ' ');
    appendField(out, fields.author, nameSize, ' ');
    appendField(out, fields.group, nameSize, ' ');
    appendField(out, fields.date, 8, '0');
    appendNumber(out, fields.fileSize, 4);
    out += static_cast<char>(characterData);
    out += static_cast<char>(ansiFile);
    // Clamped to what two bytes hold; a larger value would otherwise wrap round.
    appendNumber(out, static_cast<std::uint32_t>(std::clamp(fields.width, 0, 0xFFFF)), 2);
    appendNumber(out, static_cast<std::uint32_t>(std::clamp(fields.lines, 0, 0xFFFF)), 2);
    appendNumber(out, 0, 4);  // TInfo3, TInfo4
    out += '\0';              // no comment lines
    out += static_cast<char>(fields.iceColours ? iceColourFlag : 0);
    out += fontName;
    // sizeof counts the terminating zero, so the name is 8 - 1 = 7 bytes and 15 zeros fill the
    // field.
    out.append(fontNameSize - (sizeof fontName - 1), '\0');
    return out;
}
