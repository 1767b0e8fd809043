// Fuzzes the --random file's reading against a second one: lines split by hand, the form checked
// by a state machine, the value read by strtof, which rounds to the nearest single.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/reference_number.hpp"
#include "tools/replay_runner.hpp"

namespace {

struct Reading {
  std::vector<float> values;
  long bad_line = 0;  // 0: all lines good
};

Reading reference(const std::string& text) {
  Reading reading;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    const long number = static_cast<long>(i) + 1;
    if (line.size() > 256) return {reading.values, number};
    const auto first = line.find_first_not_of(' ');
    const auto last = line.find_last_not_of(" \r");
    line = first == std::string::npos || last == std::string::npos || last < first
               ? ""
               : line.substr(first, last - first + 1);
    if (!fuzz::plain_form(line)) return {reading.values, number};
    const float value = std::strtof(line.c_str(), nullptr);
    if (!(value >= 0.0f && value < 1.0f)) return {reading.values, number};
    reading.values.push_back(value);
  }
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Reading want = reference(text);
  // The file is unnamed and read again through its descriptor, as the tool opens a path.
  std::FILE* file = std::tmpfile();
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    std::abort();
  }
  try {
    novalik::RandomFile opened("/proc/self/fd/" + std::to_string(fileno(file)));
    std::vector<float> got;
    while (const auto v = opened.next()) got.push_back(*v);
    if (want.bad_line != 0 || got.size() != want.values.size()) std::abort();
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (std::memcmp(&got[i], &want.values[i], sizeof(float)) != 0) std::abort();
    }
  } catch (const novalik::OptionError& e) {
    if (want.bad_line == 0) std::abort();
    if (e.message.find(" line " + std::to_string(want.bad_line) + " ") == std::string::npos) std::abort();
  }
  std::fclose(file);
  return 0;
}
