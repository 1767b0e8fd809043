// The web page's canvas, keyboard, Web Audio and clock, for the browser build.
#include "hosts/web/web_host.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/palette.hpp"
#include "core/synth.hpp"
#include "hosts/web/dom_keys.hpp"
#include "hosts/web/page_words.hpp"

// The page's side, in web_library.js. The three waits give the browser its turn.
extern "C" {
void novalik_web_init(const std::uint32_t* rgba, int width, int height) noexcept;
void novalik_web_put(int x, int y, int width, int height) noexcept;
void novalik_web_wait_frame() noexcept;
void novalik_web_wait_event() noexcept;
void novalik_web_sleep(double ms) noexcept;
void novalik_web_wake() noexcept;
int novalik_web_sound_rate() noexcept;
void novalik_web_play(const std::int16_t* samples, int count, int sample_rate_hz) noexcept;
void novalik_web_toggle_fullscreen() noexcept;
void novalik_web_show_screen(const char* screen_json) noexcept;
void novalik_web_show_text(const char* text_json) noexcept;
void novalik_web_show_readout(const char* text) noexcept;
void novalik_web_keys_taken() noexcept;
void novalik_web_keys_handled() noexcept;
double novalik_web_local_seconds() noexcept;
}

namespace novalik {

namespace {

EM_BOOL on_key_down(int /*event_type*/, const EmscriptenKeyboardEvent* event, void* user_data) {
  const DomKeyResult result = map_dom_key({event->key, event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0});
  static_cast<WebHost*>(user_data)->key_down(result.action, dom_key_role(event->key), event->repeat != 0);
  return result.prevent_default ? EM_TRUE : EM_FALSE;
}

EM_BOOL on_key_up(int /*event_type*/, const EmscriptenKeyboardEvent* event, void* user_data) {
  static_cast<WebHost*>(user_data)->key_up(dom_key_role(event->key));
  return EM_FALSE;
}

EM_BOOL on_blur(int /*event_type*/, const EmscriptenFocusEvent* /*event*/, void* user_data) {
  static_cast<WebHost*>(user_data)->keyboard_lost();
  return EM_FALSE;
}

}  // namespace

WebHost::WebHost(const WebOptions& options)
    : PacedHost(options.speed, false),
      rgba_(static_cast<std::size_t>(screen_width) * screen_height, 0),
      // The canvas takes bytes R, G, B, A; on little-endian wasm that is 0xAABBGGRR.
      colours_(palette_pixels({0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u})) {
  pending_.reserve(KeyBuffer::capacity);
  novalik_web_init(rgba_.data(), screen_width, screen_height);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, on_key_down);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, on_key_up);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_blur);
  // The page has had its turn until now: a busy first step yields only after its own time.
  loop().pacer().waited(now_s());
}

WebHost::~WebHost() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void WebHost::key_down(const KeyAction& action, KeyRole role, bool repeat) {
  lone_modifier_.key_down(role, repeat);
  switch (action.kind) {
    case KeyAction::Kind::toggle_fullscreen:
      novalik_web_toggle_fullscreen();  // inside the key's own handler, as browsers require
      return;
    case KeyAction::Kind::key:
      deliver(action);
      return;
    case KeyAction::Kind::modifier_only:  // counted at its release, if nothing else went down
    case KeyAction::Kind::ignore:
      return;
  }
}

void WebHost::key_up(KeyRole role) {
  if (lone_modifier_.key_up(role)) deliver({KeyAction::Kind::modifier_only, {}});
}

void WebHost::deliver(const KeyAction& action) {
  if (pending_.size() < KeyBuffer::capacity) pending_.push_back(action);
  novalik_web_wake();
}

void WebHost::show_screen(const ScreenShown& screen) {
  chosen_colour_ = screen.chosen_colour;
  text_sent_.clear();  // the page forgets the last screen's text
  readout_sent_.clear();
  keys_unhandled_ = false;
  novalik_web_show_screen(screen_json(screen).c_str());
}

void WebHost::text_shown(const TextGrid& text) {
  // Each wait would send it again; the page hears only what changed.
  std::string json = text_json(text, chosen_colour_);
  if (json == text_sent_) return;
  text_sent_ = std::move(json);
  novalik_web_show_text(text_sent_.c_str());
}

bool WebHost::pump(KeyBuffer& keys) {
  if (pending_.empty()) return false;
  for (const KeyAction& action : pending_) {
    if (action.kind == KeyAction::Kind::key) keys.push(action.text);  // dropped when full, as on the PC
  }
  pending_.clear();
  taken_into_ = &keys;
  keys_unhandled_ = true;
  novalik_web_keys_taken();
  return true;
}

bool WebHost::present(Framebuffer& screen) {
  auto expand = [&](int x, int y, int width) {
    const std::uint8_t* src = screen.row(y) + x;
    std::uint32_t* dst = rgba_.data() + static_cast<std::ptrdiff_t>(y) * screen_width + x;
    for (int i = 0; i < width; ++i) dst[i] = colours_[src[i]];
  };
  if (!painted_ || screen.all_dirty()) {
    for (int y = 0; y < screen_height; ++y) expand(0, y, screen_width);
    novalik_web_put(0, 0, screen_width, screen_height);
  } else if (screen.any_dirty()) {
    // One put per tile row, from its first changed tile to its last: few calls, little waste.
    dirty_rects(screen, VisibleArea{}, changed_, Framebuffer::tiles_x);
    for (const ScreenRect& r : changed_) {
      for (int y = r.y; y < r.y + r.h; ++y) expand(r.x, y, r.w);
      novalik_web_put(r.x, r.y, r.w, r.h);
    }
  }
  screen.clear_dirty();
  painted_ = true;
  return true;
}

bool WebHost::wait_paced(double /*deadline_s*/, KeyBuffer& keys, Framebuffer& /*screen*/) {
  // A key ends the wait at its frame, however far the next step is (a tiny --speed).
  novalik_web_wait_frame();
  return pump(keys);
}

bool WebHost::wait_input(KeyBuffer& keys, Framebuffer& /*screen*/) {
  // The page wakes the program only for a key: a program waiting for one costs nothing.
  novalik_web_wait_event();
  return pump(keys);
}

void WebHost::start_tune(const std::vector<Tone>& tones) {
  // Before the first key or click the page has no sound yet; the tune then keeps its time in silence.
  if (const int rate = novalik_web_sound_rate(); rate > 0 && !tones.empty()) {
    const std::vector<std::int16_t> samples = render_tune(tones, rate);
    novalik_web_play(samples.data(), static_cast<int>(samples.size()), rate);
  }
}

void WebHost::wait_tune(double deadline_s, KeyBuffer& keys, Framebuffer& /*screen*/) {
  for (double remaining_s = deadline_s - now_s(); remaining_s > 0; remaining_s = deadline_s - now_s()) {
    novalik_web_sleep(remaining_s * 1000);
  }
  pump(keys);
}

double WebHost::now_s() { return emscripten_get_now() / 1000; }

void WebHost::stepped() {
  // A display prints its readout after the key it acts on, before its next poll.
  if (watched_text_ != nullptr && watched_text_->changes() != text_changes_seen_) {
    text_changes_seen_ = watched_text_->changes();
    std::string readout = watched_text_->row_text(1);
    if (readout != readout_sent_) {
      readout_sent_ = std::move(readout);
      novalik_web_show_readout(readout_sent_.c_str());
    }
  }
  // Once the buffer is empty again every key taken has been acted on, its readout printed or
  // not: what the page says of them need not guess how long a step takes.
  if (keys_unhandled_ && taken_into_ != nullptr && taken_into_->empty()) {
    keys_unhandled_ = false;
    novalik_web_keys_handled();
  }
}

float WebHost::clock_seconds() {
  const double hundredths = std::floor(novalik_web_local_seconds() * 100);
  return static_cast<float>(hundredths / 100.0);
}

}  // namespace novalik
