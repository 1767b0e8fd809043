// The browser build's entry: the page's settings, the canvas, and the star-field program on it.
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/console.hpp"
#include "hosts/web/web_host.hpp"
#include "options/desktop_options.hpp"
#include "shell/program.hpp"

extern "C" void novalik_web_stopped(const char* message, int failed) noexcept;

namespace {

constexpr const char* stopped_line = "NOVALIK is gestopt. Laad de pagina opnieuw om het weer te starten.";

// The page passes its address's settings as "NAME" "VALUE" pairs, in the order they come.
std::vector<std::pair<std::string, std::string>> settings_of(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> settings;
  for (int i = 1; i + 1 < argc; i += 2) settings.emplace_back(argv[i], argv[i + 1]);
  return settings;
}

// The page's lines are Dutch; a service error's own words stay as the program wrote them.
void fail(const std::string& message) { novalik_web_stopped(("NOVALIK is gestopt: " + message).c_str(), 1); }

}  // namespace

int main(int argc, char** argv) {
  novalik::DesktopOptions options;
  try {
    options = novalik::parse_page_options(settings_of(argc, argv));
  } catch (const novalik::UsageError& e) {
    fail(e.message);
    return 2;
  }
  novalik::WebOptions web;
  web.speed = options.speed;
  // The host and console live for the whole page: the program sleeps inside them between frames.
  static auto host = std::make_unique<novalik::WebHost>(web);
  static auto con = std::make_unique<novalik::Console>(*host);
  host->watch_text(con->text());
  try {
    novalik::run_program(*con, options.seed);
  } catch (const novalik::Terminated&) {
    host->present(con->framebuffer());
    novalik_web_stopped(stopped_line, 0);
    return 0;
  } catch (const novalik::ServiceError& e) {
    fail(e.message);
  } catch (const std::exception& e) {
    fail(e.what());
  }
  host->present(con->framebuffer());
  return 1;
}
