// PNG output of the screen: 4-bit indexed, in the PC palette, written whole or not at all.
#include "platform/png_writer.hpp"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace novalik {

namespace {

// libpng reports errors by longjmp; a silent handler keeps failures to our one result.
void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_ignore(png_structp, png_const_charp) {}

// Holds only trivially destructible locals, since libpng's errors longjmp out of it.
bool write_image(std::FILE* file, const Framebuffer& screen) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_ignore);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, screen_width, screen_height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i].red = static_cast<png_byte>(palette_rgb[i] >> 16);
    colours[i].green = static_cast<png_byte>(palette_rgb[i] >> 8);
    colours[i].blue = static_cast<png_byte>(palette_rgb[i]);
  }
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  std::array<png_byte, screen_width / 2> packed{};
  for (int y = 0; y < screen_height; ++y) {
    const std::uint8_t* row = screen.row(y);
    for (int x = 0; x < screen_width; x += 2)
      packed[static_cast<std::size_t>(x / 2)] = static_cast<png_byte>(((row[x] & 15) << 4) | (row[x + 1] & 15));
    png_write_row(png, packed.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Follows symbolic links to the file they name, which may not exist yet; "" after too many.
std::string resolve_links(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return "";
    target.resize(static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return "";
}

bool fail(std::string* problem, const std::string& why) {
  if (problem != nullptr) *problem = why;
  return false;
}

bool write_stream(std::FILE* file, const Framebuffer& screen) {
  const bool ok = write_image(file, screen);
  return std::fflush(file) == 0 && ok;
}

}  // namespace

bool write_png(const Framebuffer& screen, const std::string& path, std::string* problem) {
  if (path == "-") {
    if (!write_stream(stdout, screen)) return fail(problem, std::strerror(errno));
    return true;
  }
  const std::string target = resolve_links(path);
  if (target.empty()) return fail(problem, "too many symbolic links");
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return fail(problem, std::strerror(errno));
  if (exists && !S_ISREG(old.st_mode)) return fail(problem, "not a regular file");

  // Written beside the target under a short name and renamed over it, so a failure never
  // leaves half a file and a name of any allowed length has room.
  const auto slash = target.rfind('/');
  std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".novalik-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail(problem, std::strerror(errno));
  mode_t mode = old.st_mode & 07777;
  if (!exists) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  std::FILE* file = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    std::remove(temp.c_str());
    return fail(problem, std::strerror(error));
  }
  bool ok = write_stream(file, screen);
  int error = errno;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return true;
  if (ok) error = errno;
  std::remove(temp.c_str());
  return fail(problem, std::strerror(error));
}

}  // namespace novalik
