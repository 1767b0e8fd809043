// The replay tool's film: one GIF frame per 60 Hz refresh of a scripted run.
#include "tools/gif_recorder.hpp"

#include <algorithm>

#include "hosts/replay/replay_host.hpp"

namespace novalik {

GifRecorder::GifRecorder(Host& inner, std::string path, long long frames)
    : ForwardingHost(inner), writer_(std::move(path)), frames_wanted_(frames) {}

void GifRecorder::set_step_rate(double steps_per_second) {
  inner().set_step_rate(steps_per_second);
  // Unpaced loops (none of the displays) take one step a refresh.
  steps_per_frame_ = steps_per_second > 0 ? steps_per_second / refresh_hz : 1;
}

void GifRecorder::refresh(const Framebuffer& screen) {
  writer_.add_frame(screen, static_cast<double>(frame_) / refresh_hz);
  ++frame_;
  if (frame_ >= frames_wanted_) throw RunEnded{"frames"};
}

void GifRecorder::poll(KeyBuffer& keys, Framebuffer& screen) {
  // The screen as the step before this poll left it; a refresh shows it once enough steps ran.
  steps_ += 1;
  if (steps_ + 1e-9 >= steps_per_frame_) {
    steps_ -= steps_per_frame_;
    refresh(screen);
  }
  inner().poll(keys, screen);
}

void GifRecorder::wait_key(KeyBuffer& keys, Framebuffer& screen) {
  refresh(screen);
  inner().wait_key(keys, screen);
}

bool GifRecorder::finish(const Framebuffer& screen, std::string* problem) {
  if (frame_ < frames_wanted_) writer_.add_frame(screen, static_cast<double>(frame_) / refresh_hz);
  const double end_s = static_cast<double>(std::max(frame_ + (frame_ < frames_wanted_ ? 1 : 0), 1LL)) / refresh_hz;
  return writer_.finish(end_s, problem);
}

}  // namespace novalik
