// The speaker: a sound device open only while a tune sounds, driven by a thread of its own.
#include "hosts/common/tune_speaker.hpp"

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

#include "core/synth.hpp"
#include "hosts/common/terminal_lines.hpp"

namespace novalik {

namespace {

using Clock = std::chrono::steady_clock;

// After a tune's last sample is written, the device still plays what it buffered (the
// driver's own, up to a tenth of a second); closing sooner would cut the tune's end.
constexpr double sound_out_s = 0.15;
// A device ready this soon after its tune was asked for plays the tune whole, a little late;
// a slower one skips what it missed, so that the sound keeps step with the tune's time.
constexpr double late_start_s = 0.05;
// More than this still unheard (a stalled device) and it is dropped, or every later tune
// would sound out of step.
constexpr std::size_t stale_samples = synth_sample_rate_hz / 10;
// A tune is written in pieces of this many samples (about 21 ms), so a close asked for
// meanwhile (the window closed mid-tune) cuts it at once.
constexpr std::size_t piece_samples = 1024;
// How long the end of the program waits for the speaker's thread to close the device.
constexpr auto shut_down_wait = std::chrono::milliseconds(100);

struct Job {
  enum Kind { play, close, stop } kind;
  std::vector<std::int16_t> samples;  // play: the tune
  Clock::time_point starts{};         // play: when the tune's time starts
};

}  // namespace

struct TuneSpeaker::Shared {
  std::mutex lock;
  std::condition_variable wake;  // a job is there
  std::condition_variable ended;
  std::deque<Job> jobs;
  bool failed = false;  // no device could be opened: no other is tried
  bool done = false;    // the thread has ended
};

namespace {

// True when a close or the end waits behind the tune being written.
bool cut_asked(TuneSpeaker::Shared& shared) {
  const std::lock_guard<std::mutex> held(shared.lock);
  return std::any_of(shared.jobs.begin(), shared.jobs.end(), [](const Job& j) { return j.kind != Job::play; });
}

void play(SoundDevice& device, TuneSpeaker::Shared& shared, const Job& job, bool fresh) {
  // With nothing sounding ahead of it, a tune that starts late skips what it missed (all of
  // it when its time is over), so its sound keeps step with its time.
  std::size_t skip = 0;
  if (fresh || device.queued_samples() == 0) {
    const double late_s = std::chrono::duration<double>(Clock::now() - job.starts).count();
    if (late_s > late_start_s)
      skip = std::min(job.samples.size(), static_cast<std::size_t>(late_s * synth_sample_rate_hz));
  }
  if (skip == job.samples.size()) return;
  if (device.queued_samples() > stale_samples) device.clear();
  for (std::size_t at = skip; at < job.samples.size(); at += piece_samples) {
    if (at > skip && cut_asked(shared)) return;
    device.write(job.samples.data() + at, std::min(piece_samples, job.samples.size() - at));
  }
}

// The speaker's thread: every call on the device is made here, in the order the jobs came.
void speak(const std::shared_ptr<TuneSpeaker::Shared>& shared, SoundDeviceMaker make_device) {
  const std::unique_ptr<SoundDevice> device = make_device();
  bool open = false;
  for (;;) {
    std::unique_lock<std::mutex> held(shared->lock);
    shared->wake.wait(held, [&] { return !shared->jobs.empty(); });
    Job job = std::move(shared->jobs.front());
    shared->jobs.pop_front();
    const bool failed = shared->failed;
    held.unlock();

    if (job.kind != Job::play) {
      // Closing stops a tune at once when the window closes mid-tune.
      if (open) device->close();
      open = false;
      if (job.kind == Job::stop) break;
      continue;
    }
    if (failed) continue;
    bool fresh = false;
    if (!open) {
      std::string reason;
      if (!device->open(reason)) {
        // A missing or busy sound device is no reason to stop: tunes keep their time in silence.
        // TRANSLATORS: On the terminal, when no sound device opens: {1} is the system's reason.
        say(filled(tr(terminal_lang(), N_("geen geluid: {1}; de deuntjes houden hun tijd")), {reason}));
        const std::lock_guard<std::mutex> again(shared->lock);
        shared->failed = true;
        continue;
      }
      open = fresh = true;
    }
    play(*device, *shared, job, fresh);
  }
  const std::lock_guard<std::mutex> held(shared->lock);
  shared->done = true;
  shared->ended.notify_all();
}

void post(TuneSpeaker::Shared& shared, Job job) {
  const std::lock_guard<std::mutex> held(shared.lock);
  shared.jobs.push_back(std::move(job));
  shared.wake.notify_one();
}

}  // namespace

void TuneSpeaker::queue(const std::vector<Tone>& tones, double now_s) {
  if (mute_ || tones.empty()) return;
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    std::thread(speak, shared_, make_device_).detach();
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

void TuneSpeaker::close() {
  if (shared_ && std::isfinite(close_due_s_)) post(*shared_, {Job::close, {}, {}});
  close_due_s_ = std::numeric_limits<double>::infinity();
}

bool TuneSpeaker::shut_down() {
  if (!shared_) return true;
  const std::shared_ptr<Shared> shared = std::move(shared_);
  close_due_s_ = std::numeric_limits<double>::infinity();
  post(*shared, {Job::stop, {}, {}});
  std::unique_lock<std::mutex> held(shared->lock);
  // The thread is detached: one stuck in the driver is left behind, holding its share.
  return shared->ended.wait_for(held, shut_down_wait, [&] { return shared->done; });
}

}  // namespace novalik
