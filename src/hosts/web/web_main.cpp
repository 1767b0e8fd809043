// The browser build's entry: the page's settings, the canvas, and the star-field program on it.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.hpp"
#include "core/lang.hpp"
#include "hosts/web/web_host.hpp"
#include "options/desktop_options.hpp"
#include "shell/program.hpp"

extern "C" void novalik_web_stopped(const char* message, int failed) noexcept;

namespace {

using novalik::Lang;
using novalik::N_;

constexpr std::string_view stopped_line = N_("NOVALIK is gestopt. Laad de pagina opnieuw om het weer te starten.");

using Settings = std::vector<std::pair<std::string, std::string>>;

// The page passes its address's settings as "NAME" "VALUE" pairs, in the order they come.
Settings settings_of(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) settings.emplace_back(argv[i], argv[i + 1]);
  return settings;
}

// The page names the language it chose first, before any ?lang of the address: a line written
// before the settings are read is in that one.
Lang page_lang(const Settings& settings) {
  for (const auto& [name, value] : settings) {
    if (name == "lang") return novalik::lang_named(value).value_or(Lang::nl);
  }
  return Lang::nl;
}

// In the page's language; a service error's own words stay as the program wrote them.
void fail(Lang lang, const std::string& message) {
  novalik_web_stopped(novalik::filled(novalik::tr(lang, N_("NOVALIK is gestopt: {1}")), {message}).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = settings_of(argc, argv);
  novalik::DesktopOptions options;
  try {
    options = novalik::parse_page_options(settings);
  } catch (const novalik::UsageError& e) {
    fail(page_lang(settings), e.message);
    return 2;
  }
  const Lang lang = options.lang.value_or(page_lang(settings));
  novalik::WebOptions web;
  web.speed = options.speed;
  // The host and console live for the whole page: the program sleeps inside them between frames.
  static auto host = std::make_unique<novalik::WebHost>(web);
  static auto con = std::make_unique<novalik::Console>(*host);
  host->watch_text(con->text());
  con->set_lang(lang);
  try {
    novalik::run_program(*con, options.seed, options.starts);
  } catch (const novalik::Terminated&) {
    host->present(con->framebuffer());
    novalik_web_stopped(std::string(novalik::tr(lang, stopped_line)).c_str(), 0);
    return 0;
  } catch (const novalik::ServiceError& e) {
    fail(lang, e.message);
  } catch (const std::exception& e) {
    fail(lang, e.what());
  }
  host->present(con->framebuffer());
  return 1;
}
