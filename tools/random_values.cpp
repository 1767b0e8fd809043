// The --random values: checked and read a line at a time, never a whole file in memory.
#include "tools/random_values.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "options/option_values.hpp"
#include "tools/replay_runner.hpp"

namespace novalik {

namespace {

// Longer than any number line needs; a longer line is refused before more of it is read.
constexpr std::size_t max_random_line = 256;

[[noreturn]] void bad(const std::string& message) { throw OptionError{message}; }

std::string file_named(const std::string& name) { return "--random file " + in_quotes(name); }

// Reads one line of at most `max_random_line` characters into `line`, taking characters from
// `next` (EOF at the end); false at the end of the input.
template <typename Next>
bool read_line(Next& next, std::string& line, bool& too_long) {
  line.clear();
  too_long = false;
  for (;;) {
    const int c = next();
    if (c == EOF) return !line.empty();
    if (c == '\n') return true;
    if (line.size() == max_random_line) {
      too_long = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

// The value of line `line_number`, or the error line that refuses it.
float line_value(std::string& line, bool too_long, const std::string& name, long line_number) {
  const auto where = [&] { return file_named(name) + " line " + std::to_string(line_number); };
  if (too_long) bad(where() + " is longer than " + std::to_string(max_random_line) + " characters");
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  const auto start = std::min(line.find_first_not_of(' '), line.size());
  const auto value = parse_decimal_single(std::string_view(line).substr(start));
  if (!value || !(*value >= 0.0f) || !(*value < 1.0f)) bad(where() + " is not a number in [0, 1)");
  return *value;
}

// Characters of a C stream; a failed read (a directory, a device) is an error line, not an end.
struct FileChars {
  std::FILE* file;
  const std::string& name;
  std::FILE* copy = nullptr;  // where each character read also goes, when not null
  int operator()() {
    const int c = getc_unlocked(file);
    if (c == EOF && std::ferror(file)) bad(file_named(name) + " cannot be read: " + std::strerror(errno));
    if (c != EOF && copy != nullptr && putc_unlocked(c, copy) == EOF) {
      bad(file_named(name) + " cannot be kept for reading: " + std::strerror(errno));
    }
    return c;
  }
};

}  // namespace

RandomFile::RandomFile(const std::string& path) : name_(path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) bad(file_named(path) + " cannot be read: " + std::strerror(errno));
  try {
    struct stat info {};
    const bool again = fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode);
    std::FILE* spool = again ? nullptr : std::tmpfile();
    if (!again && spool == nullptr) bad(file_named(path) + " cannot be kept for reading: " + std::strerror(errno));
    FileChars chars{file_, name_, spool};
    std::string line;
    bool too_long = false;
    long line_number = 0;
    try {
      while (read_line(chars, line, too_long)) line_value(line, too_long, name_, ++line_number);
    } catch (...) {
      if (spool != nullptr) std::fclose(spool);
      throw;
    }
    if (spool != nullptr) {
      std::fclose(file_);
      file_ = spool;
      if (std::fflush(file_) != 0) bad(file_named(path) + " cannot be kept for reading: " + std::strerror(errno));
    }
    std::rewind(file_);
  } catch (...) {
    std::fclose(file_);
    throw;
  }
}

RandomFile::~RandomFile() { std::fclose(file_); }

std::optional<float> RandomFile::next() {
  FileChars chars{file_, name_};
  std::string line;
  bool too_long = false;
  if (!read_line(chars, line, too_long)) return std::nullopt;
  return line_value(line, too_long, name_, ++line_number_);
}

}  // namespace novalik
