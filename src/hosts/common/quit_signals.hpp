// SIGINT, SIGTERM and SIGHUP (a closed terminal, a logout) end the program with status 0.
#pragma once

namespace novalik {

// Blocks the three signals and starts the one thread that takes them. First thing in main,
// before any other thread starts, so that every thread inherits the mask and none of them
// dies of a signal. Until `quit_signals_to_events(true)`, a signal ends the process at once
// with status 0: nothing is open yet that needs closing.
void start_quit_signals();

// True: from now on a signal makes `quit_signal_fd()` readable and calls `wake` (if given) on
// the signal thread, so the host ends the program as a closed window does, in every state.
// False (before the host shuts down): a signal is left to the end already under way. Either way, a process not ended a
// moment after a signal (150 ms), whatever its main thread is waiting on, is ended then with status 0.
void quit_signals_to_events(bool on, void (*wake)() = nullptr);

// A file descriptor that becomes readable once a quit signal has arrived while signals go to
// events, and stays so; -1 before `start_quit_signals()`. Only poll it, never read it.
int quit_signal_fd();

}  // namespace novalik
