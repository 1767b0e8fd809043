// What the window host takes from its environment before SDL starts.
#include "hosts/sdl/sdl_environment.hpp"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "hosts/sdl/sdl_video.hpp"

namespace novalik {

namespace {

// Whether `name` is a socket: an absolute path, or one under XDG_RUNTIME_DIR, where a
// desktop keeps its compositor's and its session bus's.
bool runtime_socket_exists(const std::string& name) {
  if (name.empty()) return false;
  std::string path = name;
  if (path.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    path = std::string(runtime) + "/" + path;
  }
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Whether WAYLAND_DISPLAY names a compositor's socket. Without one the Wayland library
// prints its own complaints before SDL gives up, beside the program's one line.
bool wayland_socket_exists() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name != nullptr && runtime_socket_exists(name);
}

// Whether SDL_VIDEODRIVER names a driver.
bool video_driver_named() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver != nullptr && *driver != '\0';
}

}  // namespace

// With no session bus named, the D-Bus library SDL opens at its start autolaunches one: it
// runs dbus-launch (searched along PATH), which may start a bus daemon that outlives the
// program, and a new bus holds none of the desktop's services SDL asks for. A desktop names
// its bus, or keeps it at $XDG_RUNTIME_DIR/bus; without either, this process (only) gets an
// address that fails at once.
void no_bus_autolaunch() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr || runtime_socket_exists("bus")) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

// The input method SDL opens on X reads the locale's compose table, half a megabyte of text
// parsed at every start (a third of the time to the window). The program composes nothing: a
// dead key is still a key. An empty table for this process, whatever the user's own.
void no_compose_table() { setenv("XCOMPOSEFILE", "/dev/null", 1); }

// Left to itself, SDL falls back to its invisible offscreen driver when no desktop is
// reachable, and the program would run unseen; so only desktop drivers are tried, unless
// SDL_VIDEODRIVER names one on purpose (as window tests may). An empty one names none and is
// taken away, or SDL would read it before the drivers chosen here and try every driver.
void choose_video_driver() {
  if (video_driver_named()) return;
  unsetenv("SDL_VIDEODRIVER");
  std::string drivers;
  if (std::getenv("DISPLAY") != nullptr) drivers = "x11";
  if (wayland_socket_exists()) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) {
    if (std::getenv("WAYLAND_DISPLAY") != nullptr) {
      // TRANSLATORS: On the terminal, why no window opens: {1} is the Wayland display's name.
      throw WindowError(N_("er draait geen Wayland-beeldscherm \"{1}\" (en DISPLAY is niet ingesteld)"),
                        {std::getenv("WAYLAND_DISPLAY")});
    }
    // TRANSLATORS: On the terminal, why no window opens; the variables' names stay as they are.
    throw WindowError(N_("geen beeldscherm (DISPLAY en WAYLAND_DISPLAY zijn niet ingesteld)"), {});
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

std::string display_context() {
  if (video_driver_named()) return {};
  const char* display = std::getenv("DISPLAY");
  return display != nullptr ? std::string(" (DISPLAY=") + display + ")" : std::string();
}

}  // namespace novalik
