#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "console/Platform.h"
#include "console/keyboard/Keys.h"

class KeyTrap;

// The keyboard: key arrival with trap capture, the type-ahead, and the reads
// and waits. Every wait is a deadline on the platform clock; while waiting the
// platform's input is drained, so presses are captured as they come.
class KeyInput {
public:
    using Nanos = Platform::Nanos;

    KeyInput(Platform& platform, KeyTrap& traps, std::function<void()> present);

    // Takes every press the platform has already taken in (without looking
    // at the terminal); returns how many arrived. Nearly every call finds
    // nothing: that case costs one question to the platform.
    int drain() { return platform_.mayHaveKey() ? takeArrived() : 0; }

    std::string inkey();
    char waitKey();
    void sleepFor(int seconds);
    // Waits until the absolute deadline, draining input but not stopping for it.
    void waitUntil(Nanos deadline);
    // Waits until a key arrives, a trap is ready, or the deadline (if any) falls due.
    // Returns at once when a key is already waiting.
    void idleWait(std::optional<Nanos> deadline = std::nullopt);
    // Waits for the next whole key text (the line editor's read).
    std::string nextKey();

    bool keyWaiting() const { return !typeahead_.empty(); }
    // Whether a read or a wait has looked at the terminal since the last time
    // this was asked.
    bool lookedSinceAsked();

    // Length of n ticks of the 18.2 Hz clock.
    static Nanos ticks(long n);
    // Ticks of a pause of n seconds: 18n + n/5 rounded.
    static long pauseTicks(int seconds);

private:
    void arrive(std::string text);
    int takeArrived();
    // Takes in what has arrived at the terminal.
    void look();
    void blockFor(std::optional<Nanos> deadline);

    Platform& platform_;
    KeyTrap& traps_;
    std::function<void()> present_;
    std::deque<std::string> typeahead_;
    bool looked_ = false;
};
