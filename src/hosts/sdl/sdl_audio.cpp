// The speaker through SDL's audio: the shared tune thread over an SDL audio device.
#include "hosts/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include "core/synth.hpp"

namespace novalik {

namespace {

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

class SdlSoundDevice : public SoundDevice {
 public:
  // SDL keeps per-thread data (its error text) that it frees by itself only in its own
  // threads; this device lives and dies on the speaker's.
  ~SdlSoundDevice() override { SDL_TLSCleanup(); }

  bool open(std::string& reason) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    silence_alsa();
    SDL_AudioSpec want{};
    want.freq = synth_sample_rate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;  // about 21 ms: prompt enough for tunes, and few wake-ups
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
      reason = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  std::size_t queued_samples() override { return SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t); }
  void clear() override { SDL_ClearQueuedAudio(device_); }
  void write(const std::int16_t* samples, std::size_t count) override {
    SDL_QueueAudio(device_, samples, static_cast<Uint32>(count * sizeof(std::int16_t)));
  }
  void close() override {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    // The subsystem keeps threads of its own (device hot-plug): it goes too.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<SoundDevice> make_sdl_sound_device() { return std::make_unique<SdlSoundDevice>(); }

}  // namespace novalik
