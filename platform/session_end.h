#pragma once
// The ends of a session that no window's close starts: SIGTERM, SIGHUP and SIGINT, the session
// manager's end-of-session request, and a display that goes away (the window system's library
// then ends the process). Each runs the one Save the program installs, which writes what a close
// writes without asking anything: nobody may be there to answer.
//
// A signal is only noted by its handler (a byte into a pipe of our own, the one thing a handler
// may safely do); the event loop reads it and saves, in any loop that runs, a dialog's too. The
// program then ends as the signal would have ended it. A second signal of the same kind during
// the save ends it at once. A signal that was ignored when the program started stays ignored.

#include <functional>

// Installed once the program's windows are made: what an exit runs is then sure to outlive it.
void InstallSessionEnd(std::function<void()> Save);
