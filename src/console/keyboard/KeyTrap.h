#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

// The ten function-key traps. A press of a trapped key only sets its pending
// flag; the handler runs at the next trap point of whatever is running, inside
// it, with its own key held meanwhile.
class KeyTrap {
public:
    using Handler = std::function<void()>;
    enum class State { off, on, held };

    static constexpr int count = 10;

    void setTrapHandler(int n, Handler handler);
    void trapOn(int n);
    void trapOff(int n);

    // True when a press of key n is captured (its trap is on or held).
    bool captures(int n) const { return trap(n).state != State::off; }
    // Capture of a press of key n: sets its pending flag.
    void press(int n) {
        trap(n).pending = true;
        attention_ = true;
    }

    // Runs the first queued handler, if any may run now. Handlers run with
    // their trap held; a guard releases the hold however the handler ends.
    // Nearly every trap point finds nothing pending or queued: that case
    // costs one test.
    void trapPoint(bool errorHandlerRunning) {
        if (attention_) takeNext(errorHandlerRunning);
    }

    // Something waits to be taken at a trap point.
    bool ready() const;

    // All traps off, no handlers, nothing pending or queued.
    void reset();

    State state(int n) const { return trap(n).state; }

    // Counts every change of the handlers (each binding and each reset), so
    // that a caller that binds the same handlers again and again can tell
    // that the ones bound are still its own.
    std::uint64_t bindings() const { return bindings_; }

private:
    struct Trap {
        Handler handler;
        State state = State::off;
        bool pending = false;
        bool occurrence = false;  // recorded, queued or waiting
        bool queued = false;
    };

    Trap& trap(int n) { return traps_[n - 1]; }
    const Trap& trap(int n) const { return traps_[n - 1]; }
    void takeNext(bool errorHandlerRunning);
    void collectPending();
    // Only a trap with an occurrence can be queued: nearly every call (the
    // trapOn of each pass of a loop) stops at that test.
    void queueIfReady(int n) {
        if (trap(n).occurrence) queueOccurrence(n);
    }
    void queueOccurrence(int n);
    void release(int n);

    std::array<Trap, count> traps_{};
    std::deque<int> queue_;
    // Some pending flag may be set or a trap is queued: lets a trap point
    // with nothing to do (nearly all of them) skip the look at every trap.
    bool attention_ = false;
    std::uint64_t bindings_ = 0;
};
