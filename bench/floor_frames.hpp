// A display's changed pixels, frame by frame, as the window would send them: recorded
// headless, for the floor program to replay.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/changed_pixels.hpp"

namespace novalik::bench {

// One 60 Hz frame: the rectangles of each colour.
using FrameRects = std::array<std::vector<WindowRect>, 16>;

struct RecordedFrames {
  FrameRects first;  // the whole screen as the display shows it when recording starts
  std::vector<FrameRects> frames;
};

// Runs `display` at its entry settings on the scripted host, skips `skip` frames, then
// records `count` frames placed at `at`.
RecordedFrames record_frames(const std::string& display, int skip, int count, Placement at);

}  // namespace novalik::bench
