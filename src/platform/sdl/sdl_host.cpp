// The real window, keyboard, speaker and clock, through SDL.
#include "platform/sdl/sdl_host.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/sdl/keymap.hpp"
#include "platform/sdl/x11_window.hpp"
#include "platform/synth.hpp"

namespace novalik {

namespace {

constexpr int event_slice_ms = 30;  // events are handled at least this often during a sleep
// A stall longer than this (a slow step, a dragged window) is not caught up in a burst.
constexpr double max_step_lag_s = 0.1;
// A paced step that wakes this close before a refresh still presents at it.
constexpr double frame_slack_s = 0.001;
// More changed tiles than this and one whole-surface update is cheaper than many rects.
constexpr int whole_update_tiles = Framebuffer::tiles_x * Framebuffer::tiles_y / 4;
// A screensaver ends when the pointer has moved farther than this, in screen pixels, from
// where it was at the start; a nudged desk does not end it.
constexpr int pointer_travel_px = 8;

// The colours in the surface's own byte layout, so a pixel is one fixed-size copy.
using PixelBytes = std::array<std::array<std::uint8_t, 4>, 16>;

PixelBytes pixel_bytes(const std::array<std::uint32_t, 16>& colours, int bytes_per_pixel) {
  PixelBytes out{};
  for (std::size_t c = 0; c < colours.size(); ++c) {
    const std::uint32_t v = colours[c];
    if (bytes_per_pixel == 2) {
      const auto v16 = static_cast<std::uint16_t>(v);
      std::memcpy(out[c].data(), &v16, 2);
    } else if (bytes_per_pixel == 1) {
      out[c][0] = static_cast<std::uint8_t>(v);
    } else if (bytes_per_pixel == 3 && SDL_BYTEORDER == SDL_BIG_ENDIAN) {
      out[c] = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 0};
    } else {
      std::memcpy(out[c].data(), &v, 4);
    }
  }
  return out;
}

// Expands `count` indexed pixels from `src` into `rows` rows at `dst`, each pixel `scale` wide.
template <int Bpp>
void expand(const std::uint8_t* src, int count, std::uint8_t* dst, int pitch, int scale, const PixelBytes& bytes) {
  std::uint8_t* d = dst;
  for (int i = 0; i < count; ++i) {
    const auto& p = bytes[src[i]];
    for (int k = 0; k < scale; ++k, d += Bpp) std::memcpy(d, p.data(), Bpp);
  }
  const auto span = static_cast<std::size_t>(count * scale * Bpp);
  for (int r = 1; r < scale; ++r) std::memcpy(dst + r * pitch, dst, span);
}

using ExpandFn = void (*)(const std::uint8_t*, int, std::uint8_t*, int, int, const PixelBytes&);

ExpandFn expander(int bytes_per_pixel) {
  switch (bytes_per_pixel) {
    case 1:
      return expand<1>;
    case 2:
      return expand<2>;
    case 3:
      return expand<3>;
    default:
      return expand<4>;
  }
}

double median_of(std::vector<float> v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

double percentile_99(std::vector<float> v) {
  if (v.empty()) return 0;
  const auto at = v.begin() + static_cast<std::ptrdiff_t>((v.size() - 1) * 99 / 100);
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

// Left to itself, SDL falls back to its invisible offscreen driver when no desktop is
// reachable, and the program would run unseen; so only desktop drivers are tried, unless
// SDL_VIDEODRIVER names one on purpose (as window tests may).
void choose_video_driver(bool foreign_window) {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  if (foreign_window) {
    // An X window id means X, also under a Wayland desktop.
    if (std::getenv("DISPLAY") == nullptr) throw WindowError("no X display (DISPLAY is not set)");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return;
  }
  std::string drivers;
  if (std::getenv("DISPLAY") != nullptr) drivers = "x11";
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) throw WindowError("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

std::string display_context() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return {};
  const char* display = std::getenv("DISPLAY");
  return display != nullptr ? std::string(" (DISPLAY=") + display + ")" : std::string();
}

}  // namespace

SdlHost::SdlHost(const SdlOptions& options) : options_(options) {
  // Without this SDL 2.26 on X11 routes even the window surface through OpenGL, at
  // several milliseconds a frame on a software rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  choose_video_driver(options_.foreign_window != 0);
  if (options_.foreign_window != 0) x11::guard_errors(options_.foreign_window);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw WindowError(SDL_GetError() + display_context());
  counter_start_ = SDL_GetPerformanceCounter();
  counter_hz_ = static_cast<double>(SDL_GetPerformanceFrequency());

  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) refresh_s_ = 1.0 / mode.refresh_rate;

  int scale = options_.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, screen_width, screen_height};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = std::max(1, std::min(usable.w / screen_width, usable.h / screen_height));
  }
  if (options_.foreign_window != 0) {
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", options_.foreign_window);
    bool exists = false;
    try {
      exists = x11::window_exists(options_.foreign_window);
    } catch (const WindowError&) {
      SDL_Quit();
      throw;
    }
    if (!exists) {
      SDL_Quit();
      throw WindowError(std::string("no X window ") + id);
    }
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(options_.foreign_window)));
    if (window_ != nullptr) x11::watch_window(window_, options_.foreign_window);
  } else {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("NOVALIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                               screen_height * scale, flags);
  }
  if (window_ == nullptr || !fetch_surface()) {
    const std::string reason = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw WindowError(reason);
  }
  if (options_.foreign_window == 0) {
    SDL_SetWindowMinimumSize(window_, screen_width, screen_height);
    // A screensaver in its own window hides the pointer, as screensavers do.
    if (options_.screensaver) {
      SDL_ShowCursor(SDL_DISABLE);
      SDL_GetGlobalMouseState(&pointer_x_, &pointer_y_);
    } else {
      SDL_StartTextInput();
    }
  }

  // A missing or busy sound device is no reason to stop: tunes then keep their time in silence.
  if (!options_.mute && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = synth_sample_rate_hz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;  // about 21 ms: prompt enough for tunes, and few wake-ups
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio_ != 0) SDL_PauseAudioDevice(audio_, 0);
  }
  if (options_.stats) {
    intervals_ms_.reserve(1 << 16);
    costs_ms_.reserve(1 << 16);
  }
}

SdlHost::~SdlHost() {
  // Closing the device first stops a tune at once when the window closes mid-tune.
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

double SdlHost::now_s() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter_start_) / counter_hz_;
}

bool SdlHost::fetch_surface() {
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) return false;
  scale_ = std::max(1, std::min(surface_->w / screen_width, surface_->h / screen_height));
  origin_x_ = (surface_->w - screen_width * scale_) / 2;
  origin_y_ = (surface_->h - screen_height * scale_) / 2;
  for (std::size_t c = 0; c < colours_.size(); ++c) {
    const std::uint32_t rgb = palette_rgb[c];
    colours_[c] = SDL_MapRGB(surface_->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                             static_cast<Uint8>(rgb));
  }
  full_redraw_ = true;
  return true;
}

void SdlHost::present(Framebuffer& screen) {
  const double start = now_s();
  if (surface_ == nullptr && !fetch_surface()) return;
  // A window smaller than the picture (a preview, or before the minimum size applies) shows
  // the picture's centre: columns x0..x1-1 and rows y0..y1-1. It is then at scale 1.
  const int x0 = std::max(0, -origin_x_);
  const int y0 = std::max(0, -origin_y_);
  const int x1 = std::min(screen_width, (surface_->w - origin_x_) / scale_);
  const int y1 = std::min(screen_height, (surface_->h - origin_y_) / scale_);
  const int bpp = surface_->format->BytesPerPixel;
  const ExpandFn expand_fn = expander(bpp);
  const PixelBytes bytes = pixel_bytes(colours_, bpp);
  const bool whole = full_redraw_ || screen.all_dirty();

  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
  const int pitch = surface_->pitch;
  auto target = [&](int x, int y) {
    return pixels + static_cast<std::ptrdiff_t>(origin_y_ + y * scale_) * pitch + (origin_x_ + x * scale_) * bpp;
  };
  rects_.clear();
  if (whole) {
    SDL_FillRect(surface_, nullptr, colours_[0]);
    for (int y = y0; y < y1; ++y) expand_fn(screen.row(y) + x0, x1 - x0, target(x0, y), pitch, scale_, bytes);
  } else {
    constexpr int t = Framebuffer::tile_size;
    for (int ty = y0 / t; ty < Framebuffer::tiles_y && ty * t < y1; ++ty) {
      for (int tx = 0; tx < Framebuffer::tiles_x;) {
        if (!screen.tile_dirty(tx, ty)) {
          ++tx;
          continue;
        }
        const int first = tx;
        while (tx < Framebuffer::tiles_x && screen.tile_dirty(tx, ty)) ++tx;
        const int x = std::max(first * t, x0);
        const int w = std::min(tx * t, x1) - x;
        if (w <= 0) continue;
        const int top = std::max(ty * t, y0);
        const int h = std::min(ty * t + t, y1) - top;
        for (int y = top; y < top + h; ++y) expand_fn(screen.row(y) + x, w, target(x, y), pitch, scale_, bytes);
        rects_.push_back({origin_x_ + x * scale_, origin_y_ + top * scale_, w * scale_, h * scale_});
      }
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);

  int result = 0;
  if (whole || screen.dirty_count() > whole_update_tiles) {
    result = SDL_UpdateWindowSurface(window_);
  } else if (!rects_.empty()) {
    result = SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
  if (result != 0) {
    // The surface went stale under a size change not yet seen as an event: start afresh.
    surface_ = nullptr;
    full_redraw_ = true;
    return;
  }
  screen.clear_dirty();
  full_redraw_ = false;

  const double end = now_s();
  last_present_s_ = end;
  ++frames_;
  if (options_.stats && step_rate_ > 0) {
    if (stats_previous_s_ >= 0) intervals_ms_.push_back(static_cast<float>((start - stats_previous_s_) * 1000));
    costs_ms_.push_back(static_cast<float>((end - start) * 1000));
    stats_previous_s_ = start;
  }
}

void SdlHost::redraw_if_needed(Framebuffer& screen) {
  if (full_redraw_) present(screen);
}

void SdlHost::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  surface_ = nullptr;
  full_redraw_ = true;
}

void SdlHost::end_on_activity(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      throw Terminated{};
    case SDL_MOUSEMOTION: {
      // Screen coordinates, so a window moved under a still pointer is no movement.
      int wx = 0;
      int wy = 0;
      SDL_GetWindowPosition(window_, &wx, &wy);
      const int x = wx + event.motion.x;
      const int y = wy + event.motion.y;
      const int dx = x - pointer_x_;
      const int dy = y - pointer_y_;
      if (dx * dx + dy * dy > pointer_travel_px * pointer_travel_px) throw Terminated{};
      return;
    }
    default:
      return;
  }
}

SdlHost::Wake SdlHost::handle(const SDL_Event& event, KeyBuffer& keys) {
  if (options_.screensaver) {
    // In a daemon's window the daemon watches the input and ends the run with a signal.
    if (options_.foreign_window == 0) end_on_activity(event);
    if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) return Wake::none;
  }
  switch (event.type) {
    case SDL_QUIT:  // also SIGINT and SIGTERM, which SDL turns into this event
      throw Terminated{};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw Terminated{};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          surface_ = nullptr;  // the old surface is invalid now
          full_redraw_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          full_redraw_ = true;
          break;
        default:
          break;
      }
      return Wake::none;
    case SDL_KEYDOWN: {
      const KeyAction action = map_key_down(event.key.keysym);
      switch (action.kind) {
        case KeyAction::Kind::key:
          keys.push(action.text);  // dropped when the buffer is full, as on the PC
          return Wake::key;
        case KeyAction::Kind::modifier_only:
          return Wake::key;
        case KeyAction::Kind::toggle_fullscreen:
          toggle_fullscreen();
          return Wake::none;
        case KeyAction::Kind::ignore:
          return Wake::none;
      }
      return Wake::none;
    }
    case SDL_SYSWMEVENT:
      if (x11::note_event(event.syswm.msg)) throw Terminated{};
      return Wake::none;
    case SDL_TEXTINPUT: {
      const std::vector<std::string> typed = map_text_input(event.text.text);
      for (const std::string& k : typed) keys.push(k);
      return typed.empty() ? Wake::none : Wake::key;
    }
    default:
      return Wake::none;
  }
}

SdlHost::Wake SdlHost::pump(KeyBuffer& keys) {
  Wake wake = Wake::none;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (handle(event, keys) == Wake::key) wake = Wake::key;
  }
  // Drawing into a destroyed foreign window fails with an X error, noted on the way.
  if (options_.foreign_window != 0 && x11::window_gone()) throw Terminated{};
  return wake;
}

void SdlHost::sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen) {
  for (;;) {
    const double remaining_ms = (deadline_s - now_s()) * 1000;
    if (remaining_ms <= 0) return;
    if (remaining_ms < 1) {
      // The event wait counts whole milliseconds; the last fraction is slept precisely, so
      // frames keep their spacing instead of jittering by up to a millisecond.
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(remaining_ms));
      continue;
    }
    const int timeout_ms = std::min(static_cast<int>(remaining_ms), event_slice_ms);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout_ms) != 0) {
      handle(event, keys);
      pump(keys);
      redraw_if_needed(screen);
    }
  }
}

void SdlHost::present_frame(Framebuffer& screen, double now) {
  present(screen);
  next_frame_s_ += refresh_s_;
  if (next_frame_s_ <= now) next_frame_s_ = now + refresh_s_;
}

void SdlHost::poll(KeyBuffer& keys, Framebuffer& screen) {
  pump(keys);
  const double now = now_s();
  if (step_rate_ <= 0) {
    // Unpaced: the loop runs free, and what it draws still shows once a refresh.
    if (full_redraw_ || (screen.any_dirty() && now - last_present_s_ >= refresh_s_)) present(screen);
    return;
  }
  ++paced_steps_;
  if (!pacing_) {
    pacing_ = true;
    step_due_s_ = now;
    next_frame_s_ = now;
  }
  // Deadlines are absolute, so the rate holds on average whatever each sleep oversleeps.
  step_due_s_ += 1.0 / step_rate_;
  if (step_due_s_ < now - max_step_lag_s) step_due_s_ = now;
  if (step_due_s_ <= now) {
    // Still due: the next step runs at once. A loop too slow for its rate still shows.
    if (now >= next_frame_s_ + refresh_s_) present_frame(screen, now);
    return;
  }
  if (now + frame_slack_s >= next_frame_s_) present_frame(screen, now);
  sleep_until(std::max(step_due_s_, next_frame_s_), keys, screen);
}

void SdlHost::wait_key(KeyBuffer& keys, Framebuffer& screen) {
  // Presses that arrived before the wait are typed ahead: they fill the buffer, not end the wait.
  pump(keys);
  present(screen);
  pacing_ = false;
  stats_previous_s_ = -1;
  for (;;) {
    // No timeout: a program waiting for a key wakes only for events, so it costs no CPU.
    // Closing the window, SIGINT and SIGTERM arrive as events too.
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) continue;
    if (handle(event, keys) == Wake::key) return;
    redraw_if_needed(screen);
  }
}

void SdlHost::play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) {
  pump(keys);
  present(screen);
  pacing_ = false;
  stats_previous_s_ = -1;
  const double end = now_s() + tune_length_s(tones);
  if (audio_ != 0) {
    const std::vector<std::int16_t> samples = render_tune(tones);
    // Sound still queued from a stalled device would put every later tune out of step.
    const Uint32 stale_bytes = synth_sample_rate_hz / 10 * sizeof(std::int16_t);
    if (SDL_GetQueuedAudioSize(audio_) > stale_bytes) SDL_ClearQueuedAudio(audio_);
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  }
  sleep_until(end, keys, screen);
}

float SdlHost::clock_seconds() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto whole = floor<seconds>(now.time_since_epoch());
  const auto centis = duration_cast<milliseconds>(now.time_since_epoch() - whole).count() / 10;
  const std::time_t t = static_cast<std::time_t>(whole.count());
  std::tm local{};
  localtime_r(&t, &local);
  const long hundredths = (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec) * 100L + centis;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

void SdlHost::set_step_rate(double steps_per_second) {
  step_rate_ = steps_per_second * options_.speed;
  pacing_ = false;
  stats_previous_s_ = -1;
}

std::string SdlHost::stats_report() const {
  if (!options_.stats) return {};
  double shown_ms = 0;
  for (float ms : intervals_ms_) shown_ms += ms;
  char line[320];
  std::snprintf(line, sizeof line,
                "novalik: %llu frames presented; while a display ran: interval median %.2f ms, 99th percentile "
                "%.2f ms (%zu intervals), %.0f steps a second; present median %.3f ms, 99th percentile %.3f ms",
                static_cast<unsigned long long>(frames_), median_of(intervals_ms_), percentile_99(intervals_ms_),
                intervals_ms_.size(), shown_ms > 0 ? static_cast<double>(paced_steps_) * 1000 / shown_ms : 0.0,
                median_of(costs_ms_), percentile_99(costs_ms_));
  return line;
}

}  // namespace novalik
