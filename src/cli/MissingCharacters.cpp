/*
 * Gathers the characters left out of a banner into one note for the user. note tells its caller
 * how many bytes to skip; takeNote hands over what is pending and empties it. seen_ is kept, so a
 * character already reported does not come up in a later note.
 */
#include "cli/MissingCharacters.h"

#include <cstdio>

#include "console/screen/Cp437.h"

namespace {
bool isControl(char32_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

// How the note shows a character: itself when it is printable.
std::string shown(std::string_view bytes, std::optional<char32_t> ch) {
    char name[16];
    if (!ch) {
        std::string escaped;
        for (char byte : bytes) {
            std::snprintf(name, sizeof name, "\\x%02X", static_cast<unsigned char>(byte));
            escaped += name;
        }
        return escaped;
    }
    if (!isControl(*ch)) return std::string(bytes);
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(*ch));
    return name;
}
}  // namespace

std::size_t MissingCharacters::note(std::string_view rest) {
    Cp437::Utf8Character character = Cp437::utf8At(rest);
    // Zero bytes used means that no character could be read here: the whole rest then counts as
    // one and is shown as escaped bytes.
    std::size_t used = character.used == 0 ? rest.size() : character.used;
    std::string_view bytes = rest.substr(0, used);
    if (seen_.insert(std::string(bytes)).second) {
        pending_ += " " + shown(bytes, character.used == 0 ? std::nullopt : character.ch);
    }
    return used;
}

std::string MissingCharacters::takeNote() {
    if (pending_.empty()) return {};
    std::string note = "not in the font, left out:" + pending_;
    pending_.clear();
    return note;
}
