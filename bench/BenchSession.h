#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "editor/Program.h"
#include "support/ScratchDir.h"
#include "support/SimPlatform.h"

// A whole editor session on a platform of the benchmark's, in a scratch
// directory; it ends when the script is used up while the program waits.
template <class P>
struct BenchSession {
    ScratchDir dir;
    P platform;
    Console con{platform};
    Program program{con};

    void run() {
        try {
            program.run();
        } catch (const ScriptEnded&) {
        }
    }
};

// The keys of a session. Each key comes an hour (of the virtual clock) after
// the one before, so it arrives only when the program waits for a key, never
// inside a timed wait such as a tone or the read-file delay.
class Script {
public:
    explicit Script(SimPlatform& platform) : platform_(platform) {}

    Script& press(std::string key, bool measured = false);
    Script& type(std::string_view text, bool measured = false);
    Script& fkey(int n, bool measured = false);

    // The keys whose cost counts, with their positions in the order keys are taken.
    struct Measured {
        std::size_t at;
        std::string key;
    };
    const std::vector<Measured>& measured() const { return measured_; }

private:
    SimPlatform& platform_;
    std::size_t count_ = 0;
    std::vector<Measured> measured_;
};

// The text of a screen row (code page 437 bytes).
std::string rowText(const TextScreen& screen, int row);

// Hands out the CPU costs of the measured keys of a session one at a time,
// and runs the session again when they are used up.
class CostSource {
public:
    // Writes what the session needs into its directory and scripts its keys.
    using Build = std::function<void(const ScratchDir&, Script&)>;
    // After the run: what is wrong with the outcome, or "" when it is as meant.
    using Check = std::function<std::string(const ScratchDir&, const TextScreen&)>;

    CostSource(Build build, Check check) : build_(std::move(build)), check_(std::move(check)) {}

    // Throws std::runtime_error when the session did not go as scripted.
    Platform::Nanos next();

private:
    void refill();

    Build build_;
    Check check_;
    std::deque<Platform::Nanos> costs_;
};
