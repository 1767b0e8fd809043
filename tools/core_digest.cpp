// Runs the whole program on the scripted host, through the help pages, every display with
// its keys, and the exit, and prints a digest of the trace and of the final screen. The
// desktop and browser builds compile the same code with different compilers and C++
// libraries; their digests must be equal.
//   novalik-core-digest [--trace]   (--trace: the trace itself, to compare by eye)
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <streambuf>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/keys.hpp"
#include "displays/display_table.hpp"
#include "hosts/replay/replay_host.hpp"
#include "shell/program.hpp"

namespace {

constexpr std::uint64_t fnv_offset = 1469598103934665603ull;
std::uint64_t fnv_add(std::uint64_t hash, unsigned char byte) { return (hash ^ byte) * 1099511628211ull; }

// FNV-1a over every character written, and a count of lines.
class DigestBuffer : public std::streambuf {
 public:
  std::uint64_t hash = fnv_offset;
  std::uint64_t lines = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) add(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) add(s[i]);
    return n;
  }

 private:
  void add(char c) {
    hash = fnv_add(hash, static_cast<unsigned char>(c));
    if (c == '\n') ++lines;
  }
};

// Two keys through the help pages; then each display from the menu, with every key it
// takes, a while apart; then END and its confirmation.
std::vector<novalik::ScriptedKey> script() {
  using namespace novalik;
  std::vector<ScriptedKey> keys;
  long long n = 10;
  auto at = [&](long long gap, std::string_view key) {
    n += gap;
    keys.push_back({n, std::string(key)});
  };
  at(0, key_space);
  at(10, key_space);
  const std::string_view arrows[] = {key_up, key_right, key_up, key_left, key_down};
  // The menu comes back with the display just left highlighted: one down reaches the next.
  bool first = true;
  for (const Display& display : display_table) {
    if (!first) at(5, key_down);
    first = false;
    at(5, key_enter);
    for (const std::string_view key : arrows) at(400, key);
    if (uses_key(display, key_full_stop)) {
      at(400, key_full_stop);
      at(400, key_space);
      at(400, key_up);
    }
    at(400, key_escape);
  }
  // Down past the help entry to END, then Enter and a key that confirms.
  const int end_entry = static_cast<int>(initial_program_values().menu_labels.size()) - 1;
  for (int entry = static_cast<int>(std::size(display_table)) - 1; entry < end_entry; ++entry) at(10, key_down);
  at(10, key_enter);
  at(10, key_escape);
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  const bool show_trace = argc > 1 && std::string(argv[1]) == "--trace";
  DigestBuffer digest;
  std::ostream digest_out(&digest);
  novalik::ReplayHost host(script(), 36000, 0.01, 1000000);
  novalik::Console con(host);
  con.set_trace(show_trace ? &std::cout : &digest_out);
  std::string end = "returned";
  try {
    novalik::run_program(con, 7.0);
  } catch (const novalik::Terminated&) {
    end = "terminate";
  } catch (const novalik::RunEnded& e) {
    end = e.reason;
  }
  if (show_trace) return 0;

  std::uint64_t screen = fnv_offset;
  for (int y = 0; y < novalik::screen_height; ++y) {
    const std::uint8_t* row = con.framebuffer().row(y);
    for (int x = 0; x < novalik::screen_width; ++x) screen = fnv_add(screen, row[x]);
  }
  std::printf("end %s after %lld polls; trace %llu lines, digest %016llx; screen %016llx\n", end.c_str(), host.polls(),
              static_cast<unsigned long long>(digest.lines), static_cast<unsigned long long>(digest.hash),
              static_cast<unsigned long long>(screen));
  return end == "terminate" ? 0 : 1;
}
