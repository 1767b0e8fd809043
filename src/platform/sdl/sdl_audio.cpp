// The speaker: an SDL audio device that plays queued tunes, or silence without one.
#include "platform/sdl/sdl_audio.hpp"

#include <cstdint>

#include "platform/synth.hpp"

namespace novalik {

SdlAudio::SdlAudio(bool mute) {
  // A missing or busy sound device is no reason to stop: tunes then keep their time in silence.
  if (mute || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = synth_sample_rate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // about 21 ms: prompt enough for tunes, and few wake-ups
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // Closing the device stops a tune at once when the window closes mid-tune.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudio::queue(const std::vector<Tone>& tones) {
  if (device_ == 0) return;
  const std::vector<std::int16_t> samples = render_tune(tones);
  // Sound still queued from a stalled device would put every later tune out of step.
  const Uint32 stale_bytes = synth_sample_rate_hz / 10 * sizeof(std::int16_t);
  if (SDL_GetQueuedAudioSize(device_) > stale_bytes) SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace novalik
