// The browser build's entry: the page's settings, the canvas, and the star-field program on it.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/console.hpp"
#include "hosts/web/web_host.hpp"
#include "options/option_values.hpp"
#include "shell/program.hpp"

extern "C" void novalik_web_stopped(const char* message, int failed) noexcept;

namespace {

constexpr const char* stopped_line = "NOVALIK is gestopt. Laad de pagina opnieuw om het weer te starten.";

struct Settings {
  novalik::WebOptions web;
  std::optional<double> seed;
};

// The page passes its address's settings as "NAME" "VALUE" pairs: ?seed=N and ?speed=F.
std::optional<std::string> read_settings(int argc, char** argv, Settings& settings) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "seed") {
      const auto v = novalik::parse_decimal(value);
      if (!v) return "?seed moet een getal zijn, niet " + novalik::in_quotes(value);
      settings.seed = *v;
    } else if (name == "speed") {
      const auto v = novalik::parse_speed(value);
      if (!v) {
        return "?speed moet een getal boven 0 en tot en met " + std::to_string(static_cast<int>(novalik::max_speed)) +
               " zijn, niet " + novalik::in_quotes(value);
      }
      settings.web.speed = *v;
    }
  }
  return std::nullopt;
}

// The page's lines are Dutch; a service error's own words stay as the program wrote them.
void fail(const std::string& message) { novalik_web_stopped(("NOVALIK is gestopt: " + message).c_str(), 1); }

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (const auto problem = read_settings(argc, argv, settings)) {
    fail(*problem);
    return 2;
  }
  // The host and console live for the whole page: the program sleeps inside them between frames.
  static auto host = std::make_unique<novalik::WebHost>(settings.web);
  static auto con = std::make_unique<novalik::Console>(*host);
  host->watch_text(con->text());
  try {
    novalik::run_program(*con, settings.seed);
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
