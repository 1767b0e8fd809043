// The languages the program's texts are shown in: its own Dutch, and each catalogue built in.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace novalik {

// Dutch is the program's own; each compiled-in catalogue adds one language after it.
enum class Lang : unsigned char { nl = 0 };

// Marks a Dutch text for the catalogue; the text itself is what a translation is looked up by.
constexpr std::string_view N_(std::string_view dutch) { return dutch; }
// The same for a Dutch text that other languages put in more than one way: the context names
// the one meant here. The text carries it before a \004, as gettext keys such a translation.
#define C_(context, dutch) context "\004" dutch

// `dutch` in `lang`; the Dutch text itself where the catalogue has no translation (without its
// context, if it has one).
std::string_view tr(Lang lang, std::string_view dutch);

// `pattern` with each {1}, {2}, ... put in from `values`, so a translation may order them its own way.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values);
std::string filled(std::string_view pattern, const std::vector<std::string>& values);

// The language with code `code` ("nl", "en"), or nothing when the program does not speak it.
std::optional<Lang> lang_named(std::string_view code);
std::string_view lang_code(Lang lang);
// Every code `lang_named` takes, separated by ", ".
std::string lang_codes();

// English, the language for everyone the others do not serve; Dutch in a build without it.
Lang english();

// The language for a user who lists `languages` in order of preference, in gettext's form
// ("de_AT.UTF-8:en"): the first the program speaks; C, POSIX or an empty list give `own`, the
// texts' own language (the screen's is Dutch), and a list naming none of its languages English.
Lang lang_for(std::string_view languages, Lang own = Lang::nl);

// The user's languages as gettext reads them: LANGUAGE, else LC_ALL, LC_MESSAGES, LANG, the
// first that is set and not empty. `variable` gives a variable's value, or nullptr.
Lang lang_from_environment(const char* (*variable)(const char* name), Lang own = Lang::nl);

// The language of what the program writes on the terminal (--help, its error lines): the same
// choice, except that C, POSIX or nothing set gives English, what scripts and a plain terminal
// expect of a command line.
inline Lang terminal_lang_from_environment(const char* (*variable)(const char* name)) {
  return lang_from_environment(variable, english());
}

}  // namespace novalik
