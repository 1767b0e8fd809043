// The speaker: an SDL audio device open only while a tune sounds, or silence without one.
#include "hosts/sdl/sdl_audio.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/printable.hpp"
#include "core/synth.hpp"

namespace novalik {

namespace {

// After a tune's last sample is queued, the device still plays what it buffered (1024
// samples here, and the driver's own); closing sooner would cut the tune's end.
constexpr double sound_out_s = 0.15;

void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its reasons itself, several lines for one missing card; the one line the
// program gives instead carries SDL's reason. SDL offers no hook for this, so it is set on
// the library SDL loaded, if it loaded one.
void silence_alsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignore_alsa_message);
  dlclose(alsa);
}

}  // namespace

std::string SdlAudio::open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  silence_alsa();
  SDL_AudioSpec want{};
  want.freq = synth_sample_rate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // about 21 ms: prompt enough for tunes, and few wake-ups
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return reason;
  }
  SDL_PauseAudioDevice(device_, 0);
  return {};
}

void SdlAudio::close() {
  // Closing the device stops a tune at once when the window closes mid-tune.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    // The subsystem keeps threads of its own (device hot-plug): it goes too.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  device_ = 0;
  close_due_s_ = std::numeric_limits<double>::infinity();
}

void SdlAudio::queue(const std::vector<Tone>& tones, double now_s) {
  if (mute_ || failed_ || tones.empty()) return;
  if (device_ == 0) {
    if (const std::string reason = open_device(); device_ == 0) {
      // A missing or busy sound device is no reason to stop: tunes keep their time in silence.
      failed_ = true;
      std::fprintf(stderr, "novalik: no sound: %s; tunes keep their time\n", printable(reason).c_str());
      return;
    }
    sound_end_s_ = now_s;
  }
  const std::vector<std::int16_t> samples = render_tune(tones);
  // Sound still queued from a stalled device would put every later tune out of step.
  const Uint32 stale_bytes = synth_sample_rate_hz / 10 * sizeof(std::int16_t);
  if (SDL_GetQueuedAudioSize(device_) > stale_bytes) SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  sound_end_s_ = std::max(sound_end_s_, now_s) + tune_length_s(tones);
  close_due_s_ = sound_end_s_ + sound_out_s;
}

}  // namespace novalik
