// The PNG writer: every pixel in the palette, and where --png writes: over links, not through them,
// never over what is not a regular file, whole or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/framebuffer.hpp"
#include "pictures/png_writer.hpp"

namespace novalik {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing with the expected text also
// fails when the file is gone.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool is_png(const fs::path& path) { return contents(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

// Each test starts with a directory holding only old.png, so entries() begins at 1 and a temporary
// file left there by a write would raise the count.
class PngTarget : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("novalik_png_target_" + std::to_string(getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "old.png") << "old picture";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }

  fs::path dir_;
  std::unique_ptr<Framebuffer> screen_ = std::make_unique<Framebuffer>();
};

TEST_F(PngTarget, ASymbolicLinkIsReplacedAndWhatItNamesLeftAlone) {
  // A link to a file, to a name not there yet, and to a FIFO: each becomes a file of its own.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_symlink("old.png", dir_ / "link.png");
  // This target does not exist, so a write that followed the link would create new.png, which is
  // checked below.
  fs::create_symlink(dir_ / "new.png", dir_ / "ahead.png");
  fs::create_symlink("fifo", dir_ / "to-fifo");
  for (const char* name : {"link.png", "ahead.png", "to-fifo"}) {
    std::string problem;
    ASSERT_TRUE(write_png(*screen_, (dir_ / name).string(), &problem)) << name << ": " << problem;
    EXPECT_FALSE(fs::is_symlink(dir_ / name)) << name;
    EXPECT_TRUE(is_png(dir_ / name)) << name;
  }
  EXPECT_EQ(contents(dir_ / "old.png"), "old picture");
  EXPECT_FALSE(fs::exists(dir_ / "new.png"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  // old.png, the FIFO and the three replaced links.
  EXPECT_EQ(entries(), 5u);
}

TEST_F(PngTarget, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "dir");
  for (const char* name : {"fifo", "dir"}) {
    std::string problem;
    EXPECT_FALSE(write_png(*screen_, (dir_ / name).string(), &problem)) << name;
    EXPECT_EQ(problem, "not a regular file") << name;
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  EXPECT_TRUE(fs::is_empty(dir_ / "dir"));
  EXPECT_EQ(entries(), 3u);
}

TEST_F(PngTarget, AReplacedFileKeepsItsPermissions) {
  fs::permissions(dir_ / "old.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(write_png(*screen_, (dir_ / "old.png").string()));
  EXPECT_TRUE(is_png(dir_ / "old.png"));
  EXPECT_EQ(fs::status(dir_ / "old.png").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PngTarget, AReplacedFileNeverKeepsASetIdOrStickyBit) {
  const fs::path old = dir_ / "old.png";
  for (const mode_t mode : {04755, 02750, 01644, 07777}) {
    ASSERT_EQ(chmod(old.c_str(), mode), 0);
    // chmod can succeed and still leave out the set-group-ID bit when the caller is not in the
    // file's group, so the mode is read back before the write.
    struct stat before {};
    ASSERT_EQ(stat(old.c_str(), &before), 0);
    ASSERT_NE(before.st_mode & 07000, 0u) << std::oct << mode;  // the bits are there to lose
    ASSERT_TRUE(write_png(*screen_, old.string()));
    struct stat after {};
    ASSERT_EQ(stat(old.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, mode & 0777) << std::oct << mode;
  }
}

TEST_F(PngTarget, AHardLinkIsSplitByTheReplace) {
  // Both names now share one file. Replacing gives old.png a new file and leaves other.png the old
  // bytes; rewriting in place would change both.
  fs::create_hard_link(dir_ / "old.png", dir_ / "other.png");
  ASSERT_TRUE(write_png(*screen_, (dir_ / "old.png").string()));
  EXPECT_TRUE(is_png(dir_ / "old.png"));
  EXPECT_EQ(contents(dir_ / "other.png"), "old picture");
}

TEST_F(PngTarget, ANameOfTwoHundredAndFiftyFourCharactersWorks) {
  // 250 + 4 = 254, one below the usual limit of 255 bytes for a name; a temporary name made by
  // adding two or more characters to this one would be too long.
  const fs::path path = dir_ / (std::string(250, 'n') + ".png");
  ASSERT_TRUE(write_png(*screen_, path.string()));
  EXPECT_TRUE(is_png(path));
  EXPECT_EQ(entries(), 2u);
}

TEST_F(PngTarget, AFailedWriteLeavesTheOldFile) {
  // Writes past a few bytes fail as on a full disk.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Only the soft limit drops, since an unprivileged process could not raise a lowered hard limit
  // again.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string problem;
  const bool written = write_png(*screen_, (dir_ / "old.png").string(), &problem);
  // The limit holds for every file the process writes, so it is lifted before the checks, whose
  // messages may themselves go to a file.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(problem.empty());
  EXPECT_EQ(contents(dir_ / "old.png"), "old picture");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(PngTarget, ADashWritesToStandardOutput) {
  // Text still in the buffer would otherwise land in the file ahead of the picture, and is_png
  // looks for the signature at the very start.
  std::fflush(stdout);
  const int saved = dup(1);
  const int file = open((dir_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, 1);
  close(file);
  const bool written = write_png(*screen_, "-");
  // Flushed while descriptor 1 still names the file, as bytes left in the buffer would otherwise
  // go to the real output.
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  EXPECT_TRUE(written);
  EXPECT_TRUE(is_png(dir_ / "stdout"));
  EXPECT_FALSE(fs::exists(dir_ / "-"));
  // Relative to the working directory, where a "-" taken as a file name would land.
  EXPECT_FALSE(fs::exists(fs::path("-")));
}

// Reads a PNG back as RGB; empty when it is not one.
std::vector<std::uint8_t> read_rgb(const std::string& path, unsigned& width, unsigned& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE depends on the format, which must be set first; at 3 bytes a pixel, a 640 by
  // 480 picture needs 921600 bytes.
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return rgb;
}

class PngWriter : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("novalik_png_" + std::to_string(getpid()) + "_" +
                                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path dir_;
};

TEST_F(PngWriter, WritesEveryPixelInThePalette) {
  auto fb = std::make_unique<Framebuffer>();
  // 7 shares no factor with 16, so 16 neighbouring pixels of a row show all 16 colours. The
  // pattern also differs along x and y, (1, 0) being 7 and (0, 1) being 3, so swapped axes would
  // fail.
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) fb->put(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 16));
  const std::string path = (dir_ / "screen.png").string();
  ASSERT_TRUE(write_png(*fb, path));
  unsigned width = 0, height = 0;
  const std::vector<std::uint8_t> rgb = read_rgb(path, width, height);
  ASSERT_EQ(width, 640u);
  ASSERT_EQ(height, 480u);
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * screen_width + x) * 3;
      const std::uint32_t got = (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
      ASSERT_EQ(got, palette_rgb[fb->at(x, y)]) << x << "," << y;
    }
  EXPECT_EQ(entries(), std::vector<std::string>{"screen.png"});
}

TEST_F(PngWriter, ReplacesAnOldFileAndLeavesNothingBehindOnFailure) {
  auto fb = std::make_unique<Framebuffer>();
  const std::string path = (dir_ / "screen.png").string();
  ASSERT_TRUE(write_png(*fb, path));
  fb->put(3, 4, 12);
  ASSERT_TRUE(write_png(*fb, path));
  unsigned width = 0, height = 0;
  const std::vector<std::uint8_t> rgb = read_rgb(path, width, height);
  ASSERT_FALSE(rgb.empty());
  // The red byte of the pixel put before the second write, at (4 * 640 + 3) * 3 = 7689.
  EXPECT_EQ(rgb[std::size_t{4 * 640 + 3} * 3], 0xFF);

  std::filesystem::create_directory(dir_ / "taken");
  EXPECT_FALSE(write_png(*fb, (dir_ / "taken").string()));  // a directory stands there
  EXPECT_FALSE(write_png(*fb, (dir_ / "missing" / "screen.png").string()));
  // Neither failed call created the missing directory or left a file of its own next to the
  // picture.
  EXPECT_EQ(entries(), (std::vector<std::string>{"screen.png", "taken"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "taken"));
}

}  // namespace
}  // namespace novalik
