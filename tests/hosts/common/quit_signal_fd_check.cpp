// The quit signals' file descriptor: -1 before the start, then readable once a signal has come
// while signals go to events, and still readable after (it is polled, never read). Prints
// "quit signal fd: ok" on success; the signal thread ends the process 150 ms after the signal.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "hosts/common/quit_signals.hpp"

namespace {

bool readable(int fd, int timeout_ms) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, timeout_ms) == 1 && (watched.revents & POLLIN) != 0;
}

int check(bool ok, const char* what) {
  if (!ok) std::printf("quit signal fd: %s\n", what);
  return ok ? 0 : 1;
}

}  // namespace

int main() {
  if (check(novalik::quit_signal_fd() == -1, "not -1 before the start") != 0) return 1;
  novalik::start_quit_signals();
  const int fd = novalik::quit_signal_fd();
  if (check(fd >= 0, "no descriptor after the start") != 0) return 1;
  novalik::quit_signals_to_events(true);
  if (check(!readable(fd, 50), "readable before any signal") != 0) return 1;
  kill(getpid(), SIGTERM);
  if (check(readable(fd, 100), "not readable 100 ms after SIGTERM") != 0) return 1;
  if (check(readable(fd, 0), "not readable the second time") != 0) return 1;
  std::printf("quit signal fd: ok\n");
  std::fflush(stdout);
  // The signal thread ends the process now; should it not, this fails.
  sleep(2);
  std::printf("quit signal fd: the process outlived the grace after the signal\n");
  return 1;
}
