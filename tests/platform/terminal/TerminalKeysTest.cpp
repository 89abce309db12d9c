#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "console/keyboard/Keys.h"
#include "platform/terminal/TerminalKeys.h"

// Last: its macros (tab, lines...) would rewrite the names of the headers above.
#include <term.h>

namespace {

// A terminal that knows a few keys, as a description and the usual
// sequences would give them.
KeySequences fewKeys() {
    KeySequences s;
    s.addIfFree("\x1BOR", Key::function(3));
    s.addIfFree("\x1B[A", Key::extended(Key::up));
    s.addIfFree("\x1B[1;5D", Key::extended(Key::ctrlLeft));
    s.addIfFree("\x1B[3~", Key::extended(Key::del));
    s.addIfFree("\x1BOM", std::string(1, Key::enter));
    s.addIfFree("\x1BOE", "");  // a key with no key text
    return s;
}

// The keys of the bytes read in the given pieces, with the wait after the
// last piece run out when `waitRunsOut`.
std::vector<std::string> keysOf(const std::vector<std::string>& reads, bool waitRunsOut = true) {
    KeyDecoder decoder(fewKeys());
    std::deque<std::string> keys;
    for (const auto& bytes : reads) decoder.take(bytes, keys);
    if (waitRunsOut) decoder.finish(keys);
    return {keys.begin(), keys.end()};
}

std::string ext(int scan) {
    return Key::extended(scan);
}

using Keys = std::vector<std::string>;

}  // namespace

TEST(TerminalKeysTest, BytesToKeyTexts) {
    struct Case {
        std::string bytes;
        Keys keys;
    };
    const Case cases[] = {
        {"a", {"a"}},
        {"ab\r\t", {"a", "b", "\r", "\t"}},
        {"\x03\x1A", {"\x03", "\x1A"}},    // Ctrl+C and Ctrl+Z are keys, not signals
        {"\x7F\x08", {"\b", "\b"}},        // the two codes of Backspace
        {std::string(1, '\0'), {ext(3)}},  // Ctrl+2
        {"\xC3\xA9", {"\x82"}},            // é in code page 437
        {"\xE2\x96\x88\xE2\x98\xBA", {"\xDB", "\x01"}},
        {"\xE4\xB8\xAD", {}},  // a character outside code page 437
        {"\xFF"
         "a\x80"
         "b",
         {"a", "b"}},          // bytes that are no UTF-8
        {"\xC0\x80", {}},      // an overlong NUL is no Ctrl+2
        {"\xED\xA0\x80", {}},  // a surrogate
        {"\x1BOR", {Key::function(3)}},
        {"\x1B[A\x1B[A", {ext(Key::up), ext(Key::up)}},
        {"\x1B[1;5D", {ext(Key::ctrlLeft)}},
        {"\x1BOM", {"\r"}},
        {"\x1BOEx", {"x"}},              // a key without a text is taken whole
        {"\x1B", {"\x1B"}},              // a lone Escape
        {"\x1B\x1B", {"\x1B", "\x1B"}},  // two Escapes in a row
        {"\x1B\x1Bx", {"\x1B", ext(45)}},
        {"\x1B\x1BOR", {Key::function(3)}},  // Alt with a function key: the key alone
        {"\x1Bx", {ext(45)}},                // Alt+X
        {"\x1BQ", {ext(16)}},                // Alt+Q, shifted
        {"\x1B"
         "0",
         {ext(129)}},  // Alt+0
        {"\x1B-", {}},
        {"\x1B[99~b", {"b"}},  // a key the description lacks is no key
        {"\x1B[1;3Ab", {"b"}},
        {"\x1BOxb", {"b"}},
        {"\x1B[", {}},         // Alt+[ once nothing more comes
        {"\x1BO", {ext(24)}},  // Alt+O once nothing more comes
        {"\x1B[1", {}},        // a key cut short
        {"\x1B[\x1BOR", {Key::function(3)}},
        {"\x1B\xC3\xA9", {}},                           // Alt with a character outside the letters
        {"\x1B[" + std::string(31, '1') + "z", {"z"}},  // an endless sequence ends
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysOf({c.bytes}), c.keys) << testing::PrintToString(c.bytes);
}

TEST(TerminalKeysTest, KeysSplitAcrossReadsAreCompletedByTheNextRead) {
    struct Case {
        std::vector<std::string> reads;
        Keys keys;
    };
    const Case cases[] = {
        {{"\x1B", "OR"}, {Key::function(3)}},
        {{"\x1BO", "R"}, {Key::function(3)}},
        {{"\x1B[1;", "5D"}, {ext(Key::ctrlLeft)}},
        {{"\x1B", "x"}, {ext(45)}},
        {{"\x1B[9", "9~b"}, {"b"}},
        {{"\x1B", "\x1BOR"}, {Key::function(3)}},
        {{"\xC3", "\xA9"}, {"\x82"}},
        {{"\xE2\x96", "\x88"}, {"\xDB"}},
        {{"a\x1B", "[A", "b"}, {"a", ext(Key::up), "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysOf(c.reads), c.keys) << testing::PrintToString(c.reads);
    }
}

TEST(TerminalKeysTest, WhatMayGoOnIsHeldUntilTheWaitRunsOut) {
    const std::vector<std::string> held[] = {{"\x1B"},  {"\x1B["}, {"\x1B[1;5"}, {"\x1B\x1B"},
                                             {"\x1BO"}, {"\xC3"},  {"a\x1B"}};
    for (const auto& reads : held) {
        Keys keys = keysOf(reads, false);
        EXPECT_TRUE(keys.empty() || keys == Keys{"a"}) << testing::PrintToString(reads);
    }
    KeyDecoder decoder(fewKeys());
    std::deque<std::string> keys;
    decoder.take("\x1B", keys);
    EXPECT_TRUE(decoder.holding());
    decoder.finish(keys);
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(Keys(keys.begin(), keys.end()), Keys{"\x1B"});
    decoder.take("b\x1B[A", keys);
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(keys.size(), 3U);
}

TEST(TerminalKeysTest, ASequenceIsBoundOnlyWhereItIsFree) {
    KeySequences s = fewKeys();
    EXPECT_FALSE(s.addIfFree("\x1BOR", "x"));   // bound already
    EXPECT_FALSE(s.addIfFree("\x1B[1;", "x"));  // the start of a longer one
    EXPECT_FALSE(s.addIfFree("\x7F", "x"));     // no Escape sequence
    EXPECT_FALSE(s.addIfFree("", "x"));
    EXPECT_TRUE(s.addIfFree("\x1B[1;5DD", "y"));  // longer: the longest wins
    auto m = s.match("\x1B[1;5DDz");
    EXPECT_EQ(m.fit, KeySequences::Fit::whole);
    EXPECT_EQ(m.length, 7U);
    EXPECT_EQ(*m.key, "y");
    EXPECT_EQ(s.match("\x1B[1;5").fit, KeySequences::Fit::partial);
    EXPECT_EQ(s.match("\x1B[9").fit, KeySequences::Fit::none);
}

// Whatever the terminal sends, in whatever pieces, every key is well formed.
TEST(TerminalKeysTest, EveryInputGivesWellFormedKeyTexts) {
    auto wellFormed = [](const std::string& t) {
        if (t.size() == 1) return t[0] != '\0';
        return Key::isExtended(t) && t[1] != '\0';
    };
    KeyDecoder decoder(fewKeys());
    std::deque<std::string> keys;
    unsigned seed = 7;
    for (int piece = 0; piece < 4000; ++piece) {
        std::string bytes;
        for (int n = 0; n < 5; ++n) {
            seed = seed * 1103515245 + 12345;
            bytes.push_back(static_cast<char>((seed >> 16) % 3 == 0 ? 0x1B : seed >> 8));
        }
        decoder.take(bytes, keys);
        if (piece % 7 == 0) decoder.finish(keys);
    }
    decoder.finish(keys);
    EXPECT_FALSE(decoder.holding());
    for (const auto& key : keys) EXPECT_TRUE(wellFormed(key)) << testing::PrintToString(key);
}

TEST(TerminalKeysTest, SequencesOfTerminalDescriptions) {
    struct Case {
        const char* term;
        std::string bytes;
        Keys keys;
    };
    const Case cases[] = {
        {"linux", "\x1B[[A\x1B[[E", {Key::function(1), Key::function(5)}},
        {"linux", "\x1B[1~\x1B[4~", {ext(Key::home), ext(Key::end)}},
        {"xterm-256color", "\x1BOP\x1B[24~", {Key::function(1), ext(Key::f12)}},
        {"xterm-256color", "\x1BOA\x1B[A", {ext(Key::up), ext(Key::up)}},  // both cursor modes
        {"xterm-256color",
         "\x1B[1;5D\x1B[1;5C\x1B[1;5F",
         {ext(Key::ctrlLeft), ext(Key::ctrlRight), ext(Key::ctrlEnd)}},
        {"xterm-256color", "\x1B[Z\x1BOM", {ext(15), "\r"}},
        // Shift+Delete, a key with no key text, is taken whole and not
        // taken for the start of a longer sequence.
        {"rxvt", "\x1B[3$a", {"a"}},
        {"vt220", "\x1B[H\x1BOR", {ext(Key::home), Key::function(3)}},
        // The keypad in its application mode: Enter and the digits and signs
        // as the plain keys, where the description does not name them.
        {"tmux-256color", "\x1BOM\x1BOp\x1BOy\x1BOk\x1BOo", {"\r", "0", "9", "+", "/"}},
        {"vt220", "\x1BOM\x1BOm\x1BOn", {"\r", "-", "."}},
        {"xterm-256color", "\x1BOw\x1BOu\x1BOx", {ext(Key::home), "8"}},  // ESC O u: kb2
        {"screen",
         "\x1B[1~\x1BOR\x1B[1;5D",
         {ext(Key::home), Key::function(3), ext(Key::ctrlLeft)}},
    };
    for (const auto& c : cases) {
        int status = 0;
        ASSERT_EQ(setupterm(c.term, STDERR_FILENO, &status), 0) << c.term;
        KeyDecoder decoder(terminalKeySequences());
        del_curterm(cur_term);
        std::deque<std::string> keys;
        decoder.take(c.bytes, keys);
        decoder.finish(keys);
        EXPECT_EQ(Keys(keys.begin(), keys.end()), c.keys)
            << c.term << " " << testing::PrintToString(c.bytes);
    }
}
