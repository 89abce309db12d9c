#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "console/screen/Cp437.h"

TEST(Cp437Test, GlyphsOfTheScreen) {
    struct Case {
        std::uint8_t code;
        char32_t ch;
    };
    const Case cases[] = {
        {0, U' '},        {1, U'☺'},   {2, U'☻'},   {3, U'♥'},   {7, U'•'},   {8, U'◘'},
        {9, U'○'},        {10, U'◙'},  {12, U'♀'},  {13, U'♪'},  {16, U'►'},  {19, U'‼'},
        {20, U'¶'},       {21, U'§'},  {26, U'→'},  {27, U'←'},  {28, U'∟'},  {31, U'▼'},
        {32, U' '},       {65, U'A'},  {126, U'~'}, {127, U'⌂'}, {128, U'Ç'}, {130, U'é'},
        {158, U'₧'},      {176, U'░'}, {177, U'▒'}, {178, U'▓'}, {179, U'│'}, {201, U'╔'},
        {205, U'═'},      {219, U'█'}, {220, U'▄'}, {221, U'▌'}, {222, U'▐'}, {223, U'▀'},
        {224, U'α'},      {225, U'ß'}, {227, U'π'}, {236, U'∞'}, {251, U'√'}, {254, U'■'},
        {255, U'\u00A0'},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp437::toUnicode(c.code), c.ch) << int(c.code);
}

TEST(Cp437Test, EveryCodeHasItsOwnGlyphAndComesBack) {
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) {
        char32_t ch = Cp437::toUnicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(seen.insert(ch).second) << "code " << code << " shares its glyph";
        EXPECT_EQ(Cp437::fromUnicode(ch), code) << code;
    }
}

TEST(Cp437Test, FromUnicodeLookAlikesAndStrangers) {
    EXPECT_EQ(Cp437::fromUnicode(U'β'), 225);  // the usual stand-in for sharp s
    EXPECT_EQ(Cp437::fromUnicode(U'Ω'), 234);  // ohm sign for omega
    EXPECT_EQ(Cp437::fromUnicode(U'\n'), 10);  // controls map to themselves
    EXPECT_FALSE(Cp437::fromUnicode(U'中'));
    EXPECT_FALSE(Cp437::fromUnicode(U'€'));
    EXPECT_FALSE(Cp437::fromUnicode(0x1F600));
}

TEST(Cp437Test, Utf8Encoding) {
    std::string out;
    for (char32_t ch : {U'A', U'é', U'█', U'\U0001F600'}) Cp437::appendUtf8(out, ch);
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x96\x88\xF0\x9F\x98\x80");
}

// Decoding: the bytes a character takes, or, for bytes that are none, as
// many as belong together; 0 where the bytes end inside a character.
TEST(Cp437Test, Utf8Decoding) {
    struct Case {
        std::string bytes;
        std::size_t used;
        std::optional<char32_t> ch;
    };
    const Case cases[] = {
        {"A", 1, U'A'},
        {"\xC3\xA9x", 2, U'\u00E9'},
        {"\xE2\x96\x88", 3, U'\u2588'},
        {"\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"\xE2\x96", 0, std::nullopt},  // cut at the end: may still come
        {"\x96"
         "A",
         1, std::nullopt},  // a stray continuation byte
        {"\xE2\x96"
         "A",
         2, std::nullopt},                      // a sequence cut short
        {"\xC1\x81", 2, std::nullopt},          // overlong "A"
        {"\xE0\x81\x81", 3, std::nullopt},      // overlong "A"
        {"\xED\xA0\x80", 3, std::nullopt},      // a surrogate
        {"\xF5\x80\x80\x80", 1, std::nullopt},  // beyond Unicode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Cp437::Utf8Character got = Cp437::utf8At(c.bytes);
        EXPECT_EQ(got.used, c.used);
        EXPECT_EQ(got.ch, c.ch);
    }
    // A host's text: each broken piece is one "?", a cut character at the end too.
    EXPECT_EQ(utf8ToCp437("\xE2\x96"
                          "A\xE2\x96\x88\xC1\x81\xE2"),
              "?A\xDB??");
}

// For a host device: line ends and form feeds stay control bytes, every other
// code (tab and code 0 included) is its glyph.
TEST(Cp437Test, ToUtf8KeepsLineEndsAndFormFeed) {
    EXPECT_EQ(cp437ToUtf8(std::string("\xDB\xB0 A\r\n\x0C", 7)), "█░ A\r\n\x0C");
    EXPECT_EQ(cp437ToUtf8(std::string("\x01\x09\x00\x1A", 4)), "☺○ →");
    EXPECT_EQ(cp437ToUtf8Glyphs("\r\n\x0C"), "♪◙♀");
    EXPECT_EQ(cp437Glyph(3), "♥");
}
