// The browser build's entry: the page's settings, the canvas, and the star-field program on it.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/console.hpp"
#include "core/lang.hpp"
#include "hosts/web/web_host.hpp"
#include "options/option_values.hpp"
#include "shell/program.hpp"

extern "C" void novalik_web_stopped(const char* message, int failed) noexcept;

namespace {

using novalik::N_;

constexpr std::string_view stopped_line = N_("NOVALIK is gestopt. Laad de pagina opnieuw om het weer te starten.");

struct Settings {
  novalik::WebOptions web;
  std::optional<double> seed;
  novalik::Lang lang = novalik::Lang::nl;
};

// `text` in the page's language with its {1} and {2} put in.
std::string fill(const Settings& settings, std::string_view text, std::string_view one, std::string_view two = {}) {
  const std::string_view pattern = novalik::tr(settings.lang, text);
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool mark = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}';
    if (mark && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      out += pattern[i + 1] == '1' ? one : two;
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The page names the language it chose first, then ?lang as given: a bad one is refused in
// the words of the first, and every later line is in the language that stands.
std::optional<std::string> read_lang(const std::string& value, Settings& settings) {
  const auto lang = novalik::lang_named(value);
  if (!lang)
    return fill(settings, N_("?lang moet een van {1} zijn, niet {2}"), novalik::lang_codes(),
                novalik::in_quotes(value));
  settings.lang = *lang;
  return std::nullopt;
}

// The page passes its address's settings as "NAME" "VALUE" pairs: ?seed=N and ?speed=F, after
// the language.
std::optional<std::string> read_settings(int argc, char** argv, Settings& settings) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "lang") {
      if (auto problem = read_lang(value, settings)) return problem;
    } else if (name == "seed") {
      const auto v = novalik::parse_decimal(value);
      if (!v) return fill(settings, N_("?seed moet een getal zijn, niet {1}"), novalik::in_quotes(value));
      settings.seed = *v;
    } else if (name == "speed") {
      const auto v = novalik::parse_speed(value);
      if (!v) {
        return fill(settings, N_("?speed moet een getal boven 0 en tot en met {1} zijn, niet {2}"),
                    std::to_string(static_cast<int>(novalik::max_speed)), novalik::in_quotes(value));
      }
      settings.web.speed = *v;
    }
  }
  return std::nullopt;
}

// In the page's language; a service error's own words stay as the program wrote them.
void fail(const Settings& settings, const std::string& message) {
  novalik_web_stopped(fill(settings, N_("NOVALIK is gestopt: {1}"), message).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (const auto problem = read_settings(argc, argv, settings)) {
    fail(settings, *problem);
    return 2;
  }
  // The host and console live for the whole page: the program sleeps inside them between frames.
  static auto host = std::make_unique<novalik::WebHost>(settings.web);
  static auto con = std::make_unique<novalik::Console>(*host);
  con->set_lang(settings.lang);
  try {
    novalik::run_program(*con, settings.seed);
  } catch (const novalik::Terminated&) {
    host->present(con->framebuffer());
    novalik_web_stopped(std::string(novalik::tr(settings.lang, stopped_line)).c_str(), 0);
    return 0;
  } catch (const novalik::ServiceError& e) {
    fail(settings, e.message);
  } catch (const std::exception& e) {
    fail(settings, e.what());
  }
  host->present(con->framebuffer());
  return 1;
}
