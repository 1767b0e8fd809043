// Build-time converter: the icon pictures become the window's icon as X window managers read it,
// one run of 32-bit values per size (width, height, then its pixels as 0xAARRGGBB, row by row).
//   icon2table OUT.cpp ICON.png...
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Appends one picture's run to the values already gathered. Both failure paths return before the
// first push, so a failed picture adds nothing.
bool append_icon(const char* path, std::vector<std::uint32_t>& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) {
    std::cerr << "icon2table: " << path << ": " << image.message << '\n';
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which depends on it. It makes libpng convert whatever the
  // file holds to four bytes a pixel, alpha first.
  image.format = PNG_FORMAT_ARGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
    std::cerr << "icon2table: " << path << ": " << image.message << '\n';
    png_image_free(&image);
    return false;
  }
  out.push_back(image.width);
  out.push_back(image.height);
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    // Shifting the bytes gives the same value on either byte order: ff 10 20 30 becomes
    // 0xff102030.
    out.push_back(static_cast<std::uint32_t>(bytes[i]) << 24 | static_cast<std::uint32_t>(bytes[i + 1]) << 16 |
                  static_cast<std::uint32_t>(bytes[i + 2]) << 8 | bytes[i + 3]);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: icon2table OUT.cpp ICON.png...\n";
    return 2;
  }
  std::vector<std::uint32_t> values;
  for (int i = 2; i < argc; ++i) {
    // The output is not opened until every picture has been read, so a bad picture leaves an
    // existing output file as it was.
    if (!append_icon(argv[i], values)) return 1;
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << "// Made at build time by icon2table from the icon pictures.\n"
         "#include \"hosts/x11/window_icon.hpp\"\n\nnamespace novalik {\n\n"
         "const std::uint32_t window_icon_values[] = {";
  // The longest text is 0x, eight digits, a comma and the terminator, 12 characters.
  char value[16];
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::snprintf(value, sizeof value, "0x%08x,", static_cast<unsigned>(values[i]));
    out << (i % 8 == 0 ? "\n    " : " ") << value;
  }
  out << "\n};\nconst std::size_t window_icon_length = " << values.size() << ";\n\n}  // namespace novalik\n";
  // Closing flushes the last buffered text, so a failed write shows in the check below.
  out.close();
  if (!out) {
    std::cerr << "icon2table: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
