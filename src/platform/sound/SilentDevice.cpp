#include "platform/sound/SoundDevice.h"

// The editor built without a sound library: no device ever opens.
std::unique_ptr<PcmDevice> openSoundDevice(const std::string&, int, std::chrono::microseconds) {
    return nullptr;
}

bool soundBuiltIn() { return false; }
