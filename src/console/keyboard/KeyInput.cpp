/*
 * Moves keys from the platform into a type-ahead queue, diverting trapped function keys to
 * KeyTrap, and builds the reads and timed waits on that queue. Waits drain arrived keys first,
 * then block until input or a deadline and drain again. looked_ records that the platform was
 * polled or waited on, until lookedSinceAsked clears it.
 */
#include "console/keyboard/KeyInput.h"

#include <utility>

#include "console/keyboard/KeyTrap.h"

KeyInput::KeyInput(Platform& platform, KeyTrap& traps, std::function<void()> present)
    : platform_(platform), traps_(traps), present_(std::move(present)) {}

KeyInput::Nanos KeyInput::ticks(long n) {
    // One tick is 10/182 s, about 54.9 ms; multiplying first keeps the precision, so 91 ticks give
    // exactly 5 s.
    return Nanos{n * 10'000'000'000LL / 182};
}

// This is 18.2 ticks a second, rounded to the nearest whole: 5 seconds give 90 + 1 = 91, 3 give 54
// + 1 = 55.
long KeyInput::pauseTicks(int seconds) { return 18L * seconds + (seconds + 2) / 5; }

void KeyInput::arrive(std::string text) {
    if (Key::isExtended(text)) {
        // Second byte 59 gives trap number 1.
        int n = static_cast<unsigned char>(text[1]) - 58;
        if (n >= 1 && n <= KeyTrap::count && traps_.captures(n)) {
            traps_.press(n);
            return;
        }
    }
    typeahead_.push_back(std::move(text));
}

int KeyInput::takeArrived() {
    int arrived = 0;
    while (auto key = platform_.readKey()) {
        arrive(std::move(*key));
        // Trapped keys count as well, though they never enter the queue.
        ++arrived;
    }
    return arrived;
}

void KeyInput::look() {
    platform_.pollInput();
    looked_ = true;
}

bool KeyInput::lookedSinceAsked() {
    return std::exchange(looked_, false);
}

void KeyInput::blockFor(std::optional<Nanos> deadline) {
    present_();
    platform_.waitInput(deadline);
    looked_ = true;
}

// A read looks at the terminal itself when nothing is waiting, so a key that
// has arrived is never missed by a poll loop's pass.
std::string KeyInput::inkey() {
    if (typeahead_.empty()) look();
    drain();
    if (typeahead_.empty()) return {};
    std::string key = std::move(typeahead_.front());
    typeahead_.pop_front();
    return key;
}

std::string KeyInput::nextKey() {
    drain();
    while (typeahead_.empty()) {
        blockFor(std::nullopt);
        drain();
    }
    return inkey();
}

char KeyInput::waitKey() { return nextKey()[0]; }

// Keys that have arrived before the pause are taken in first: they do not end it.
void KeyInput::sleepFor(int seconds) {
    look();
    drain();
    std::optional<Nanos> deadline;
    // With zero or fewer seconds no deadline is set, and only a key ends the pause.
    if (seconds > 0) deadline = platform_.now() + ticks(pauseTicks(seconds));
    while (!deadline || platform_.now() < *deadline) {
        blockFor(deadline);
        if (drain() > 0) return;
    }
}

void KeyInput::waitUntil(Nanos deadline) {
    drain();
    // Unlike sleepFor, a key does not end this wait; the loop blocks again until the deadline.
    while (platform_.now() < deadline) {
        blockFor(deadline);
        drain();
    }
}

void KeyInput::idleWait(std::optional<Nanos> deadline) {
    drain();
    if (keyWaiting() || traps_.ready()) return;
    if (deadline && platform_.now() >= *deadline) return;
    // Blocks at most once, so the caller must check again what it was waiting for.
    blockFor(deadline);
    drain();
}
