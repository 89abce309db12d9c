// The terminal backend's key decoding over arbitrary input: get_wch results
// (a key code or a character) and the characters that follow an Escape.
// Every answer is a key text the editor knows how to read: one character
// 1 to 255, or code 0 and a scan code.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/terminal/TerminalKeys.h"

namespace {

void requireKeyText(const std::optional<std::string>& key) {
    if (!key) return;
    bool plain = key->size() == 1 && (*key)[0] != '\0';
    bool extended = key->size() == 2 && (*key)[0] == '\0';
    if (!plain && !extended) std::abort();
}

std::uint32_t word(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    TerminalKeyCodes codes{static_cast<int>(data[0]) + 500, static_cast<int>(data[0]) + 501, -1};
    std::u32string tail;
    for (std::size_t at = 1; at + 5 <= size; at += 5) {
        bool isKeyCode = (data[at] & 1) != 0;
        std::uint32_t value = word(data + at + 1);
        requireKeyText(decodeKey(isKeyCode, value, codes));
        // The same values as characters after an Escape, each prefix as it grows.
        tail += static_cast<char32_t>(value % 0x110000);
        if (escapeTailComplete(tail) || (data[at] & 2) != 0) {
            requireKeyText(decodeEscapeTail(tail));
            tail.clear();
        }
    }
    requireKeyText(decodeEscapeTail(tail));
    return 0;
}
