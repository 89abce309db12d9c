/*
 * Stores each frame, then passes it on; a key's entry is the frame count when taken.
 */
#include "FrameRecorder.h"

std::optional<std::string> FrameRecorder::readKey() {
    std::optional<std::string> key = SimPlatform::readKey();
    if (key) framesBeforeKey.push_back(frames.size());
    return key;
}

void FrameRecorder::present(const TextScreen& screen) {
    frames.push_back(screen);
    SimPlatform::present(screen);
}
