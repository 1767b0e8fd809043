// The lines the hosts write on the terminal, in the language the command line chose: why no
// window opens, why one opens smaller than asked, and what a sound thread or a lost display says.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/lang.hpp"
#include "core/printable.hpp"

namespace novalik {

// The command line's choice, once it is read; English before. Set once, before any thread starts.
inline std::optional<Lang> chosen_terminal_lang;
inline Lang terminal_lang() { return chosen_terminal_lang.value_or(english()); }

// One line on stderr, "novalik: " first; what it quotes from outside is made printable.
inline void say(const std::string& line) { std::fprintf(stderr, "novalik: %s\n", printable(line).c_str()); }

// Thrown when no window can be opened; what() says why, in English.
struct WindowError : std::runtime_error {
  // A reason from outside (a library's), the same in every language.
  explicit WindowError(const std::string& reason) : std::runtime_error(reason), outside_(reason) {}
  // The program's own reason: `dutch`, marked for the catalogue, with its {1}, {2}... from `values`.
  WindowError(std::string_view dutch, std::initializer_list<std::string_view> values)
      : std::runtime_error(filled(tr(english(), dutch), values)),
        dutch_(dutch),
        values_(values.begin(), values.end()) {}

  // The reason in `lang`.
  std::string in(Lang lang) const { return dutch_.empty() ? outside_ : filled(tr(lang, dutch_), values_); }

 private:
  std::string outside_;
  std::string_view dutch_;
  std::vector<std::string> values_;
};

// The line on stderr when the window cannot take the scale `asked`: the desktop is `width` by
// `height`, so `used` it is.
inline void say_scale_cut(Lang says, int asked, int width, int height, int used) {
  // TRANSLATORS: On the terminal, as the window opens: {1} is the scale asked for, {2} by {3} the
  // desktop's size in pixels, {4} the scale used instead.
  const std::string_view cut = N_("--scale {1} past niet op het bureaublad ({2}x{3}): {4} wordt gebruikt");
  say(filled(tr(says, cut),
             {std::to_string(asked), std::to_string(width), std::to_string(height), std::to_string(used)}));
}

}  // namespace novalik
