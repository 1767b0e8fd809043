// The page's settings read as the program reads its options.
#include "hosts/web/page_settings.hpp"

#include "options/option_row.hpp"
#include "options/option_values.hpp"

namespace novalik {

namespace {

// Refuses the setting after `read` with `message` ({1} its name, {2} its value quoted), once
// the settings before it have been read: a refusal among those comes first.
[[noreturn]] void refuse_after(const PageSettings& read, std::string_view message, const std::string& name,
                               const std::string& value) {
  const Lang lang = parse_page_options(read).lang.value_or(Lang::nl);
  throw UsageError{filled(tr(lang, message), {name, in_quotes(value)}), lang};
}

}  // namespace

DesktopOptions read_page_settings(const PageSettings& settings) {
  PageSettings read;
  for (const auto& [name, value] : settings) {
    const std::string option = "--" + name;
    const options::OptionRow* row = options::find_row(options::option_table, option, options::page, false);
    if (row == nullptr && options::find_row(options::option_table, option, options::desktop, false) != nullptr) {
      refuse_after(read, N_("?{1} is een instelling van NOVALIK op het bureaublad, niet van de pagina"), name, value);
    }
    if (row != nullptr && row->argument.empty()) {
      if (!value.empty() && value != "1") refuse_after(read, N_("?{1} neemt geen waarde of 1, niet {2}"), name, value);
      read.emplace_back(name, "");
      continue;
    }
    read.emplace_back(name, value);
  }
  return parse_page_options(read);
}

Lang refusal_lang(const PageSettings& settings) {
  PageSettings before;
  for (const auto& setting : settings) {
    PageSettings with = before;
    with.push_back(setting);
    try {
      read_page_settings(with);
    } catch (const UsageError&) {
      return before.empty() ? Lang::nl : read_page_settings(before).lang.value_or(Lang::nl);
    }
    before = std::move(with);
  }
  return read_page_settings(before).lang.value_or(Lang::nl);
}

}  // namespace novalik
