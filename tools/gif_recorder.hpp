// A host that films a scripted run refresh by refresh, for the replay tool's --gif.
#pragma once

#include <string>

#include "core/forwarding_host.hpp"
#include "core/framebuffer.hpp"
#include "core/host.hpp"
#include "pictures/gif_writer.hpp"

namespace novalik {

// Wraps a scripted host and hands the writer one frame per 60 Hz refresh: at a display's step
// rate that is one step a frame, or several where it runs faster (500 steps a second gives
// 8 or 9). After `frames` refreshes it ends the run (RunEnded "frames").
class GifRecorder : public ForwardingHost {
 public:
  static constexpr double refresh_hz = 60;

  GifRecorder(Host& inner, std::string path, long long frames);

  void poll(KeyBuffer& keys, Framebuffer& screen) override;
  void wait_key(KeyBuffer& keys, Framebuffer& screen) override;
  void set_step_rate(double steps_per_second) override;

  // Ends the film with the screen as it is; false when the file could not be written.
  bool finish(const Framebuffer& screen, std::string* problem = nullptr);
  long long frames() const { return frame_; }

 private:
  void refresh(const Framebuffer& screen);

  GifWriter writer_;
  long long frames_wanted_;
  double steps_per_frame_ = 1;
  double steps_ = 0;  // since the last refresh
  long long frame_ = 0;
};

}  // namespace novalik
