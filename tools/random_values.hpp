// The --random values: one decimal number in [0, 1) a line, read as the nearest single.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace novalik {

// A --random file, checked whole when opened (a bad line or a failed read throws OptionError
// then, before any run), then read one value at a time as the run draws them, so that a file
// of any size takes a few kilobytes. Input that cannot be read twice (a pipe) is kept in an
// unnamed temporary file, not in memory, while it is checked.
class RandomFile {
 public:
  explicit RandomFile(const std::string& path);
  ~RandomFile();
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;

  // The next value; nothing once the file is used up. Throws OptionError when the file
  // changed since it was checked and a line is bad now.
  std::optional<float> next();

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  long line_number_ = 0;
};

}  // namespace novalik
