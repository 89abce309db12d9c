#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Block art is written in the source with the Unicode look-alikes of the code
// page 437 block characters (█ ▄ ▌ ▐ ▀ ░), so a reader sees the picture. These
// helpers turn such UTF-8 text into the screen's bytes; used to initialise a
// constexpr object, they do it at compile time, and any other character, or a
// row longer than its room, stops the build.
namespace lookAlikes {

// Up to N code page 437 bytes.
template <std::size_t N>
struct Cp437Text {
    std::array<char, N> bytes{};
    std::size_t size = 0;

    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// The look-alikes all lie in the Unicode block elements, U+2580 to U+259F,
// written in UTF-8 as E2 96 and one last byte.
struct LookAlike {
    unsigned char lastUtf8Byte;
    unsigned char code;
};
inline constexpr std::array<LookAlike, 6> blockLookAlikes{{
    {0x88, 219},  // █ full block
    {0x84, 220},  // ▄ lower half block
    {0x8C, 221},  // ▌ left half block
    {0x90, 222},  // ▐ right half block
    {0x80, 223},  // ▀ upper half block
    {0x91, 176},  // ░ light shade
}};

// The code page 437 code of the character that starts at text[at]; moves `at`
// past it. Printable ASCII stands for itself.
constexpr unsigned char decodeOne(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(at) >= 32 && byte(at) < 127) return byte(at++);
    if (at + 2 < text.size() && byte(at) == 0xE2 && byte(at + 1) == 0x96) {
        for (const LookAlike& l : blockLookAlikes) {
            if (l.lastUtf8Byte == byte(at + 2)) {
                at += 3;
                return l.code;
            }
        }
    }
    throw "block art holds a character without a code page 437 look-alike";
}

template <std::size_t N>
constexpr Cp437Text<N> toCp437(std::string_view utf8) {
    Cp437Text<N> out;
    for (std::size_t at = 0; at < utf8.size();) {
        if (out.size == N) throw "block art row longer than its room";
        out.bytes[out.size++] = static_cast<char>(decodeOne(utf8, at));
    }
    return out;
}

}  // namespace lookAlikes
