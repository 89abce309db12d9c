#include <gtest/gtest.h>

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

// For a host device: line ends and form feeds stay control bytes, every other
// code (tab and code 0 included) is its glyph.
TEST(Cp437Test, ToUtf8KeepsLineEndsAndFormFeed) {
    EXPECT_EQ(cp437ToUtf8(std::string("\xDB\xB0 A\r\n\x0C", 7)), "█░ A\r\n\x0C");
    EXPECT_EQ(cp437ToUtf8(std::string("\x01\x09\x00\x1A", 4)), "☺○ →");
    EXPECT_EQ(cp437ToUtf8Glyphs("\r\n\x0C"), "♪◙♀");
    EXPECT_EQ(cp437Glyph(3), "♥");
}
