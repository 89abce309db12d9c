#include <gtest/gtest.h>

#include <string>

#include "console/keyboard/KeyInput.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/TerminalKeys.h"

namespace {

const TerminalKeyCodes codes{600, 601, 602};

std::optional<std::string> keyCode(int code) {
    return decodeKey(true, code, codes);
}
std::optional<std::string> character(std::uint32_t ch) {
    return decodeKey(false, ch, codes);
}

}  // namespace

TEST(TerminalKeysTest, KeyCodesToScanCodes) {
    struct Case {
        int code;
        std::string text;
    };
    const Case cases[] = {
        {KEY_F(1), Key::function(1)},
        {KEY_F(10), Key::function(10)},
        {KEY_F(11), Key::extended(133)},
        {KEY_F(12), Key::extended(134)},
        {KEY_UP, Key::extended(72)},
        {KEY_DOWN, Key::extended(80)},
        {KEY_LEFT, Key::extended(75)},
        {KEY_RIGHT, Key::extended(77)},
        {KEY_HOME, Key::extended(71)},
        {KEY_END, Key::extended(79)},
        {KEY_PPAGE, Key::extended(73)},
        {KEY_NPAGE, Key::extended(81)},
        {KEY_IC, Key::extended(82)},
        {KEY_DC, Key::extended(83)},
        {600, Key::extended(115)},
        {601, Key::extended(116)},
        {602, Key::extended(117)},
        {KEY_BACKSPACE, "\b"},
        {KEY_ENTER, "\r"},
        {KEY_BTAB, Key::extended(15)},
        {KEY_A1, Key::extended(71)},
        {KEY_C3, Key::extended(81)},
    };
    for (const auto& c : cases) EXPECT_EQ(keyCode(c.code), c.text) << c.code;
}

TEST(TerminalKeysTest, KeysWithoutKeyText) {
    EXPECT_FALSE(keyCode(KEY_RESIZE));
    EXPECT_FALSE(keyCode(KEY_MOUSE));
    EXPECT_FALSE(keyCode(KEY_F(13)));
    EXPECT_FALSE(keyCode(0));
    // A terminal that cannot send Ctrl+Left has no code for it: -1 matches nothing.
    EXPECT_FALSE(decodeKey(true, static_cast<std::uint32_t>(-1), TerminalKeyCodes{}));
    EXPECT_FALSE(character(U'中'));
    EXPECT_FALSE(character(0xD800));
    EXPECT_FALSE(character(0x110000));
}

TEST(TerminalKeysTest, CharactersToCodePage437) {
    EXPECT_EQ(character('a'), "a");
    EXPECT_EQ(character(13), "\r");
    EXPECT_EQ(character(9), "\t");
    EXPECT_EQ(character(27), "\x1B");
    EXPECT_EQ(character(3), "\x03");   // Ctrl+C is a key, not a signal
    EXPECT_EQ(character(26), "\x1A");  // Ctrl+Z
    EXPECT_EQ(character(127), "\b");   // the two codes of Backspace
    EXPECT_EQ(character(8), "\b");
    EXPECT_EQ(character(0), Key::extended(3));  // Ctrl+2
    EXPECT_EQ(character(U'é'), "\x82");
    EXPECT_EQ(character(U'█'), "\xDB");
    EXPECT_EQ(character(U'☺'), "\x01");
}

// Whatever get_wch delivers, the result is nothing or a well-formed key text.
TEST(TerminalKeysTest, EveryInputGivesAWellFormedKeyText) {
    auto wellFormed = [](const std::optional<std::string>& t) {
        if (!t) return true;
        if (t->size() == 1) return (*t)[0] != '\0';
        return Key::isExtended(*t) && (*t)[1] != '\0';
    };
    for (std::uint32_t v = 0; v < 0x3000; ++v) {
        EXPECT_TRUE(wellFormed(keyCode(static_cast<int>(v)))) << "key code " << v;
        EXPECT_TRUE(wellFormed(character(v))) << "character " << v;
    }
    for (std::uint32_t v : {0x7FFFu, 0xFFFFu, 0x10FFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(wellFormed(decodeKey(true, v, codes))) << v;
        EXPECT_TRUE(wellFormed(character(v))) << v;
    }
}

TEST(TerminalKeysTest, WhatFollowsAnEscape) {
    struct Case {
        std::u32string tail;
        bool complete;
        std::optional<std::string> key;
    };
    const Case cases[] = {
        {U"", false, "\x1B"},              // a lone Escape
        {U"x", true, Key::extended(45)},   // Alt+X
        {U"Q", true, Key::extended(16)},   // Alt+Q, shifted
        {U"l", true, Key::extended(38)},   // Alt+L
        {U"m", true, Key::extended(50)},   // Alt+M
        {U"1", true, Key::extended(120)},  // Alt+1
        {U"0", true, Key::extended(129)},  // Alt+0
        {U"-", true, std::nullopt},
        {U"[", false, std::nullopt},  // Alt+[ once nothing more comes
        {U"[1;9", false, std::nullopt},
        {U"[1;9D", true, std::nullopt},  // a key the description lacks
        {U"[99~", true, std::nullopt},
        {U"[[", false, std::nullopt},
        {U"[[A", true, std::nullopt},
        {U"O", false, Key::extended(24)},  // Alt+O once nothing more comes
        {U"Ox", true, std::nullopt},
        {std::u32string(32, U'1'), true, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string shown(c.tail.begin(), c.tail.end());
        EXPECT_EQ(escapeTailComplete(c.tail), c.complete) << shown;
        EXPECT_EQ(decodeEscapeTail(c.tail), c.key) << shown;
    }
}
