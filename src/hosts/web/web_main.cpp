// The browser build's entry: the page's settings, the canvas, and the star-field program on it.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.hpp"
#include "core/lang.hpp"
#include "hosts/web/page_settings.hpp"
#include "hosts/web/web_host.hpp"
#include "options/desktop_options.hpp"
#include "shell/program.hpp"

extern "C" void novalik_web_stopped(const char* message, int failed) noexcept;

namespace {

using novalik::Lang;
using novalik::N_;

constexpr std::string_view stopped_line = N_("NOVALIK is gestopt. Laad de pagina opnieuw om het weer te starten.");

// The page passes its address's settings as "NAME" "VALUE" pairs, in the order they come.
novalik::PageSettings settings_of(int argc, char** argv) {
  novalik::PageSettings settings;
  for (int i = 1; i + 1 < argc; i += 2) settings.emplace_back(argv[i], argv[i + 1]);
  return settings;
}

// In the page's language; a service error's own words stay as the program wrote them.
void fail(Lang lang, const std::string& message) {
  novalik_web_stopped(novalik::filled(novalik::tr(lang, N_("NOVALIK is gestopt: {1}")), {message}).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  const novalik::PageSettings settings = settings_of(argc, argv);
  novalik::DesktopOptions options;
  try {
    options = novalik::read_page_settings(settings);
  } catch (const novalik::UsageError& e) {
    // The whole line in the language of the refusal itself.
    fail(novalik::refusal_lang(settings), e.message);
    return 2;
  }
  const Lang lang = options.lang.value_or(Lang::nl);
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
