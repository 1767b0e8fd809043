// The speaker: an SDL audio device open only while a tune sounds, or silence without one.
#include "hosts/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "core/printable.hpp"
#include "core/synth.hpp"

namespace novalik {

namespace {

using Clock = std::chrono::steady_clock;

// After a tune's last sample is queued, the device still plays what it buffered (1024
// samples here, and the driver's own); closing sooner would cut the tune's end.
constexpr double sound_out_s = 0.15;
// A device ready this soon after its tune was asked for plays the tune whole, a little late;
// a slower one skips what it missed, so that the sound keeps step with the tune's time.
constexpr double late_start_s = 0.05;
// How long the end of the program waits for the speaker's thread to close the device.
constexpr auto shut_down_wait = std::chrono::milliseconds(100);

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

// Opens the subsystem and the device; 0 with the reason in `reason` when it cannot.
SDL_AudioDeviceID open_device(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = SDL_GetError();
    return 0;
  }
  silence_alsa();
  SDL_AudioSpec want{};
  want.freq = synth_sample_rate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;  // about 21 ms: prompt enough for tunes, and few wake-ups
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

void close_device(SDL_AudioDeviceID device) {
  // Closing the device stops a tune at once when the window closes mid-tune.
  SDL_CloseAudioDevice(device);
  // The subsystem keeps threads of its own (device hot-plug): it goes too.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct Job {
  enum Kind { play, close, stop } kind;
  std::vector<std::int16_t> samples;  // play: the tune
  Clock::time_point starts{};         // play: when the tune's time starts
};

}  // namespace

struct SdlAudio::Shared {
  std::mutex lock;
  std::condition_variable wake;  // a job is there
  std::condition_variable ended;
  std::deque<Job> jobs;
  bool failed = false;  // no device could be opened: no other is tried
  bool done = false;    // the thread has ended
};

namespace {

// The speaker's thread: every SDL audio call is made here, in the order the jobs came.
void speak(const std::shared_ptr<SdlAudio::Shared>& shared) {
  SDL_AudioDeviceID device = 0;
  for (;;) {
    std::unique_lock<std::mutex> held(shared->lock);
    shared->wake.wait(held, [&] { return !shared->jobs.empty(); });
    Job job = std::move(shared->jobs.front());
    shared->jobs.pop_front();
    const bool failed = shared->failed;
    held.unlock();

    if (job.kind != Job::play) {
      if (device != 0) close_device(device);
      device = 0;
      if (job.kind == Job::stop) break;
      continue;
    }
    if (failed) continue;
    bool fresh = false;
    if (device == 0) {
      std::string reason;
      device = open_device(reason);
      if (device == 0) {
        // A missing or busy sound device is no reason to stop: tunes keep their time in silence.
        std::fprintf(stderr, "novalik: no sound: %s; tunes keep their time\n", printable(reason).c_str());
        const std::lock_guard<std::mutex> again(shared->lock);
        shared->failed = true;
        continue;
      }
      fresh = true;
    }
    // With nothing sounding ahead of it, a tune that starts late skips what it missed (all of
    // it when its time is over), so its sound keeps step with its time.
    std::size_t skip = 0;
    if (fresh || SDL_GetQueuedAudioSize(device) == 0) {
      const double late_s = std::chrono::duration<double>(Clock::now() - job.starts).count();
      if (late_s > late_start_s) {
        skip = std::min(job.samples.size(), static_cast<std::size_t>(late_s * synth_sample_rate_hz));
      }
    }
    if (skip == job.samples.size()) continue;
    // Sound still queued from a stalled device would put every later tune out of step.
    const Uint32 stale_bytes = synth_sample_rate_hz / 10 * sizeof(std::int16_t);
    if (SDL_GetQueuedAudioSize(device) > stale_bytes) SDL_ClearQueuedAudio(device);
    SDL_QueueAudio(device, job.samples.data() + skip,
                   static_cast<Uint32>((job.samples.size() - skip) * sizeof(std::int16_t)));
  }
  // SDL keeps per-thread data (its error text) that it frees by itself only in its own threads.
  SDL_TLSCleanup();
  const std::lock_guard<std::mutex> held(shared->lock);
  shared->done = true;
  shared->ended.notify_all();
}

void post(SdlAudio::Shared& shared, Job job) {
  const std::lock_guard<std::mutex> held(shared.lock);
  shared.jobs.push_back(std::move(job));
  shared.wake.notify_one();
}

}  // namespace

void SdlAudio::queue(const std::vector<Tone>& tones, double now_s) {
  if (mute_ || tones.empty()) return;
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    std::thread(speak, shared_).detach();
  } else {
    const std::lock_guard<std::mutex> held(shared_->lock);
    if (shared_->failed) return;
  }
  // A tune asked for while another sounds follows it.
  const double start_s = std::max(sound_end_s_, now_s);
  const auto starts =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(start_s - now_s));
  post(*shared_, {Job::play, render_tune(tones), starts});
  sound_end_s_ = start_s + tune_length_s(tones);
  close_due_s_ = sound_end_s_ + sound_out_s;
}

void SdlAudio::close() {
  if (shared_ && std::isfinite(close_due_s_)) post(*shared_, {Job::close, {}, {}});
  close_due_s_ = std::numeric_limits<double>::infinity();
}

bool SdlAudio::shut_down() {
  if (!shared_) return true;
  const std::shared_ptr<Shared> shared = std::move(shared_);
  close_due_s_ = std::numeric_limits<double>::infinity();
  post(*shared, {Job::stop, {}, {}});
  std::unique_lock<std::mutex> held(shared->lock);
  // The thread is detached: one stuck in the driver is left behind, holding its share.
  return shared->ended.wait_for(held, shut_down_wait, [&] { return shared->done; });
}

}  // namespace novalik
