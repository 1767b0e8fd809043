// Fuzzes the number options of both executables: the shared reader against a second
// reading (a state machine and strtod / strtof), and every number option with the text as
// its value, whose accepted values must lie in the option's range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/reference_number.hpp"
#include "options/desktop_options.hpp"
#include "options/option_values.hpp"
#include "tools/replay_runner.hpp"

namespace {

// Needs a text without a NUL: strtod and strtof stop at one, while the std::string checks would
// read on.
void check_reader(const std::string& text) {
  // The form is checked apart because strtod also takes leading spaces, a plus sign, hexadecimal,
  // "inf" and "nan", and stops quietly at trailing rubbish.
  const bool form = fuzz::plain_form(text);
  const auto d = novalik::parse_decimal(text);
  const double want_d = std::strtod(text.c_str(), nullptr);
  // A well-formed number can still overflow: "1e999" reads as infinity and must be refused.
  if (d.has_value() != (form && std::isfinite(want_d))) std::abort();
  // Compared as bytes, so -0 and 0 count as different.
  if (d && std::memcmp(&*d, &want_d, sizeof want_d) != 0) std::abort();
  const auto f = novalik::parse_decimal_single(text);
  // Read straight from the text, as narrowing want_d would round twice. The limit differs too:
  // "1e39" is a finite double but overflows a single.
  const float want_f = std::strtof(text.c_str(), nullptr);
  if (f.has_value() != (form && std::isfinite(want_f))) std::abort();
  if (f && std::memcmp(&*f, &want_f, sizeof want_f) != 0) std::abort();
  const auto n = novalik::parse_digits(text);
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  // Checked one way only: digits that parse_digits refuses are let pass here.
  if (n.has_value() && !digits) std::abort();
  // The value must spell the text without its leading zeros: "007" gives "7", and "000" keeps one
  // zero.
  if (n && std::to_string(*n) != text.substr(std::min(text.find_first_not_of('0'), text.size() - 1))) std::abort();
}

void check_message(const std::string& message) {
  if (message.empty() || message.find('\n') != std::string::npos || message.size() > 400) std::abort();
}

void check_desktop(const std::string& text) {
  // One option gets the text on each pass, yet all the ranges are checked, so the values of the
  // options not given must lie in range as well.
  for (const char* option : {"--scale", "--speed", "--seed", "--cycle", "--window-id"}) {
    try {
      const auto o = novalik::parse_desktop_options({"--screensaver", option, text}, nullptr);
      if (o.scale != 0 && (o.scale < 1 || o.scale > 16)) std::abort();
      // Written as a negated range so that a NaN, which fails both comparisons, aborts too.
      if (!(o.speed > 0 && o.speed <= 100)) std::abort();
      if (!(o.cycle_s > 0 && o.cycle_s <= 3600)) std::abort();
      if (o.seed && !std::isfinite(*o.seed)) std::abort();
    } catch (const novalik::UsageError& e) {
      check_message(e.message);
    }
  }
}

void check_replay(const std::string& text) {
  for (const char* option : {"--clock", "--tick", "--max-polls"}) {
    try {
      const auto o = novalik::parse_replay_options({"--run", "menu", option, text});
      // The clock's upper end is open and the tick's closed: 86400 is refused for the first and
      // allowed for the second.
      if (!(o.clock_start >= 0 && o.clock_start < 86400)) std::abort();
      if (!(o.tick > 0 && o.tick <= 86400)) std::abort();
      if (o.max_polls < 0) std::abort();
    } catch (const novalik::OptionError& e) {
      check_message(e.message);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The copy gives strtod and strtof the terminating NUL that the raw input lacks.
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return 0;  // a command line cannot hold one
  check_reader(text);
  check_desktop(text);
  check_replay(text);
  return 0;
}
