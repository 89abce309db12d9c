#include "platform/terminal/TerminalKeys.h"

#include <array>

#include "console/keyboard/Keys.h"
#include "console/screen/Cp437.h"
#include "platform/terminal/Curses.h"

namespace {

struct KeyScan {
    int keyCode;
    int scan;
};

constexpr auto scanTable = std::to_array<KeyScan>({
    {KEY_F(1), 59},
    {KEY_F(2), 60},
    {KEY_F(3), 61},
    {KEY_F(4), 62},
    {KEY_F(5), 63},
    {KEY_F(6), 64},
    {KEY_F(7), 65},
    {KEY_F(8), 66},
    {KEY_F(9), 67},
    {KEY_F(10), 68},
    {KEY_F(11), Key::f11},
    {KEY_F(12), Key::f12},
    {KEY_UP, Key::up},
    {KEY_DOWN, Key::down},
    {KEY_LEFT, Key::left},
    {KEY_RIGHT, Key::right},
    {KEY_HOME, Key::home},
    {KEY_END, Key::end},
    {KEY_PPAGE, Key::pageUp},
    {KEY_NPAGE, Key::pageDown},
    {KEY_IC, Key::insert},
    {KEY_DC, Key::del},
    // The keypad's corners where a terminal reports them on their own.
    {KEY_A1, Key::home},
    {KEY_A3, Key::pageUp},
    {KEY_C1, Key::end},
    {KEY_C3, Key::pageDown},
});

constexpr int shiftTabScan = 15;
constexpr int ctrlAtScan = 3;  // Ctrl+2 gives code 0

std::optional<std::string> decodeKeyCode(int code, const TerminalKeyCodes& codes) {
    if (code == KEY_BACKSPACE) return std::string(1, Key::backspace);
    if (code == KEY_ENTER) return std::string(1, Key::enter);
    if (code == KEY_BTAB) return Key::extended(shiftTabScan);
    for (const auto& k : scanTable) {
        if (k.keyCode == code) return Key::extended(k.scan);
    }
    if (code == codes.ctrlLeft) return Key::extended(Key::ctrlLeft);
    if (code == codes.ctrlRight) return Key::extended(Key::ctrlRight);
    if (code == codes.ctrlEnd) return Key::extended(Key::ctrlEnd);
    return std::nullopt;
}

std::optional<std::string> decodeCharacter(std::uint32_t ch) {
    constexpr std::uint32_t del = 127;
    if (ch == del || ch == 8) return std::string(1, Key::backspace);
    if (ch == 0) return Key::extended(ctrlAtScan);
    auto code = Cp437::fromUnicode(static_cast<char32_t>(ch));
    if (!code) return std::nullopt;
    return std::string(1, static_cast<char>(*code));
}

}  // namespace

std::optional<std::string> decodeKey(bool isKeyCode, std::uint32_t value,
                                     const TerminalKeyCodes& codes) {
    if (isKeyCode) {
        if (value > static_cast<std::uint32_t>(INT32_MAX) || value == 0) return std::nullopt;
        return decodeKeyCode(static_cast<int>(value), codes);
    }
    return decodeCharacter(value);
}
