#include <string_view>

#include "console/keyboard/Keys.h"
#include "platform/terminal/TerminalKeys.h"

namespace {

constexpr char32_t csi = U'[';
constexpr char32_t ss3 = U'O';
// Longer than any key's sequence: a run this long ends the tail anyway.
constexpr std::size_t longestTail = 32;

bool isFinalByte(char32_t c) {
    return c >= 0x40 && c <= 0x7E;
}

// PC scan codes of Alt with the letters and digits.
int altScan(char32_t c) {
    constexpr std::u32string_view rows[] = {U"qwertyuiop", U"asdfghjkl", U"zxcvbnm"};
    constexpr int firstScan[] = {16, 30, 44};
    if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    for (int r = 0; r < 3; ++r) {
        auto at = rows[r].find(c);
        if (at != std::u32string_view::npos) return firstScan[r] + static_cast<int>(at);
    }
    constexpr int altOne = 120;  // Alt+1 to Alt+9, then Alt+0
    if (c >= U'1' && c <= U'9') return altOne + static_cast<int>(c - U'1');
    if (c == U'0') return altOne + 9;
    return 0;
}

}  // namespace

bool escapeTailComplete(std::u32string_view tail) {
    if (tail.empty()) return false;
    if (tail.size() >= longestTail) return true;
    if (tail[0] == csi) {
        bool linuxFunctionKey = tail.size() == 2 && tail[1] == csi;  // ESC [ [ A
        return tail.size() >= 2 && !linuxFunctionKey && isFinalByte(tail.back());
    }
    if (tail[0] == ss3) return tail.size() >= 2;
    return true;
}

std::optional<std::string> decodeEscapeTail(std::u32string_view tail) {
    if (tail.empty()) return std::string(1, Key::escape);
    if (tail.size() > 1) return std::nullopt;
    int scan = altScan(tail[0]);
    if (scan == 0) return std::nullopt;
    return Key::extended(scan);
}
