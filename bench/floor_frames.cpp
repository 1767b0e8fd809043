// A display's changed pixels, frame by frame, recorded on the scripted host.
#include "floor_frames.hpp"

#include <memory>
#include <stdexcept>

#include "core/console.hpp"
#include "displays/display_table.hpp"
#include "hosts/replay/replay_host.hpp"
#include "shell/program.hpp"

namespace novalik::bench {

namespace {

constexpr double refresh_hz = 60;

// Takes the screen's changes once a 60 Hz frame, as the window host would.
class FrameRecorder : public Host {
 public:
  FrameRecorder(Host& inner, int skip, int count, Placement at, RecordedFrames& out)
      : inner_(inner), skip_(skip), count_(count), at_(at), out_(out) {}

  // Counts polls and takes a frame whenever a frame's worth has passed, before the inner host
  // polls. The surplus carries over: at 2.5 steps a frame, frames fall on polls 3, 5, 8 and 10.
  void poll(KeyBuffer& keys, Framebuffer& screen) override {
    steps_ += 1;
    // The small tolerance keeps rounding in the running sum from delaying a frame by a poll.
    if (steps_ + 1e-9 >= steps_per_frame_) {
      steps_ -= steps_per_frame_;
      frame(screen);
    }
    inner_.poll(keys, screen);
  }
  // Waits and tunes pass straight through: they count no step and take no frame.
  void wait_key(KeyBuffer& keys, Framebuffer& screen) override { inner_.wait_key(keys, screen); }
  void play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) override {
    inner_.play_tune(tones, keys, screen);
  }
  float clock_seconds() override { return inner_.clock_seconds(); }
  void set_step_rate(double steps_per_second) override {
    inner_.set_step_rate(steps_per_second);
    // A rate of 150 gives 2.5 steps a frame; zero or less makes each poll a frame.
    steps_per_frame_ = steps_per_second > 0 ? steps_per_second / refresh_hz : 1;
  }

 private:
  void frame(Framebuffer& screen) {
    // With a skip of 60, calls 1 to 60 are dropped, call 61 stores the whole screen and call 62
    // gives the first changes.
    if (seen_++ == skip_) {
      out_.first = whole(screen);
    } else if (seen_ > skip_) {
      changed_.collect(screen, VisibleArea{}, at_);
      out_.frames.push_back(changed_.by_colour());
      // Unwinds out of the running display to record_frames, which catches it.
      if (static_cast<int>(out_.frames.size()) >= count_) throw RunEnded{"frames"};
    }
    // Skipped frames clear the record too, so the next collect sees only changes since the
    // previous frame.
    screen.clear_dirty();
  }

  // Cuts each row into runs of equal value: at scale 2 and origin 0, pixels 10 to 14 of row 3
  // become a 10 by 2 rectangle at (20, 6).
  FrameRects whole(const Framebuffer& screen) const {
    FrameRects rects;
    const auto s = static_cast<std::uint16_t>(at_.scale);
    for (int y = 0; y < screen_height; ++y) {
      const std::uint8_t* row = screen.row(y);
      for (int x = 0; x < screen_width;) {
        const int first = x;
        while (x < screen_width && row[x] == row[first]) ++x;
        rects[row[first] & 15].push_back({static_cast<std::int16_t>(at_.origin_x + first * at_.scale),
                                          static_cast<std::int16_t>(at_.origin_y + y * at_.scale),
                                          static_cast<std::uint16_t>((x - first) * at_.scale), s});
      }
    }
    return rects;
  }

  Host& inner_;
  int skip_;
  int count_;
  Placement at_;
  RecordedFrames& out_;
  ChangedPixels changed_;
  double steps_per_frame_ = 1;
  double steps_ = 0;
  int seen_ = 0;
};

}  // namespace

// Throws on an unknown name. A display that ends early leaves fewer than `count` frames.
RecordedFrames record_frames(const std::string& display_name, int skip, int count, Placement at) {
  const Display* display = find_display(display_name);
  if (display == nullptr) throw std::runtime_error("no display " + display_name);
  RecordedFrames out;
  ReplayHost host({}, 36000, 0.01, 100000000);
  FrameRecorder recorder(host, skip, count, at, out);
  auto con = std::make_unique<Console>(recorder);
  con->seed_random(1);
  con->clear_screen();
  con->set_text_colour(11);
  ProgramValues program = initial_program_values();
  try {
    run_display(*con, *display, program);
  } catch (const RunEnded&) {
  }
  return out;
}

}  // namespace novalik::bench
