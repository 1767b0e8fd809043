// Animated GIF output of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/framebuffer.hpp"

namespace novalik {

// Writes frames of the 640x480 screen in the 16-colour palette, looping. Each frame holds only
// the rectangle that changed since the frame before. A frame is timed from its start to the
// next one's in hundredths of a second; one that would last under 2 hundredths (viewers show
// such frames far longer) is merged into the next, so the animation keeps its real pace.
// The file appears whole at `finish`, or not at all.
class GifWriter {
 public:
  static constexpr int least_delay_cs = 2;

  explicit GifWriter(std::string path);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // The screen as it shows from `start_s` on; starts must not decrease.
  void add_frame(const Framebuffer& screen, double start_s);
  // Writes the last frame, shown until `end_s`, and puts the file in place as
  // write_whole_file does; false on any failure, with the reason in `problem`.
  bool finish(double end_s, std::string* problem = nullptr);

 private:
  struct File;  // giflib's handle and the bytes it has made
  void emit(int delay_cs);

  std::string path_;
  std::unique_ptr<File> file_;
  std::vector<std::uint8_t> shown_;    // what a viewer shows after the frames written so far
  std::vector<std::uint8_t> pending_;  // the frame waiting for its length
  double pending_start_s_ = 0;
  bool has_pending_ = false;
  bool failed_ = false;
  int written_ = 0;
};
}  // namespace novalik
