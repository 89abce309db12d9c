// The terminal backend's key decoding over arbitrary input: bytes as the
// terminal might send them, in pieces of arbitrary sizes, with the wait for
// the rest of a key running out at arbitrary places. Every answer is a key
// text the editor knows how to read: one character 1 to 255, or code 0 and
// a scan code; and once the wait has run out nothing is held.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "console/keyboard/Keys.h"
#include "platform/terminal/TerminalKeys.h"

namespace {

void requireKeyText(const std::string& key) {
    bool plain = key.size() == 1 && key[0] != '\0';
    bool extended = key.size() == 2 && key[0] == '\0';
    if (!plain && !extended) std::abort();
}

KeySequences someKeys() {
    KeySequences s;
    s.addIfFree("\x1BOR", Key::function(3));
    s.addIfFree("\x1B[A", Key::extended(Key::up));
    s.addIfFree("\x1B[1;5D", Key::extended(Key::ctrlLeft));
    s.addIfFree("\x1B[[A", Key::function(1));
    s.addIfFree("\x1B[3$", "");
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeyDecoder decoder(someKeys());
    std::deque<std::string> keys;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Each piece: a byte giving its length (and whether the wait runs out
    // after it), then the piece.
    while (!bytes.empty()) {
        auto control = static_cast<unsigned char>(bytes[0]);
        bytes.remove_prefix(1);
        std::string_view piece = bytes.substr(0, control % 16);
        bytes.remove_prefix(piece.size());
        decoder.take(piece, keys);
        if ((control & 0x80) != 0) decoder.finish(keys);
    }
    decoder.finish(keys);
    if (decoder.holding()) std::abort();
    for (const auto& key : keys) requireKeyText(key);
    return 0;
}
