/*
 * Plays scripted keys on a steady clock that jumps over waits, and files each presented frame
 * under the key being worked on. waitInput moves one key from script_ to arrived_, readKey takes
 * it and opens its entry, and the next wait for a key closes it.
 */
#include "PacedPlatform.h"

#include <chrono>

#include "support/SimPlatform.h"

namespace {
constexpr auto userPause = std::chrono::seconds(1);
}  // namespace

PacedPlatform& PacedPlatform::type(std::string_view text) {
    for (char c : text) key(std::string(1, c));
    return *this;
}

PacedPlatform& PacedPlatform::key(std::string text) {
    script_.push_back(std::move(text));
    return *this;
}

Platform::Nanos PacedPlatform::now() {
    return std::chrono::steady_clock::now().time_since_epoch() + skipped_;
}

std::optional<std::string> PacedPlatform::readKey() {
    if (arrived_.empty()) return std::nullopt;
    std::string text = std::move(arrived_.front());
    arrived_.pop_front();
    keys.push_back({text, {}});
    open_ = true;
    return text;
}

void PacedPlatform::waitInput(std::optional<Nanos> deadline) {
    if (!arrived_.empty()) return;
    if (deadline) {
        // Only the time still left is skipped; a deadline already past leaves the clock alone.
        Nanos t = now();
        if (*deadline > t) skipped_ += *deadline - t;
        return;
    }
    open_ = false;
    // The exception is what ends the session's run.
    if (script_.empty()) throw ScriptEnded{};
    skipped_ += userPause;
    arrived_.push_back(std::move(script_.front()));
    script_.pop_front();
}

void PacedPlatform::present(const TextScreen& screen) {
    // Frames from before the first key belong to no entry and are dropped.
    if (open_) keys.back().frames.push_back(screen);
}

bool sameScreen(const TextScreen& a, const TextScreen& b) {
    // Widths are compared first, so the loop below can use a's width for both screens.
    if (a.width() != b.width() || a.row() != b.row() || a.col() != b.col() ||
        a.cursorVisible() != b.cursorVisible()) {
        return false;
    }
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int col = 1; col <= a.width(); ++col) {
            if (!(a.cell(row, col) == b.cell(row, col))) return false;
        }
    }
    return true;
}
