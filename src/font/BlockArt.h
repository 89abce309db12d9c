#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/screen/Cp437.h"

// Block art is written in the source with the Unicode characters of the code
// page 437 block characters (█ ▄ ▌ ▐ ▀ ░), so a reader sees the picture. These
// helpers turn such UTF-8 text into the screen's bytes; used to initialise a
// constexpr object, they do it at compile time, and a character the code page
// cannot show, or a row longer than its room, stops the build.
namespace blockArt {

// Up to N code page 437 bytes.
template <std::size_t N>
struct Cp437Text {
    std::array<char, N> bytes{};
    std::size_t size = 0;

    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// The code page 437 code of the character that starts at text[at]; moves `at`
// past it. Only the code page's printable glyphs are taken, from its own table.
constexpr unsigned char decodeOne(std::string_view text, std::size_t& at) {
    Cp437::Utf8Character c = Cp437::utf8At(text.substr(at));
    std::optional<std::uint8_t> code = c.ch ? Cp437::codeShowing(*c.ch) : std::nullopt;
    if (!code || *code < 32 || *code == 127) throw "block art holds a character that is no code page 437 glyph";
    at += c.used;
    return *code;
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

}  // namespace blockArt
