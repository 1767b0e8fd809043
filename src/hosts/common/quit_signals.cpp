// SIGINT, SIGTERM and SIGHUP (a closed terminal, a logout) end the program with status 0.
#include "hosts/common/quit_signals.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace novalik {

namespace {

enum class Mode { exit_now, event, leave };

// The mode changes as the host comes and goes; the lock keeps a wake from meeting the host's end.
std::mutex mode_lock;
Mode mode = Mode::exit_now;
void (*wake_host)() = nullptr;
// Written once before the signal thread starts, then only read.
int signal_fd = -1;

// The main thread may be stuck where no event reaches it (a sound driver, a stalled X server):
// the program ends this long after a quit signal, whether or not it has ended itself.
constexpr auto quit_grace = std::chrono::milliseconds(150);

sigset_t quit_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// A thread of its own instead of a handler: it may take the lock and wake the host (an SDL
// event pushed), which a handler may not.
void take_signals() {
  const sigset_t set = quit_set();
  for (;;) {
    int signal_number = 0;
    if (sigwait(&set, &signal_number) != 0) continue;
    {
      const std::lock_guard<std::mutex> lock(mode_lock);
      if (mode == Mode::exit_now) std::_Exit(0);
      if (mode == Mode::event) {
        if (wake_host != nullptr) wake_host();
        const std::uint64_t one = 1;
        // A full counter (never, at one a signal) would fail the write, and leave it readable.
        [[maybe_unused]] const ssize_t written = write(signal_fd, &one, sizeof one);
      }
    }
    std::this_thread::sleep_for(quit_grace);
    // Other threads (sound) may be stuck: no exit handlers.
    std::_Exit(0);
  }
}

}  // namespace

void start_quit_signals() {
  const sigset_t set = quit_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signal_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::thread(take_signals).detach();
}

void quit_signals_to_events(bool on, void (*wake)()) {
  const std::lock_guard<std::mutex> lock(mode_lock);
  mode = on ? Mode::event : Mode::leave;
  wake_host = on ? wake : nullptr;
}

int quit_signal_fd() { return signal_fd; }

}  // namespace novalik
