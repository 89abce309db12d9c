#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/SimPlatform.h"

// The simulated platform keeping every frame it is handed, and where in
// that sequence each key was taken.
class FrameRecorder : public SimPlatform {
public:
    std::optional<std::string> readKey() override;
    void present(const TextScreen& screen) override;

    std::vector<TextScreen> frames;
    // For each key taken, the number of frames handed over before it.
    std::vector<std::size_t> framesBeforeKey;
};
