#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Platform.h"
#include "console/screen/TextScreen.h"

// A platform on the real clock whose waits take no time: a wait with a
// deadline moves the clock on to the deadline at once, and before each key
// the user pauses for a second. The console chooses its frames on this clock
// as it does on a terminal (at waits, and when output has run for a while),
// so this shows which frames a key press hands over.
class PacedPlatform : public Platform {
public:
    struct KeyFrames {
        std::string key;
        std::vector<TextScreen> frames;  // handed over while the key's work ran
    };

    PacedPlatform& type(std::string_view text);
    PacedPlatform& key(std::string text);

    Nanos now() override;
    std::optional<std::string> readKey() override;
    void waitInput(std::optional<Nanos> deadline) override;
    void present(const TextScreen& screen) override;
    void bell() override {}
    void tone(int, Nanos) override {}
    int printerStatus() override { return 0; }
    int printJob(const std::string&) override { return 0; }
    int runInterpreter(const std::vector<std::string>&) override { return 0; }
    int runCommand(const std::vector<std::string>&, std::string&) override { return 0; }
    std::vector<std::filesystem::path> dataDirectories() override { return {}; }

    // One entry per key taken; its frames run until the program next waits
    // for a key without a deadline.
    std::vector<KeyFrames> keys;

private:
    Nanos skipped_{0};
    bool open_ = false;
    std::deque<std::string> script_;
    std::deque<std::string> arrived_;
};

// Whether two screens show the same: every cell, the cursor and its visibility.
bool sameScreen(const TextScreen& a, const TextScreen& b);
