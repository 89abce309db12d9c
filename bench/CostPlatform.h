#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/SimPlatform.h"

// The simulated platform, timing what each key press costs the program in
// this thread's CPU time: from the moment the program takes the key until it
// next waits for a key without a deadline, the screen having been handed over
// just before. Waits with a deadline (tones, delays) pass on the virtual
// clock and cost nothing.
class CostPlatform : public SimPlatform {
public:
    // One entry per key taken, in the order of the script.
    struct Span {
        std::string key;
        Nanos cpu{0};
    };

    std::optional<std::string> readKey() override;
    void waitInput(std::optional<Nanos> deadline) override;

    std::vector<Span> spans;

private:
    void close();

    bool open_ = false;
    Nanos started_{0};
};

// This thread's CPU time so far.
Platform::Nanos threadCpuTime();
