// The animated GIF: what a viewer composes frame by frame is what the screen showed, on time.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pictures/gif_writer.hpp"
#include "tools/replay_runner.hpp"

namespace novalik {
namespace {

using Pixels = std::vector<std::uint8_t>;

// The four sizes describe the rectangle stored in the file, while `composed` always spans the
// screen, so a test can check what a frame stores apart from what it shows.
struct Frame {
  int left, top, width, height, delay_cs;
  Pixels composed;  // the whole picture once this frame is drawn
};

// Decodes `path` with giflib and composes each frame over the ones before, as a viewer does.
std::vector<Frame> read_gif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr) << path;
  // A failed EXPECT carries on, and ASSERT cannot be used in a function that returns a value, so
  // this return keeps a null handle from the calls below.
  if (gif == nullptr) return {};
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, screen_width);
  EXPECT_EQ(gif->SHeight, screen_height);
  EXPECT_EQ(gif->SColorMap->ColorCount, 16);
  for (int i = 0; i < 16; ++i) {
    const GifColorType c = gif->SColorMap->Colors[i];
    EXPECT_EQ(static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue),
              palette_rgb[static_cast<std::size_t>(i)]);
  }
  std::vector<Frame> frames;
  // Lives across the loop: a pixel that a frame does not cover, or marks transparent, keeps the
  // index an earlier frame gave it.
  Pixels picture(std::size_t{screen_width} * screen_height, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    // giflib reports an error for an image without a graphics control block, so this also requires
    // each frame to carry its own delay.
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    const GifImageDesc& d = image.ImageDesc;
    EXPECT_TRUE(d.Left >= 0 && d.Top >= 0 && d.Left + d.Width <= screen_width && d.Top + d.Height <= screen_height);
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        // The raster is packed at the frame's own width and the picture at the screen's: raster
        // index 0 of a frame at left 100, top 50 lands at 50 * 640 + 100 = 32100.
        const int c = image.RasterBits[y * d.Width + x];
        if (c != control.TransparentColor)
          picture[(d.Top + y) * screen_width + d.Left + x] = static_cast<std::uint8_t>(c);
      }
    }
    frames.push_back({d.Left, d.Top, d.Width, d.Height, control.DelayTime, picture});
  }
  DGifCloseFile(gif, &error);
  return frames;
}

Pixels pixels_of(const Framebuffer& screen) {
  // Reads the whole picture from the pointer to row 0, which relies on the rows lying one after
  // another with no padding between them.
  return {screen.row(0), screen.row(0) + std::ptrdiff_t{screen_width} * screen_height};
}

// The screen of display `name` after `polls` polls.
Pixels screen_after(const std::string& name, long long polls) {
  ReplayOptions options;
  options.run = name;
  options.max_polls = polls - 1;  // the run ends at the poll that passes the limit
  return pixels_of(run_replay(options, nullptr).console->framebuffer());
}

std::string temp_path(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("novalik-gif-" + std::to_string(::getpid()) + "-" + name)).string();
}

// The refreshes whose pictures the writer keeps: one starting under 2 hundredths before the
// next gives way to it, and the next starts at its time.
std::vector<long long> kept_refreshes(long long refreshes) {
  std::vector<long long> kept;
  long long start_cs = -100;
  for (long long r = 0; r < refreshes; ++r) {
    // Refreshes 0 to 5 start at 0, 2, 3, 5, 7 and 8 hundredths. Refresh 2 comes 1 after refresh 1
    // and takes its place, as 5 does with 4, so the list begins 0, 2, 3, 5.
    const long long cs = std::llround(static_cast<double>(r) * 100 / 60);
    if (!kept.empty() && cs - start_cs < GifWriter::least_delay_cs) {
      // start_cs stays as it was, since the replacing refresh takes over the start time of the one
      // it drops; moving it could change which later refreshes are kept.
      kept.back() = r;
    } else {
      kept.push_back(r);
      start_cs = cs;
    }
  }
  return kept;
}

TEST(GifFilm, EachFrameIsTheScreenOfItsRefreshAtTheDisplaysStepRate) {
  // Rotatie takes a step a refresh; Bolletjes 500/60 steps, so 8 or 9.
  for (const auto& [name, steps_per_refresh] : {std::pair{"rotatie", 1.0}, std::pair{"bolletjes", 500.0 / 60}}) {
    SCOPED_TRACE(name);
    const std::string path = temp_path(std::string(name) + ".gif");
    ReplayOptions options;
    options.run = name;
    options.gif_path = path;
    options.gif_frames = 40;
    ReplayResult result = run_replay(options, nullptr);
    EXPECT_EQ(result.end, "frames");
    ASSERT_TRUE(result.recorder->finish(result.console->framebuffer()));
    const std::vector<Frame> frames = read_gif(path);
    std::filesystem::remove(path);
    const std::vector<long long> kept = kept_refreshes(40);
    ASSERT_EQ(frames.size(), kept.size());
    int total_cs = 0;
    for (std::size_t j = 0; j < frames.size(); ++j) {
      SCOPED_TRACE(j);
      EXPECT_GE(frames[j].delay_cs, GifWriter::least_delay_cs);
      // The time of a dropped refresh must still be in some delay: 40 refreshes last 66.67
      // hundredths, so the sum has to reach 67 although fewer frames are stored.
      total_cs += frames[j].delay_cs;
      // Refresh r shows the state after (r + 1) * steps_per_refresh steps, rounded up: for
      // Bolletjes 8.33, 16.67 and 25 give polls 9, 17 and 25. Taking off 1e-9 keeps a product that
      // lands just above a whole number from being rounded up to the next one.
      const auto polls = static_cast<long long>(std::ceil(static_cast<double>(kept[j] + 1) * steps_per_refresh - 1e-9));
      // Each comparison replays the display from its start with no GIF asked for, so the expected
      // picture does not come from the file under test.
      ASSERT_EQ(frames[j].composed, screen_after(name, polls)) << "refresh " << kept[j] << ", poll " << polls;
    }
    // The film lasts as long as the refreshes it holds.
    EXPECT_EQ(total_cs, std::lround(40 * 100.0 / 60));
    // Past the first, a frame holds only what changed: never the whole screen here.
    EXPECT_EQ(frames[0].width * frames[0].height, screen_width * screen_height);
    for (std::size_t j = 1; j < frames.size(); ++j)
      EXPECT_LT(frames[j].width * frames[j].height, screen_width * screen_height);
  }
}

TEST(GifWriter, AFrameHoldsTheChangedRectangleOnly) {
  const std::string path = temp_path("rect.gif");
  GifWriter writer(path);
  Framebuffer screen;
  screen.fill(1);
  writer.add_frame(screen, 0);
  screen.put(100, 200, 14);
  screen.put(300, 50, 2);
  writer.add_frame(screen, 0.1);
  writer.add_frame(screen, 0.2);  // unchanged
  ASSERT_TRUE(writer.finish(0.5));
  const std::vector<Frame> frames = read_gif(path);
  std::filesystem::remove(path);
  ASSERT_EQ(frames.size(), 3u);
  // Both end pixels count: columns 100 to 300 are 201 wide and rows 50 to 200 are 151 high.
  EXPECT_EQ((std::array{frames[1].left, frames[1].top, frames[1].width, frames[1].height}),
            (std::array{100, 50, 201, 151}));
  // An unchanged screen still gets a frame, cut down to one pixel, so that its time in the film is
  // not lost.
  EXPECT_EQ(frames[2].width * frames[2].height, 1);
  EXPECT_EQ(frames[2].composed, pixels_of(screen));
  // Each delay runs to the next frame's time, and the last to the time given to finish: 0.5 - 0.2
  // s is 30 hundredths.
  EXPECT_EQ((std::array{frames[0].delay_cs, frames[1].delay_cs, frames[2].delay_cs}), (std::array{10, 10, 30}));
}

TEST(GifWriter, LeavesNothingWhereTheFileCannotBeWritten) {
  const std::string dir = temp_path("missing-dir");
  GifWriter writer(dir + "/film.gif");
  writer.add_frame(Framebuffer{}, 0);
  EXPECT_FALSE(writer.finish(1));
  EXPECT_FALSE(std::filesystem::exists(dir));
  // Nothing drawn: no file either.
  const std::string empty = temp_path("empty.gif");
  EXPECT_FALSE(GifWriter(empty).finish(1));
  EXPECT_FALSE(std::filesystem::exists(empty));
  EXPECT_FALSE(std::filesystem::exists(empty + ".part"));
}

TEST(GifWriter, ReplacesALinkItselfAndRefusesWhatIsNotAFile) {
  const std::string real = temp_path("real.gif");
  const std::string link = temp_path("link.gif");
  const std::string fifo = temp_path("fifo");
  std::ofstream(real) << "someone's film";
  std::filesystem::create_symlink(real, link);
  // Nothing reads this FIFO, so a plain open for writing would block the test instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {link, fifo}) {
    GifWriter writer(path);
    writer.add_frame(Framebuffer{}, 0);
    std::string problem;
    EXPECT_EQ(writer.finish(1, &problem), path == link) << path << ": " << problem;
  }
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_regular_file(link));
  std::ifstream in(real);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's film");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  for (const std::string& path : {real, link, fifo}) std::filesystem::remove(path);
}

TEST(GifWriter, AReplacedFilmKeepsItsPermissionsButNoSetIdBit) {
  const std::string path = temp_path("setid.gif");
  std::ofstream(path) << "old film";
  // 06750 is the set-user-ID and set-group-ID bits on top of 0750; only the 0750 may survive the
  // replace.
  ASSERT_EQ(chmod(path.c_str(), 06750), 0);
  GifWriter writer(path);
  writer.add_frame(Framebuffer{}, 0);
  ASSERT_TRUE(writer.finish(1));
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0750u);
  std::filesystem::remove(path);
}

TEST(GifOptions, FramesNeedsAWholeCountAndAGif) {
  struct Row {
    std::vector<std::string> args;
    std::string fragment;  // "" when accepted
  };
  const Row rows[] = {
      {{"--run", "rotatie", "--gif", "a.gif", "--frames", "90"}, ""},
      {{"--run", "rotatie", "--gif", "a.gif"}, ""},
      {{"--run", "rotatie", "--gif", "a.gif", "--frames", "0"}, "--frames needs a whole number of at least 1"},
      {{"--run", "rotatie", "--gif", "a.gif", "--frames", "2.5"}, "--frames needs a whole number"},
      {{"--run", "rotatie", "--gif", "a.gif", "--frames"}, "--frames needs a value"},
      {{"--run", "rotatie", "--frames", "9"}, "--frames applies only with --gif"},
      {{"--run", "rotatie", "--gif", ""}, "--gif needs a file name"},
  };
  for (const Row& row : rows) {
    std::string joined;
    for (const std::string& a : row.args) joined += a + " ";
    try {
      const ReplayOptions options = parse_replay_options(row.args);
      EXPECT_EQ(row.fragment, "") << joined;
    } catch (const OptionError& e) {
      // find("") returns 0, so a row that should be accepted but threw would pass the search
      // below; this check catches it.
      EXPECT_NE(row.fragment, "") << joined << e.message;
      EXPECT_NE(e.message.find(row.fragment), std::string::npos) << joined << e.message;
    }
  }
}

}  // namespace
}  // namespace novalik
