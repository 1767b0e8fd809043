// The translations built from the PO files: one sorted table of texts for each language.
#pragma once

#include <span>
#include <string_view>

namespace novalik::catalogue {

struct Entry {
  std::string_view dutch;  // the program's own text, behind its context and a \004 where it has one
  std::string_view text;   // the same in the catalogue's language
};

struct Language {
  std::string_view code;           // "en", as the PO file is named
  std::span<const Entry> entries;  // sorted by `dutch`, no empty translation
};

// In the order of the PO files' names; a language's Lang is its index plus one.
extern const std::span<const Language> languages;

}  // namespace novalik::catalogue
