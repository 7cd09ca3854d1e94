#include "platform/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace {
int Pipe[2] = {-1, -1};
constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

std::function<void()>& SaveProc() {
  static std::function<void()> Save;
  return Save;
}

void RunSave() {
  const std::function<void()>& Save = SaveProc();
  if (!Save) return;
  try {
    Save();
  } catch (...) {
    // Ending anyway: there is nobody to tell.
  }
}

extern "C" void NoteSignal(int Signal) {
  const int Saved = errno;
  const auto Byte = static_cast<unsigned char>(Signal);
  [[maybe_unused]] const ssize_t N = ::write(Pipe[1], &Byte, 1);
  errno = Saved;
}

void SignalArrived() {
  unsigned char Byte = 0;
  if (::read(Pipe[0], &Byte, 1) != 1) return;
  RunSave();
  // Ended as the signal ends a program, so that whoever sent it sees it so.
  ::signal(Byte, SIG_DFL);
  sigset_t Set;
  sigemptyset(&Set);
  sigaddset(&Set, Byte);
  ::sigprocmask(SIG_UNBLOCK, &Set, nullptr);
  ::raise(Byte);
  std::_Exit(128 + Byte);
}

// The window system's library ends the process with exit() when its display is gone; the files
// that need no window are still written then.
void AtExit() { RunSave(); }
}  // namespace

void InstallSessionEnd(std::function<void()> Save) {
  SaveProc() = std::move(Save);
  if (Pipe[0] >= 0 || !QCoreApplication::instance()) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, Pipe) != 0) return;
  auto* Notifier =
      new QSocketNotifier(Pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(Notifier, &QSocketNotifier::activated, Notifier, [] { SignalArrived(); });
  for (const int Signal : Signals) {
    struct sigaction Old {};
    if (::sigaction(Signal, nullptr, &Old) == 0 && Old.sa_handler == SIG_IGN) continue;
    struct sigaction Action {};
    Action.sa_handler = NoteSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART | SA_RESETHAND;
    ::sigaction(Signal, &Action, nullptr);
  }
  if (auto* App = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QObject::connect(App, &QGuiApplication::commitDataRequest, App,
                     [](QSessionManager&) { RunSave(); });
  std::atexit(AtExit);
}
