/*
 * Runs a scripted editor session and hands out the CPU time of its marked keys. Script numbers
 * keys as it queues them, CostPlatform records a span for each key taken, and refill pairs the two
 * by position. next pops one cost at a time and runs a fresh session when none is left.
 */
#include "BenchSession.h"

#include <chrono>
#include <stdexcept>

#include "CostPlatform.h"
#include "console/keyboard/KeyInput.h"

namespace {
constexpr auto keyPause = std::chrono::hours(1);
}  // namespace

Script& Script::press(std::string key, bool measured) {
    // The position counts unmeasured keys too: after an unmeasured " ", a measured "B" is recorded
    // at 1. The key is copied here before it is moved away below.
    if (measured) measured_.push_back({count_, key});
    ++count_;
    platform_.key(std::move(key), keyPause);
    return *this;
}

Script& Script::type(std::string_view text, bool measured) {
    for (char c : text) press(std::string(1, c), measured);
    return *this;
}

Script& Script::fkey(int n, bool measured) { return press(Key::function(n), measured); }

std::string rowText(const TextScreen& screen, int row) {
    std::string text;
    for (int col = 1; col <= screen.width(); ++col) {
        text += static_cast<char>(screen.cell(row, col).code);
    }
    return text;
}

void CostSource::refill() {
    BenchSession<CostPlatform> session;
    Script script(session.platform);
    build_(session.dir, script);
    session.run();
    // A session with a wrong outcome throws before any of its costs are queued.
    if (std::string problem = check_(session.dir, session.con.screen()); !problem.empty()) {
        throw std::runtime_error(problem);
    }
    const auto& spans = session.platform.spans;
    for (const auto& [at, key] : script.measured()) {
        if (at >= spans.size() || spans[at].key != key) {
            throw std::runtime_error("the session did not take its keys as scripted");
        }
        costs_.push_back(spans[at].cpu);
    }
}

Platform::Nanos CostSource::next() {
    if (costs_.empty()) refill();
    Platform::Nanos cost = costs_.front();
    costs_.pop_front();
    return cost;
}
