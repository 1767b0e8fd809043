// Looking texts up in the compiled-in catalogues, and choosing a language from the user's list.
#include "core/lang.hpp"

#include <algorithm>

#include "core/catalogue.hpp"

namespace novalik {

namespace {

// Looks Dutch texts up in translation catalogues, picks a language from locale lists, and puts
// values into numbered patterns. A Lang is 0 for Dutch and otherwise a catalogue's index plus one;
// language_of and lang_named convert between the two and must agree on that offset. The
// environment lookup hands one variable's value to lang_for, which tries its names through
// lang_named before falling back on the caller's own language or English.
const catalogue::Language* language_of(Lang lang) {
  const auto index = static_cast<std::size_t>(lang);
  if (index == 0 || index > catalogue::languages.size()) return nullptr;
  return &catalogue::languages[index - 1];
}

// "de_AT.UTF-8@euro" -> "de_AT"; the part the catalogues are named by.
std::string_view without_codeset(std::string_view item) {
  // find gives npos, the largest value, for a missing mark, so min takes whichever mark comes
  // first, and with neither the item stays whole.
  return item.substr(0, std::min(item.find('.'), item.find('@')));
}

bool is_plain_locale(std::string_view item) { return item == "C" || item == "POSIX" || without_codeset(item) == "C"; }

}  // namespace

std::string_view tr(Lang lang, std::string_view dutch) {
  const std::size_t context_end = dutch.find('\004');
  const std::string_view own = context_end == std::string_view::npos ? dutch : dutch.substr(context_end + 1);
  const catalogue::Language* language = language_of(lang);
  if (language == nullptr || dutch.empty()) return own;  // "" is the PO header's key, never a text
  const auto& entries = language->entries;
  // The binary search needs the entries sorted by Dutch key. The key still carries its context
  // here, so the same words with and without one are separate entries.
  const auto it = std::lower_bound(entries.begin(), entries.end(), dutch,
                                   [](const catalogue::Entry& e, std::string_view key) { return e.dutch < key; });
  return it != entries.end() && it->dutch == dutch ? it->text : own;
}

std::optional<Lang> lang_named(std::string_view code) {
  if (code == "nl") return Lang::nl;
  for (std::size_t i = 0; i < catalogue::languages.size(); ++i) {
    if (catalogue::languages[i].code == code) return static_cast<Lang>(i + 1);
  }
  return std::nullopt;
}

std::string_view lang_code(Lang lang) {
  const catalogue::Language* language = language_of(lang);
  return language == nullptr ? "nl" : language->code;
}

std::string lang_codes() {
  std::string codes = "nl";
  for (const catalogue::Language& language : catalogue::languages) {
    codes += ", ";
    codes += language.code;
  }
  return codes;
}

Lang english() { return lang_named("en").value_or(Lang::nl); }

Lang lang_for(std::string_view languages, Lang own) {
  bool named_any = false;
  while (!languages.empty()) {
    const auto colon = languages.find(':');
    const std::string_view item = languages.substr(0, colon);
    languages = colon == std::string_view::npos ? std::string_view{} : languages.substr(colon + 1);
    if (item.empty()) continue;
    // This ends the search even when more names follow: "C:de" gives own.
    if (is_plain_locale(item)) return own;
    named_any = true;
    // "pt_BR" is looked for as itself, then as its language "pt".
    const std::string_view full = without_codeset(item);
    if (const auto lang = lang_named(full)) return *lang;
    if (const auto lang = lang_named(full.substr(0, full.find('_')))) return *lang;
  }
  if (!named_any) return own;
  return english();
}

Lang lang_from_environment(const char* (*variable)(const char* name), Lang own) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    // The first non-empty variable decides alone: if it names no known language, the later ones
    // are not tried.
    if (value != nullptr && *value != '\0') return lang_for(value, own);
  }
  return own;
}

namespace {

template <typename Values>
std::string fill(std::string_view pattern, const Values& values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool mark = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}';
    // {1} gives index 0. {0} gives -1, which becomes a huge size_t, and a non-mark gets
    // values.size(); both fail the test below, so the text is copied unchanged.
    const auto at = mark ? static_cast<std::size_t>(pattern[i + 1] - '1') : values.size();
    if (at < values.size()) {
      out += *(values.begin() + static_cast<std::ptrdiff_t>(at));
      // With the loop's own step this passes all three characters of the mark.
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace

std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
  return fill(pattern, values);
}

std::string filled(std::string_view pattern, const std::vector<std::string>& values) { return fill(pattern, values); }

}  // namespace novalik
