#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/sound/PcmDevice.h"

// The host's playback device, as the audio thread opens it: nullptr when the
// named device cannot be used, and always so in an editor built without a
// sound library, which is then silent and keeps its timing.
std::unique_ptr<PcmDevice> openSoundDevice(const std::string& device, int sampleRate,
                                           std::chrono::microseconds latency);

// Whether this editor was built with a sound library.
bool soundBuiltIn();
