// How service calls are written in a trace: quoted texts and shortest single decimals.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace novalik {

// In double quotes; `"` and `\` escaped, 32..126 as they are, every other character \uXXXX by its
// code point (UTF-8 read as characters, any other byte as its Latin-1 letter).
std::string quote_text(std::string_view text);
// The shortest decimal that reads back as the same single (26.0 is "26").
std::string shortest_single(float value);
// The same for a double.
std::string shortest_double(double value);

// The same texts for a C++ library without floating-point to_chars (the browser build's): the
// fewest significant digits that read back, found in integer arithmetic, written fixed or
// scientific, whichever is shorter (fixed on a tie), as to_chars writes them.
std::string shortest_single_portable(float value);
std::string shortest_double_portable(double value);

// One trace line, built in place and handed to the stream in one piece: no formatting state
// and no allocation, so a traced run costs little beyond the text it writes.
class TraceLine {
 public:
  TraceLine(std::ostream& out, std::string_view name) : out_(out) { text(name); }
  TraceLine& text(std::string_view text);
  TraceLine& number(int value);              // " V"
  TraceLine& single(float value);            // " V", the shortest decimal
  TraceLine& real(double value);             // " V", the same for a double
  TraceLine& quoted(std::string_view text);  // " \"TEXT\"", as quote_text writes it
  void end();                                // the newline, and the line goes out

 private:
  void make_room(std::size_t size);

  // Room for the longest decimal and then some; a longer text goes out in parts.
  static constexpr std::size_t capacity = 192;
  std::ostream& out_;
  char line_[capacity];
  std::size_t size_ = 0;
};

}  // namespace novalik
