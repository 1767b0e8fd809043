// The speaker through ALSA's default device (which PulseAudio and PipeWire serve where they run).
#include "hosts/x11/alsa_device.hpp"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <string>

#include "core/synth.hpp"

namespace novalik {

namespace {

// What the device buffers: enough to ride out a busy moment, little enough that a tune ends
// when its time does.
constexpr unsigned latency_us = 60000;

void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

class AlsaDevice : public SoundDevice {
 public:
  ~AlsaDevice() override {
    if (pcm_ != nullptr) snd_pcm_close(pcm_);
  }

  bool open(std::string& reason) override {
    // ALSA prints its reasons itself, several lines for one missing card; the program's one
    // line carries the reason instead.
    snd_lib_error_set_handler(ignore_alsa_message);
    // Not waiting for a device another program holds: a busy one is no device.
    int result = snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (result >= 0) result = snd_pcm_nonblock(pcm_, 0);
    if (result >= 0) {
      result = snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, synth_sample_rate_hz, 1,
                                  latency_us);
    }
    if (result < 0) {
      reason = std::string("ALSA's default device: ") + snd_strerror(result);
      if (pcm_ != nullptr) snd_pcm_close(pcm_);
      pcm_ = nullptr;
      return false;
    }
    return true;
  }

  std::size_t queued_samples() override {
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm_, &delay) < 0 || delay < 0) return 0;
    return static_cast<std::size_t>(delay);
  }

  void clear() override {
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
  }

  void write(const std::int16_t* samples, std::size_t count) override {
    while (count > 0) {
      const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples, count);
      if (written < 0) {
        // An underrun (the device played out between tunes) or a suspend: start it again; a
        // device that cannot recover is left silent for this tune.
        if (written == -EAGAIN) continue;
        if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return;
        continue;
      }
      samples += written;
      count -= static_cast<std::size_t>(written);
    }
  }

  void close() override {
    // Closing at once cuts what still sounds: the end of a tune has sounded out by now.
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }

 private:
  snd_pcm_t* pcm_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundDevice> make_alsa_device() { return std::make_unique<AlsaDevice>(); }

}  // namespace novalik
