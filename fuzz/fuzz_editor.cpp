// The whole editor on the simulated platform, fed with the input as key
// presses. A session may end only by running out of keys or with exit
// status 0, never by spinning without a wait, and no failure that only the
// editor's own wrong call of a service causes may reach its error trap.
//
// Input bytes: 0xE0 to 0xE9 are F1 to F10; 0xEA to 0xED the arrow keys
// (Up, Down, Left, Right); 0xEE takes the next byte as the scan code of an
// extended key; 0xEF makes the next key arrive in the middle of a step, after
// a number of trap points given by the byte after it; 0xF0 to 0xFF hold the
// next key back by 0.25 to 4 seconds; byte 0 is Enter; every other byte is
// that character. The first byte chooses the files (bit 0: a saved drawing)
// and the printer (bit 1: not available).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/Console.h"
#include "console/keyboard/KeyInput.h"
#include "editor/Program.h"
#include "support/FuzzFiles.h"
#include "support/OwnFault.h"
#include "support/ScratchDir.h"
#include "support/SimPlatform.h"

namespace {

using namespace std::chrono_literals;

constexpr int arrows[] = {Key::up, Key::down, Key::left, Key::right};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_editor: %s\n", what.c_str());
    std::abort();
}

void script(SimPlatform& sim, const std::uint8_t* data, std::size_t size) {
    SimPlatform::Nanos delay{0};
    std::optional<long> afterOps;
    auto press = [&](std::string key) {
        if (afterOps) {
            sim.keyAfterOps(std::move(key), *afterOps);
        } else {
            sim.key(std::move(key), delay);
        }
        delay = SimPlatform::Nanos{0};
        afterOps.reset();
    };
    for (std::size_t at = 1; at < size; ++at) {
        std::uint8_t b = data[at];
        bool hasNext = at + 1 < size;
        if (b >= 0xF0) {
            delay = (b - 0xEF) * 250ms;
        } else if (b == 0xEF && hasNext) {
            afterOps = 1 + 16L * data[++at];
        } else if (b == 0xEE && hasNext) {
            press(Key::extended(data[++at]));
        } else if (b >= 0xEA && b <= 0xED) {
            press(Key::extended(arrows[b - 0xEA]));
        } else if (b >= 0xE0 && b <= 0xE9) {
            press(Key::function(b - 0xE0 + 1));
        } else if (b < 0xE0) {
            press(std::string(1, b == 0 ? '\r' : static_cast<char>(b)));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    ScratchDir dir;
    furnishFuzzSession(dir, (data[0] & 1) != 0);
    SimPlatform sim;
    sim.interpreter = [](const std::vector<std::string>&) { return 0; };
    sim.printerFailure = (data[0] & 2) != 0 ? 68 : 0;
    sim.key(" ");
    script(sim, data, size);
    Console con(sim);
    Program program(con);
    program.watchErrorTrap([&](int code) {
        std::string fault = ownFault(code, program.state());
        if (!fault.empty()) fail("the error trap was reached with " + fault);
    });
    try {
        int status = program.run();
        if (status != 0) fail("the program ended with status " + std::to_string(status));
    } catch (const ScriptEnded&) {
    } catch (const Spinning&) {
        fail("the program ran on without waiting for a key");
    } catch (const UnhandledError& e) {
        fail("error " + std::to_string(e.code) + " with no handler");
    }
    return 0;
}
