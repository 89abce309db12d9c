#include "platform/terminal/TerminalKeys.h"

#include <algorithm>

#include "console/keyboard/Keys.h"
#include "console/screen/Cp437.h"

namespace {

constexpr char escape = '\x1B';
constexpr int ctrlAtScan = 3;  // Ctrl+2 gives code 0


}  // namespace

std::optional<std::string> decodeCharacter(char32_t ch) {
    constexpr char32_t del = 127;
    if (ch == del || ch == 8) return std::string(1, Key::backspace);
    if (ch == 0) return Key::extended(ctrlAtScan);
    auto code = Cp437::fromUnicode(ch);
    if (!code) return std::nullopt;
    return std::string(1, static_cast<char>(*code));
}

bool KeySequences::addIfFree(std::string sequence, std::string key) {
    if (sequence.size() < 2 || sequence[0] != escape) return false;
    auto next = bound_.lower_bound(sequence);
    if (next != bound_.end() && next->first.starts_with(sequence)) return false;
    longest_ = std::max(longest_, sequence.size());
    bound_.emplace(std::move(sequence), std::move(key));
    return true;
}

KeySequences::Match KeySequences::match(std::string_view bytes) const {
    Match found;
    for (std::size_t length = 2; length <= std::min(bytes.size(), longest_); ++length) {
        auto at = bound_.find(bytes.substr(0, length));
        if (at == bound_.end()) continue;
        found.fit = Fit::whole;
        found.length = length;
        found.key = &at->second;
    }
    // A longer sequence starting with all the bytes sorts right after them.
    auto next = bound_.upper_bound(bytes);
    if (next != bound_.end() && next->first.starts_with(bytes)) found.fit = Fit::partial;
    return found;
}

void KeyDecoder::take(std::string_view bytes, std::deque<std::string>& keys) {
    held_.append(bytes);
    decode(false, keys);
}

void KeyDecoder::finish(std::deque<std::string>& keys) {
    decode(true, keys);
}

void KeyDecoder::decode(bool final, std::deque<std::string>& keys) {
    std::size_t at = 0;
    while (at < held_.size()) {
        Step s = step(std::string_view(held_).substr(at), final);
        if (s.used == 0) break;
        at += s.used;
        if (s.key) keys.push_back(std::move(*s.key));
    }
    held_.erase(0, at);
}

// With `final` the bytes are all there will be, and every step uses some.
KeyDecoder::Step KeyDecoder::step(std::string_view bytes, bool final) const {
    if (bytes[0] == escape) return escapeStep(bytes, final);
    Cp437::Utf8Character c = Cp437::utf8At(bytes);
    if (c.used == 0) return {final ? bytes.size() : 0, std::nullopt};
    return {c.used, c.ch ? decodeCharacter(*c.ch) : std::nullopt};
}

KeyDecoder::Step KeyDecoder::escapeStep(std::string_view bytes, bool final) const {
    auto known = sequences_.match(bytes);
    if (known.fit == KeySequences::Fit::partial && !final) return {};
    if (known.key != nullptr) {
        if (known.key->empty()) return {known.length, std::nullopt};
        return {known.length, *known.key};
    }
    std::string_view rest = bytes.substr(1);
    if (rest.empty()) return {final ? 1U : 0U, std::string(1, escape)};
    if (rest[0] == escape) {
        // A key with Alt sent as Escape and the key's own sequence: the key
        // alone. Else two Escapes in a row, the first of them here.
        auto next = sequences_.match(rest);
        if (next.fit == KeySequences::Fit::partial && !final) return {};
        if (next.key != nullptr) return {1, std::nullopt};
        return {1, std::string(1, escape)};
    }
    std::u32string tail;
    std::size_t used = 1;
    while (!escapeTailComplete(tail) && used < bytes.size() && bytes[used] != escape) {
        Cp437::Utf8Character c = Cp437::utf8At(bytes.substr(used));
        if (c.used == 0) break;
        used += c.used;
        tail.push_back(c.ch.value_or(U'\uFFFD'));
    }
    // The tail ends at an Escape, which starts the next key, or with a
    // character that is not all there yet.
    bool cut = used < bytes.size() && bytes[used] == escape;
    if (!escapeTailComplete(tail) && !cut) {
        if (!final) return {};
        used = bytes.size();
    }
    return {used, decodeEscapeTail(tail)};
}
