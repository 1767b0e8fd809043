// Trace formatting for service calls.
#include "core/trace.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

// Only its shortest-digits search is used, compiled here from the header alone.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include "core/text.hpp"

namespace novalik {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

// Where `code` stands in a quoted text: itself, escaped, or \uXXXX; returns the end.
char* write_escape(char* out, unsigned code) {
  for (const char d : {'\\', 'u', hex_digits[(code >> 12) & 15], hex_digits[(code >> 8) & 15],
                       hex_digits[(code >> 4) & 15], hex_digits[code & 15]})
    *out++ = d;
  return out;
}

char* write_quoted_char(char* out, char32_t code) {
  if (code == '"' || code == '\\') {
    *out++ = '\\';
    *out++ = static_cast<char>(code);
  } else if (code >= 32 && code <= 126) {
    *out++ = static_cast<char>(code);
  } else if (code >= 0x10000) {
    // Past the 16 bits of \u: a surrogate pair, as JSON writes it.
    out = write_escape(out, 0xD800 + ((code - 0x10000) >> 10));
    out = write_escape(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    out = write_escape(out, code);
  }
  return out;
}

// The longest a character stands in a quoted text: a surrogate pair.
constexpr std::size_t quoted_char_size = 12;

}  // namespace

std::string quote_text(std::string_view text) {
  std::string out = "\"";
  // A text is read as the screen reads it: UTF-8 characters by their code points, any other
  // byte as its Latin-1 letter (a key's text is one byte or NUL and one).
  for_each_char(text, [&](char32_t code) {
    char escaped[quoted_char_size];
    out.append(escaped, write_quoted_char(escaped, code));
  });
  out += '"';
  return out;
}

namespace {

// Writes `text` at `out`; returns the end.
char* put(char* out, std::string_view text) {
  for (const char c : text) *out++ = c;
  return out;
}

// The exact decimal digits of a whole number at `out`; returns the end. Beyond 2^53 a double's
// digits past the shortest are not zeros, and to_chars writes the value itself.
template <typename T>
char* put_whole(char* out, T magnitude) {
  if (magnitude < static_cast<T>(std::uint64_t{1} << 63)) {
    return std::to_chars(out, out + 20, static_cast<std::uint64_t>(magnitude)).ptr;
  }
  int power = 0;
  const T mantissa = std::frexp(magnitude, &power);
  const int bits = std::numeric_limits<T>::digits;
  // Least significant digit first while doubling; a finite double has at most 309 digits.
  char digits[320];
  char* end = std::to_chars(digits, digits + 20, static_cast<std::uint64_t>(std::ldexp(mantissa, bits))).ptr;
  std::reverse(digits, end);
  for (int i = bits; i < power; ++i) {
    int carry = 0;
    for (char* c = digits; c < end; ++c) {
      const int twice = (*c - '0') * 2 + carry;
      *c = static_cast<char>('0' + twice % 10);
      carry = twice / 10;
    }
    if (carry != 0) *end++ = static_cast<char>('0' + carry);
  }
  while (end > digits) *out++ = *--end;
  return out;
}

// Fixed or scientific, whichever is shorter (fixed on a tie), with the fewest significant
// digits that read back: the plain form of to_chars. `out` has room for 32 characters.
template <typename T>
char* put_portable_shortest(char* out, T value) {
  if (std::isnan(value)) return put(out, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return put(out, value < 0 ? "-inf" : "inf");
  if (value == 0) return put(out, std::signbit(value) ? "-0" : "0");
  if (value < 0) *out++ = '-';
  const T magnitude = std::abs(value);

  const auto found = fmt::detail::dragonbox::to_decimal(magnitude);
  char digits[24];
  char* digits_end = std::to_chars(digits, digits + sizeof digits, found.significand).ptr;
  // The power of ten of the first digit.
  const int exponent = found.exponent + static_cast<int>(digits_end - digits) - 1;
  while (digits_end - digits > 1 && digits_end[-1] == '0') --digits_end;
  const auto significant = static_cast<int>(digits_end - digits);

  const int power = exponent < 0 ? -exponent : exponent;
  const int scientific_size = significant + (significant > 1 ? 1 : 0) + 2 + (power < 100 ? 2 : 3);
  int fixed_size = 0;
  if (exponent < 0) {
    fixed_size = 1 - exponent + significant;
  } else if (significant <= exponent + 1) {
    fixed_size = exponent + 1;
  } else {
    fixed_size = significant + 1;
  }

  if (fixed_size > scientific_size) {
    *out++ = digits[0];
    if (significant > 1) {
      *out++ = '.';
      out = put(out, std::string_view(digits + 1, static_cast<std::size_t>(significant - 1)));
    }
    out = put(out, exponent < 0 ? "e-" : "e+");
    if (power < 10) *out++ = '0';
    return std::to_chars(out, out + 3, power).ptr;
  }
  if (exponent < 0) {
    out = put(out, "0.");
    for (int i = -1; i > exponent; --i) *out++ = '0';
    return put(out, std::string_view(digits, static_cast<std::size_t>(significant)));
  }
  if (significant <= exponent + 1) return put_whole(out, magnitude);
  const auto point = static_cast<std::size_t>(exponent) + 1;
  out = put(out, std::string_view(digits, point));
  *out++ = '.';
  return put(out, std::string_view(digits + point, static_cast<std::size_t>(significant) - point));
}

template <typename T>
char* put_shortest(char* out, T value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(out, out + 32, value).ptr;
#else
  return put_portable_shortest(out, value);
#endif
}

template <typename T>
std::string portable_text(T value) {
  char text[32];
  return std::string(text, put_portable_shortest(text, value));
}

template <typename T>
std::string shortest_text(T value) {
  char text[32];
  return std::string(text, put_shortest(text, value));
}

}  // namespace

std::string shortest_single_portable(float value) { return portable_text(value); }
std::string shortest_double_portable(double value) { return portable_text(value); }
std::string shortest_single(float value) { return shortest_text(value); }
std::string shortest_double(double value) { return shortest_text(value); }

void TraceLine::make_room(std::size_t size) {
  if (capacity - size_ >= size) return;
  out_.rdbuf()->sputn(line_, static_cast<std::streamsize>(size_));
  size_ = 0;
}

TraceLine& TraceLine::text(std::string_view text) {
  for (const char c : text) {
    make_room(1);
    line_[size_++] = c;
  }
  return *this;
}

TraceLine& TraceLine::number(int value) {
  make_room(12);
  line_[size_++] = ' ';
  size_ = static_cast<std::size_t>(std::to_chars(line_ + size_, line_ + capacity, value).ptr - line_);
  return *this;
}

TraceLine& TraceLine::single(float value) {
  make_room(33);
  line_[size_++] = ' ';
  size_ = static_cast<std::size_t>(put_shortest(line_ + size_, value) - line_);
  return *this;
}

TraceLine& TraceLine::real(double value) {
  make_room(33);
  line_[size_++] = ' ';
  size_ = static_cast<std::size_t>(put_shortest(line_ + size_, value) - line_);
  return *this;
}

TraceLine& TraceLine::quoted(std::string_view text) {
  make_room(2);
  line_[size_++] = ' ';
  line_[size_++] = '"';
  for_each_char(text, [&](char32_t code) {
    make_room(quoted_char_size);
    size_ = static_cast<std::size_t>(write_quoted_char(line_ + size_, code) - line_);
  });
  make_room(1);
  line_[size_++] = '"';
  return *this;
}

void TraceLine::end() {
  make_room(1);
  line_[size_++] = '\n';
  out_.rdbuf()->sputn(line_, static_cast<std::streamsize>(size_));
  size_ = 0;
}

}  // namespace novalik
