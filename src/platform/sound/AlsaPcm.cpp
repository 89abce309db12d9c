/*
 * Plays 16-bit mono samples through an ALSA stream opened in non-blocking mode. Opening also reads
 * back the buffer size, from which the free room is later subtracted to tell how much is queued.
 * Errors while writing or asking for the queue go through one recovery step: 0 then means the
 * stream works again, -1 that it is lost. Waiting for room is left to the caller, by polling the
 * stream's descriptors.
 */
#include "platform/sound/AlsaPcm.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <mutex>

#include "platform/sound/SoundDevice.h"

namespace {

extern "C" void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static std::once_flag once;
    // The handler is shared by the whole process, so setting it once serves every device.
    std::call_once(once, [] { snd_lib_error_set_handler(silentAlsaError); });
}

// 16-bit mono at the rate asked for, converted by ALSA where the device wants
// another format; playing starts with the first frame written.
bool setUp(snd_pcm_t* pcm, int sampleRate, std::chrono::microseconds latency) {
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           static_cast<unsigned>(sampleRate), 1,
                           static_cast<unsigned>(latency.count())) < 0)
        return false;
    snd_pcm_sw_params_t* sw = nullptr;
    if (snd_pcm_sw_params_malloc(&sw) < 0) return false;
    // snd_pcm_set_params leaves playback waiting for a nearly full buffer; a threshold of one
    // frame keeps a short tone from being held back.
    bool ok = snd_pcm_sw_params_current(pcm, sw) == 0 &&
              snd_pcm_sw_params_set_start_threshold(pcm, sw, 1) == 0 &&
              snd_pcm_sw_params(pcm, sw) == 0;
    snd_pcm_sw_params_free(sw);
    return ok;
}

}  // namespace

std::unique_ptr<AlsaPcm> AlsaPcm::open(const std::string& device, int sampleRate,
                                       std::chrono::microseconds latency) {
    silenceAlsa();
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    snd_pcm_uframes_t buffer = 0;
    snd_pcm_uframes_t period = 0;
    // The feeding thread waits in poll(), so a stream without descriptors is no use.
    if (!setUp(pcm, sampleRate, latency) || snd_pcm_get_params(pcm, &buffer, &period) < 0 ||
        buffer == 0 || snd_pcm_poll_descriptors_count(pcm) <= 0) {
        // No AlsaPcm owns the handle yet, so it has to be closed here.
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::unique_ptr<AlsaPcm>(new AlsaPcm(pcm, static_cast<long>(buffer)));
}

AlsaPcm::~AlsaPcm() {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
}

long AlsaPcm::write(const std::int16_t* samples, long count) {
    snd_pcm_sframes_t written =
        snd_pcm_writei(pcm_, samples, static_cast<snd_pcm_uframes_t>(count));
    if (written >= 0) return written;
    // A full buffer is no failure: nothing was taken, and the caller offers the same samples
    // again.
    if (written == -EAGAIN) return 0;
    return recover(static_cast<int>(written));
}

long AlsaPcm::queued() {
    snd_pcm_sframes_t room = snd_pcm_avail(pcm_);
    if (room < 0) return recover(static_cast<int>(room));
    // With a 4800-frame buffer and 4000 frames free, 800 are queued; free room beyond the buffer
    // size counts as nothing queued.
    return room >= bufferFrames_ ? 0 : bufferFrames_ - room;
}

// Dropping stops the stream, which accepts no more samples until it is prepared again.
bool AlsaPcm::halt() { return snd_pcm_drop(pcm_) == 0 && snd_pcm_prepare(pcm_) == 0; }

std::vector<pollfd> AlsaPcm::pollFds() {
    int count = snd_pcm_poll_descriptors_count(pcm_);
    std::vector<pollfd> fds(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (!fds.empty()) {
        int filled = snd_pcm_poll_descriptors(pcm_, fds.data(), static_cast<unsigned>(fds.size()));
        fds.resize(filled > 0 ? static_cast<std::size_t>(filled) : 0);
    }
    return fds;
}

bool AlsaPcm::writable(pollfd* fds, unsigned count) {
    unsigned short events = 0;
    // An error counts as writable, so that the caller goes on to write() and meets the failure
    // there instead of polling again.
    if (snd_pcm_poll_descriptors_revents(pcm_, fds, count, &events) < 0) return true;
    return (events & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) != 0;
}

// An underrun (or a suspend) puts the stream back to work with nothing queued;
// anything else is a device that is gone.
long AlsaPcm::recover(int error) { return snd_pcm_recover(pcm_, error, 1) == 0 ? 0 : -1; }

std::unique_ptr<PcmDevice> openSoundDevice(const std::string& device, int sampleRate,
                                           std::chrono::microseconds latency) {
    return AlsaPcm::open(device, sampleRate, latency);
}

bool soundBuiltIn() { return true; }
