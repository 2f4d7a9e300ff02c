#pragma once
// The system's requests to end the program: SIGTERM (a service manager, a
// shut-down, kill) and SIGHUP (the terminal went away). The handler only
// writes the signal's number as one byte into a pipe; the program reads it
// between events and ends properly there, never inside the handler.

namespace qv {

// Installs the handler for both signals; returns the pipe's read end
// (non-blocking, close-on-exec), or -1 when no pipe could be had (the
// signals then keep their default action). Once per process.
int WatchEndSignals();

// Reads what the handler wrote: the last signal's number, 0 when nothing
// was waiting.
int TakeEndSignal(int fd);

// True while a signal waits in the pipe for the program; nothing is taken.
// A wait that lets no window events run asks it, so that the end the signal
// asks for does not wait for the wait.
bool EndSignalWaiting();

}  // namespace qv
