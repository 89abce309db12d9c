/*
 * Carries a captured press from its pending flag to a recorded occurrence, then into a queue of
 * key numbers, from which each trap point runs at most one handler. A number is queued at most
 * once, and whatever may make a trap ready (a handler bound, the trap turned on, its hold
 * released) ends in queueIfReady.
 */
#include "console/keyboard/KeyTrap.h"

#include <algorithm>

void KeyTrap::setTrapHandler(int n, Handler handler) {
    trap(n).handler = std::move(handler);
    ++bindings_;
    queueIfReady(n);
}

void KeyTrap::trapOn(int n) {
    trap(n).state = State::on;
    queueIfReady(n);
}

void KeyTrap::trapOff(int n) {
    Trap& t = trap(n);
    t.state = State::off;
    t.pending = false;
    t.occurrence = false;
    if (t.queued) {
        t.queued = false;
        queue_.erase(std::remove(queue_.begin(), queue_.end(), n), queue_.end());
    }
}

void KeyTrap::queueOccurrence(int n) {
    Trap& t = trap(n);
    if (!t.queued && t.state == State::on && t.handler) {
        t.queued = true;
        queue_.push_back(n);
        attention_ = true;
    }
}

void KeyTrap::collectPending() {
    for (int n = 1; n <= count; ++n) {
        Trap& t = trap(n);
        if (!t.pending) continue;
        t.pending = false;
        t.occurrence = true;
        queueIfReady(n);
    }
}

void KeyTrap::release(int n) {
    // A handler that turned its own trap on or off while running keeps that state.
    if (trap(n).state != State::held) return;
    trap(n).state = State::on;
    queueIfReady(n);
}

void KeyTrap::takeNext(bool errorHandlerRunning) {
    collectPending();
    // Stays set while an error handler holds queued traps back, so that a later trap point looks
    // again.
    attention_ = !queue_.empty();
    if (errorHandlerRunning || queue_.empty()) return;
    int n = queue_.front();
    queue_.pop_front();
    attention_ = !queue_.empty();
    Trap& t = trap(n);
    t.queued = false;
    t.occurrence = false;
    t.state = State::held;
    struct HoldGuard {
        KeyTrap& traps;
        int n;
        ~HoldGuard() { traps.release(n); }
    } guard{*this, n};
    // A copy, because the handler may rebind or reset this very trap while it runs.
    Handler handler = t.handler;
    handler();
}

bool KeyTrap::ready() const {
    return !queue_.empty() ||
           std::any_of(traps_.begin(), traps_.end(), [](const Trap& t) { return t.pending; });
}

void KeyTrap::reset() {
    traps_ = {};
    queue_.clear();
    attention_ = false;
    ++bindings_;
}
