// The program as a user runs it, ended by the system rather than by its window (logout, kill, a
// closed terminal): what a close writes is written all the same.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/platform/test_util.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <thread>

namespace {
// Whether the process has its own handler for the signal yet.
bool Catches(pid_t Pid, int Signal) {
  for (const QByteArray& Line : ReadBytes(QString("/proc/%1/status").arg(Pid)).split('\n'))
    if (Line.startsWith("SigCgt:"))
      return (Line.mid(7).trimmed().toULongLong(nullptr, 16) >> (Signal - 1)) & 1;
  return false;
}

// Waits for the process to end (killing it after a long while); its wait status.
int Ended(pid_t Pid) {
  int Status = 0;
  for (int I = 0; I < 2400; ++I) {
    if (::waitpid(Pid, &Status, WNOHANG) == Pid) return Status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(Pid, SIGKILL);
  ::waitpid(Pid, &Status, 0);
  return Status;
}
}  // namespace

TEST(SessionEnd, SignalsSaveTheHistoryAndTheSettingsAsACloseDoes) {
  for (const int Signal : {SIGTERM, SIGHUP}) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // The program keeps its files beside itself.
    const QString Program = Dir.filePath("numyx");
    ASSERT_TRUE(::link(NUMYX_PROGRAM, QFile::encodeName(Program).constData()) == 0 ||
                QFile::copy(NUMYX_PROGRAM, Program));
    ASSERT_TRUE(PutBytes(Dir.filePath("Numyx.CON"), ""));
    // What a killed write of a run that is gone left beside the history.
    const pid_t Gone = ::fork();
    if (Gone == 0) ::_exit(0);
    ::waitpid(Gone, nullptr, 0);
    const QString Stale = Dir.filePath(QString(".Numyx.HST.%1.a1b2c3").arg(Gone));
    ASSERT_TRUE(PutBytes(Stale, "half"));

    const pid_t Pid = ::fork();
    ASSERT_GE(Pid, 0);
    if (Pid == 0) {
      for (const int S : {SIGTERM, SIGHUP, SIGINT}) ::signal(S, SIG_DFL);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      const QByteArray Path = QFile::encodeName(Program);
      ::execl(Path.constData(), Path.constData(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int I = 0; I < 2400 && !Catches(Pid, Signal); ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(Catches(Pid, Signal)) << Signal;
    ::kill(Pid, Signal);
    const int Status = Ended(Pid);
    // Ended as the signal ends a program, after the files were written.
    EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == Signal) << Status;
    EXPECT_EQ(ReadBytes(Dir.filePath("Numyx.HST")), "0\n0\n");
    EXPECT_TRUE(ReadBytes(Dir.filePath("Numyx.INI")).contains("Digits=12"));
    EXPECT_FALSE(QFile::exists(Stale));
  }
}
