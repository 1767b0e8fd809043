// Animated GIF output through giflib: palette, changed rectangles, merged short frames.
#include "pictures/gif_writer.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pictures/whole_file.hpp"

namespace novalik {

namespace {

constexpr int colour_bits = 4;
constexpr int pixel_count = screen_width * screen_height;

// Callers round points in time and subtract, rather than rounding lengths, so errors do not add
// up: frames at 0, 1/30, 2/30 and 3/30 s fall on 0, 3, 7 and 10, giving delays 3, 4 and 3 instead
// of three 3s that lose a centisecond.
int centiseconds(double seconds) { return static_cast<int>(std::lround(seconds * 100)); }

}  // namespace

// The film is made in memory and written whole at the end, as every picture file is.
struct GifWriter::File {
  // Null when opening failed or once finish has closed it; the destructor closes only what is
  // left.
  GifFileType* gif = nullptr;
  std::vector<GifByteType> bytes;
};

GifWriter::GifWriter(std::string path) : path_(std::move(path)), file_(std::make_unique<File>()) {
  int error = 0;
  // Captures nothing, as giflib takes a plain function pointer; the File comes back through
  // UserData. Returning the full length tells giflib that the write succeeded.
  const OutputFunc to_memory = [](GifFileType* gif, const GifByteType* data, int length) {
    auto& bytes = static_cast<File*>(gif->UserData)->bytes;
    bytes.insert(bytes.end(), data, data + length);
    return length;
  };
  file_->gif = EGifOpen(file_.get(), to_memory, &error);
  if (file_->gif == nullptr) {
    failed_ = true;
    return;
  }
  EGifSetGifVersion(file_->gif, true);  // 89a: delays and looping
  GifColorType colours[16];
  for (std::size_t i = 0; i < palette_rgb.size(); ++i) {
    colours[i].Red = static_cast<GifByteType>(palette_rgb[i] >> 16);
    colours[i].Green = static_cast<GifByteType>(palette_rgb[i] >> 8);
    colours[i].Blue = static_cast<GifByteType>(palette_rgb[i]);
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  bool ok = map != nullptr && EGifPutScreenDesc(file_->gif, screen_width, screen_height, colour_bits, 0, map) == GIF_OK;
  // giflib keeps its own copy of the map, so this one is freed whether or not the call worked.
  GifFreeMapObject(map);
  // Loop for ever.
  static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block number 1, then the loop count as two bytes, low byte first; a count of 0 means
  // without end.
  static const GifByteType loop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(file_->gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(file_->gif, sizeof netscape, netscape) == GIF_OK &&
       EGifPutExtensionBlock(file_->gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(file_->gif) == GIF_OK;
  failed_ = !ok;
}

GifWriter::~GifWriter() {
  if (file_->gif != nullptr) {
    int error = 0;
    EGifCloseFile(file_->gif, &error);
  }
}

// A GIF frame's delay is written ahead of its pixels, so each picture waits in pending_ until the
// next one's start tells how long it shows. If least_delay_cs were 2, frames at 0, 0.01 and 0.03 s
// would drop the first picture and show the second for 3 centiseconds from 0, keeping the film's
// total length.
void GifWriter::add_frame(const Framebuffer& screen, double start_s) {
  if (has_pending_) {
    const int delay_cs = centiseconds(start_s) - centiseconds(pending_start_s_);
    // Too short to be shown as timed: the next picture takes this one's place and start.
    if (delay_cs >= least_delay_cs) {
      emit(delay_cs);
      pending_start_s_ = start_s;
    }
  } else {
    pending_start_s_ = start_s;
  }
  pending_.assign(screen.row(0), screen.row(0) + pixel_count);
  has_pending_ = true;
}

void GifWriter::emit(int delay_cs) {
  // A failure sticks: later frames are dropped and finish returns false.
  if (failed_) return;
  GifFileType* gif = file_->gif;
  // The rectangle of pixels that differ from what shows; all of the first frame.
  int left = 0, top = 0, right = screen_width - 1, bottom = screen_height - 1;
  if (!shown_.empty()) {
    // Starts inside out, so the first changed pixel sets all four sides and `right` stays -1 if
    // there is none.
    left = screen_width, top = screen_height, right = -1, bottom = -1;
    for (int y = 0; y < screen_height; ++y) {
      const std::uint8_t* now = pending_.data() + std::ptrdiff_t{y} * screen_width;
      const std::uint8_t* was = shown_.data() + std::ptrdiff_t{y} * screen_width;
      for (int x = 0; x < screen_width; ++x) {
        if (now[x] == was[x]) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = y;
      }
    }
    if (right < 0) left = right = top = bottom = 0;  // nothing changed: one pixel holds the time
  }
  // Within the rectangle, unchanged pixels take a colour that no changed pixel has, made
  // transparent: long runs of it pack far better than the picture they leave showing.
  int transparent = NO_TRANSPARENT_COLOR;
  if (!shown_.empty()) {
    std::array<bool, 16> used{};
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const int i = y * screen_width + x;
        if (pending_[i] != shown_[i]) used[pending_[i] & 15] = true;
      }
    }
    // With all 16 colours among the changed pixels none is free, and the rectangle is written in
    // full. Otherwise the lowest free one serves: a row going from 7 7 1 to 7 7 0 uses only 0, so
    // 1 becomes transparent and the line is written as 1 1 0.
    for (int c = 0; c < 16 && transparent == NO_TRANSPARENT_COLOR; ++c) {
      if (!used[static_cast<std::size_t>(c)]) transparent = c;
    }
  }
  GraphicsControlBlock control{};
  // The earlier picture must stay in place, since the transparent pixels and everything outside
  // the rectangle rely on it.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = delay_cs;
  control.TransparentColor = transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  const int width = right - left + 1;
  bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK &&
            EGifPutImageDesc(gif, left, top, width, bottom - top + 1, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int y = top; ok && y <= bottom; ++y) {
    const std::uint8_t* now = pending_.data() + std::ptrdiff_t{y} * screen_width + left;
    // On the first frame shown_ is empty and has no row to point into, so `now` stands in; nothing
    // is transparent then, and the comparison is not reached.
    const std::uint8_t* was = shown_.empty() ? now : shown_.data() + std::ptrdiff_t{y} * screen_width + left;
    for (int x = 0; x < width; ++x) {
      line[static_cast<std::size_t>(x)] =
          transparent != NO_TRANSPARENT_COLOR && now[x] == was[x] ? static_cast<GifPixelType>(transparent) : now[x];
    }
    ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
  }
  failed_ = !ok;
  // The next frame is compared with this one, the last written, and not with pictures that were
  // replaced while pending.
  shown_ = pending_;
  ++written_;
}

bool GifWriter::finish(double end_s, std::string* problem) {
  // The last picture has no successor, so end_s closes its time; the floor keeps it visible even
  // when the film ends at its start.
  if (has_pending_) emit(std::max(least_delay_cs, centiseconds(end_s) - centiseconds(pending_start_s_)));
  has_pending_ = false;
  int error = 0;
  // Closing writes the GIF trailer through to_memory, so `bytes` is complete only after this.
  const bool closed = file_->gif != nullptr && EGifCloseFile(file_->gif, &error) == GIF_OK;
  // Keeps the destructor from closing the same handle again.
  file_->gif = nullptr;
  if (failed_ || !closed || written_ == 0) {
    if (problem != nullptr) *problem = written_ == 0 ? "no frame was filmed" : "the film could not be made";
    return false;
  }
  const std::vector<GifByteType>& bytes = file_->bytes;
  return write_whole_file(
      path_, [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); }, problem);
}
}  // namespace novalik
