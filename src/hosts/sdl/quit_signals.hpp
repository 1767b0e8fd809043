// SIGINT, SIGTERM and SIGHUP (a closed terminal, a logout) end the program with status 0.
#pragma once

namespace novalik {

// Blocks the three signals and starts the one thread that takes them. First thing in main,
// before any other thread starts, so that every thread inherits the mask and none of them
// dies of a signal. Until `quit_signals_to_events(true)`, a signal ends the process at once
// with status 0: nothing is open yet that needs closing.
void start_quit_signals();

// True: from now on a signal becomes an SDL_QUIT event, so the host ends the program as a
// closed window does, in every state. False (before SDL shuts down): a signal is left
// alone, the program being on its way out already.
void quit_signals_to_events(bool on);

// A descriptor that becomes readable once a quit signal has arrived while signals go to
// events (-1 before `start_quit_signals()`); readers only poll it, never read from it.
int quit_signal_fd();

}  // namespace novalik
