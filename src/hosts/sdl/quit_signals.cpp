// SIGINT, SIGTERM and SIGHUP (a closed terminal, a logout) end the program with status 0.
#include "hosts/sdl/quit_signals.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <thread>

namespace novalik {

namespace {

enum class Mode { exit_now, event, leave };

// The mode changes as SDL comes and goes; the lock keeps an SDL_PushEvent from meeting SDL_Quit.
std::mutex mode_lock;
Mode mode = Mode::exit_now;
// Readable once a quit signal has become an event: waits that sleep outside SDL poll it.
int signalled_pipe[2] = {-1, -1};

sigset_t quit_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// A thread of its own instead of a handler: it may take the lock and push an event, and a
// blocking wait on SDL's event queue wakes for that event where it would not for a handler.
void take_signals() {
  const sigset_t set = quit_set();
  for (;;) {
    int signal_number = 0;
    if (sigwait(&set, &signal_number) != 0) continue;
    const std::lock_guard<std::mutex> lock(mode_lock);
    if (mode == Mode::exit_now) std::_Exit(0);
    if (mode == Mode::event) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = write(signalled_pipe[1], &byte, 1);
    }
  }
}

}  // namespace

void start_quit_signals() {
  const sigset_t set = quit_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  if (pipe2(signalled_pipe, O_CLOEXEC | O_NONBLOCK) != 0) signalled_pipe[0] = signalled_pipe[1] = -1;
  std::thread(take_signals).detach();
}

void quit_signals_to_events(bool on) {
  const std::lock_guard<std::mutex> lock(mode_lock);
  mode = on ? Mode::event : Mode::leave;
}

int quit_signal_fd() { return signalled_pipe[0]; }

}  // namespace novalik
