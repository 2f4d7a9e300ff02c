#pragma once
// The system's requests to end the program: SIGTERM (a service manager, a
// shut-down, kill), SIGHUP (the terminal went away), SIGINT and SIGQUIT
// (Ctrl+C and Ctrl+\ in the terminal that started it), and the other signals
// whose default would end it on the spot (SIGUSR1, SIGUSR2, SIGALRM). The
// handler only writes the signal's number as one byte into a pipe and sets a
// flag; the program reads it between events and ends properly there, never
// inside the handler.

namespace qv {

// Installs the handler for all of them; returns the pipe's read end
// (non-blocking, close-on-exec), or -1 when no pipe could be had (the
// signals then keep their default action). A later call returns the same
// pipe.
int WatchEndSignals();

// Reads what the handler wrote: the last signal's number, 0 when nothing
// was waiting.
int TakeEndSignal(int fd);

// True while a signal waits in the pipe for the program; nothing is taken.
// A wait that lets no window events run asks it, so that the end the signal
// asks for does not wait for the wait. The handler also sets a flag, read
// first: while no signal has come since the pipe was last read, the answer
// costs no system call.
bool EndSignalWaiting();

// The signals a failed write raises (SIGPIPE: the reader went away;
// SIGXFSZ: past the file-size limit) are ignored: the write then fails with
// an error its caller reports, and the program does not end in the middle of
// a move.
void IgnoreWriteSignals();

}  // namespace qv
