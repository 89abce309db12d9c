#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The key text of one character the terminal sent: its code page 437 code,
// Backspace (8) for DEL and BS, Ctrl+2 (code 0 and scan code 3) for NUL.
// Nothing for a character outside code page 437.
std::optional<std::string> decodeCharacter(char32_t ch);

// What came at once after an Escape that starts no key sequence (the tail):
// nothing is a lone Escape; a letter or digit is that key with Alt (code 0
// and the PC scan code of Alt and the key); a control sequence of a key the
// terminal description does not know ("[" or "O" and the rest) is no key,
// so that it can never pass for an Escape and typed text.
// escapeTailComplete tells whether the tail needs no more characters.
bool escapeTailComplete(std::u32string_view tail);
std::optional<std::string> decodeEscapeTail(std::u32string_view tail);

// The byte sequences the terminal sends for its keys, each starting with
// Escape, and the key text of each ("" for a key the editor has no text for,
// which is then taken whole and dropped).
class KeySequences {
  public:
    // Binds the sequence unless it is bound already or is the start of a
    // longer one; false when it was left alone.
    bool addIfFree(std::string sequence, std::string key);

    enum class Fit { none, partial, whole };
    struct Match {
        Fit fit = Fit::none;
        std::size_t length = 0;            // of the longest whole sequence
        const std::string* key = nullptr;  // its key text
    };
    // How the bytes start with a sequence: with a whole one (the longest),
    // or as the start of one still to come (partial, which wins while more
    // may come), or not at all.
    Match match(std::string_view bytes) const;

  private:
    // In byte order, so that the sequences a byte string starts lie together.
    std::map<std::string, std::string, std::less<>> bound_;
    std::size_t longest_ = 0;
};

// Turns the bytes read from the terminal into key texts. Bytes that may be
// the start of a longer key (an Escape, part of a sequence or of a UTF-8
// character) are held until the next bytes complete them, or until the
// short wait for them runs out and finish() takes them as they stand.
class KeyDecoder {
  public:
    explicit KeyDecoder(KeySequences sequences) : sequences_(std::move(sequences)) {}

    // Appends the keys the bytes complete to `keys`.
    void take(std::string_view bytes, std::deque<std::string>& keys);
    // True while bytes are held for what may follow them.
    bool holding() const { return !held_.empty(); }
    // Nothing more came in time: decodes what is held as it stands.
    void finish(std::deque<std::string>& keys);

  private:
    struct Step {
        std::size_t used = 0;  // 0: the bytes need more to tell
        std::optional<std::string> key;
    };
    void decode(bool final, std::deque<std::string>& keys);
    Step step(std::string_view bytes, bool final) const;
    Step escapeStep(std::string_view bytes, bool final) const;

    KeySequences sequences_;
    std::string held_;
};

// The key sequences of the current terminal from its description (the
// function, cursor, editing and keypad keys, Backspace, Shift+Tab and
// Ctrl+Left/Right/End), then the usual xterm sequences it lacks; every
// other key of the description is bound to no key text; last the keypad's
// application sequences the description leaves out, as the keys they are.
KeySequences terminalKeySequences();
