#include "console/screen/Cp437.h"

#include <array>

namespace {

// Characters that keyboards and fonts commonly use for the same glyph.
struct LookAlike {
    char32_t ch;
    std::uint8_t code;
};
// Consulted only after the tables, so an exact match comes first.
constexpr std::array<LookAlike, 5> lookAlikes = {{
    {0x03B2, 225},  // Greek beta for sharp s
    {0x03BC, 230},  // Greek mu for micro sign
    {0x2126, 234},  // ohm sign for omega
    {0x03D5, 237},  // phi symbol
    {0x2208, 238},  // element of for epsilon
}};

// Stand-ins, one cell each, for characters the code page lacks or whose
// code is a control code in a line of text: typographic punctuation as
// plain, the eighth and quadrant blocks as the nearest half or full block,
// heavy, rounded, dashed and half lines as the thin ones, arrows and
// symbols as the nearest sign.
constexpr LookAlike standIns[] = {
    {0x2018, '\''}, {0x2019, '\''}, {0x201A, '\''}, {0x201B, '\''}, {0x2032, '\''},  //
    {0x201C, '"'},  {0x201D, '"'},  {0x201E, '"'},  {0x2033, '"'},                   //
    {0x2039, '<'},  {0x203A, '>'},  {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'},   //
    {0x2013, '-'},  {0x2014, '-'},  {0x2015, '-'},  {0x2212, '-'},  {0x2026, '.'},   //
    {0x00A6, 179},  {0x00B4, '\''}, {0x00B8, ','},  {0x00A9, 'c'},                   //
    {0x00AE, 'R'},  {0x2122, 'T'},  {0x20AC, 'E'},  {0x00B3, 253},  {0x00B9, '1'},   //
    {0x2581, '_'},  {0x2582, 220},  {0x2583, 220},  {0x2585, 220},  {0x2586, 219},  // lower eighths
    {0x2587, 219},  {0x2589, 219},  {0x258A, 219},  {0x258B, 221},  {0x258D, 221},  // left eighths
    {0x258E, 221},  {0x258F, 179},  {0x2594, 223},  {0x2595, 222},                  //
    {0x2596, 220},  {0x2597, 220},  {0x2598, 223},  {0x259D, 223},                  // one quadrant
    {0x2599, 219},  {0x259B, 219},  {0x259C, 219},  {0x259F, 219},                  // three
    {0x259A, 177},  {0x259E, 177},                                                  // two across
    {0x2501, 196},  {0x2503, 179},  {0x250F, 218},  {0x2513, 191},  {0x2517, 192},  // heavy lines
    {0x251B, 217},  {0x2523, 195},  {0x252B, 180},  {0x2533, 194},  {0x253B, 193},  //
    {0x254B, 197},  {0x256D, 218},  {0x256E, 191},  {0x256F, 217},  {0x2570, 192},  // rounded
    {0x2504, 196},  {0x2505, 196},  {0x2508, 196},  {0x2509, 196},  {0x254C, 196},  // dashed
    {0x254D, 196},  {0x2506, 179},  {0x2507, 179},  {0x250A, 179},  {0x250B, 179},  //
    {0x254E, 179},  {0x254F, 179},  {0x2574, 196},  {0x2576, 196},  {0x2578, 196},  // half lines
    {0x257A, 196},  {0x257C, 196},  {0x257E, 196},  {0x2575, 179},  {0x2577, 179},  //
    {0x2579, 179},  {0x257B, 179},  {0x257D, 179},  {0x257F, 179},                  //
    {0x2571, '/'},  {0x2572, '\\'}, {0x2573, 'X'},                                  // diagonals
    {0x2022, 249},  {0x25CF, 249},  {0x25CB, 'o'},  {0x25D9, 8},    {0x266A, 14},  // control glyphs
    {0x221F, 192},  {0x25B2, '^'},  {0x25BC, 'v'},                                 //
    {0x2192, '>'},  {0x25C6, 4},    {0x2605, '*'},  {0x2606, '*'},  {0x2713, 251},  // signs
    {0x2714, 251},  {0x2717, 'x'},  {0x2718, 'x'},
};

// The base letters of Latin-1's and Latin Extended-A's letters, from U+00C0:
// a letter with a mark the code page lacks as the letter without it.
constexpr std::string_view latinBases =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy"    // U+00C0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlL"  // U+0100
    "lNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";     // U+0142

}  // namespace

namespace Cp437 {

std::optional<std::uint8_t> fromUnicode(char32_t ch) {
    if (std::optional<std::uint8_t> code = codeShowing(ch)) return code;
    for (const auto& alike : lookAlikes) {
        if (alike.ch == ch) return alike.code;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> lookAlike(char32_t ch) {
    for (const auto& alike : standIns) {
        if (alike.ch == ch) return alike.code;
    }
    if (ch >= 0xC0 && ch - 0xC0 < latinBases.size()) {
        return static_cast<std::uint8_t>(latinBases[ch - 0xC0]);
    }
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t ch) {
    char bytes[maxUtf8Bytes];
    // putUtf8 returns the place after the last byte, so the difference is the length.
    out.append(bytes, static_cast<std::size_t>(putUtf8(bytes, ch) - bytes));
}

}  // namespace Cp437

namespace {

// Every byte as its glyph; with `keepLineControls`, CR, LF and form feed stay
// the control bytes they are.
std::string glyphText(std::string_view bytes, bool keepLineControls) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // Keeps the code between 0 and 255 where char is signed, as the table lookup needs.
        auto code = static_cast<std::uint8_t>(b);
        if (keepLineControls && (code == 10 || code == 12 || code == 13)) {
            out += b;
        } else {
            Cp437::appendUtf8(out, Cp437::toUnicode(code));
        }
    }
    return out;
}

// Typographic quotes, which hosts' messages use around names, as plain ones.
std::optional<std::uint8_t> plainQuote(char32_t ch) {
    if (ch == 0x2018 || ch == 0x2019) return '\'';
    if (ch == 0x201C || ch == 0x201D) return '"';
    return std::nullopt;
}

}  // namespace

std::string utf8ToCp437(std::string_view text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        Cp437::Utf8Character c = Cp437::utf8At(text.substr(at));
        // Without the jump to the end, a used count of 0 would keep the loop at the same place
        // forever.
        at = c.used == 0 ? text.size() : at + c.used;  // a cut character at the end is one "?"
        std::optional<char32_t> ch = c.ch;
        std::optional<std::uint8_t> code = ch ? Cp437::fromUnicode(*ch) : std::nullopt;
        // Only for characters that decoded but have no code; malformed bytes go straight to "?".
        if (!code && ch) code = plainQuote(*ch);
        out += static_cast<char>(code.value_or('?'));
    }
    return out;
}

std::string cp437ToUtf8(std::string_view bytes) {
    return glyphText(bytes, true);
}

// Makes no exception for line controls: code 10 gives the glyph 0x25D9, where cp437ToUtf8 keeps
// the line feed.
std::string cp437Glyph(std::uint8_t code) {
    std::string out;
    Cp437::appendUtf8(out, Cp437::toUnicode(code));
    return out;
}

std::string cp437ToUtf8Glyphs(std::string_view bytes) {
    return glyphText(bytes, false);
}
