// Two windows that save one file at once, as two processes of this test program: each is held
// just before its rename while the other tries. The read, the check and the rename are one held
// step, so neither window's entries are lost, a lock that cannot be had is said, and a window
// killed in the middle of its step leaves the lock to the next one.
#include "platform/ini_file.h"
#include "platform/list_merge.h"
#include "platform/text_file.h"
#include "test_util.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

namespace {
// "name = value", as the user variables' lines.
TListEntry NamedEntry(const QString& Line) {
  const qsizetype Eq = Line.indexOf('=');
  return Eq <= 0 ? TListEntry{} : TListEntry{Line.left(Eq).trimmed(), Line.mid(Eq + 1).trimmed()};
}

// What a writer tells: 'm' it is in the middle of its step (held until it hears back), 'b' its
// first try found the lock taken.
struct TWriter {
  pid_t Pid = -1;
  int Tell = -1, Go = -1;

  char Heard() const {
    char C = 0;
    return ::read(Tell, &C, 1) == 1 ? C : 0;
  }
  void Release() const {
    const char C = 'g';
    EXPECT_EQ(::write(Go, &C, 1), 1);
  }
  int Ended() {
    int Status = 0;
    ::waitpid(Pid, &Status, 0);
    ::close(Tell);
    ::close(Go);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  }
};

// Kind "list" adds Entry to a list file as the history's save does; "settings" changes the key
// Entry of a settings file that the window read as it started; "named" adds the entry Entry to a
// list of named entries that the window read as it started, as a session's end saves it.
// As User ("nobody"), a user who may write the file but not make files in its folder.
TWriter StartWriter(const char* Kind, const QString& File, const char* Entry,
                    const char* User = "") {
  int ToParent[2], ToChild[2];
  EXPECT_EQ(::pipe(ToParent), 0);
  EXPECT_EQ(::pipe(ToChild), 0);
  TWriter W;
  W.Pid = ::fork();
  if (W.Pid == 0) {
    ::close(ToParent[0]);
    ::close(ToChild[1]);
    ::setenv("HELD_KIND", Kind, 1);
    ::setenv("HELD_FILE", QFile::encodeName(File).constData(), 1);
    ::setenv("HELD_ENTRY", Entry, 1);
    ::setenv("HELD_USER", User, 1);
    ::setenv("HELD_TELL", QByteArray::number(ToParent[1]).constData(), 1);
    ::setenv("HELD_GO", QByteArray::number(ToChild[0]).constData(), 1);
    ::execl("/proc/self/exe", "held_writer", "--gtest_filter=HeldStep.DISABLED_Writer",
            "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ToParent[1]);
  ::close(ToChild[0]);
  W.Tell = ToParent[0];
  W.Go = ToChild[1];
  return W;
}
}  // namespace

// The writer itself, run only as a child of the tests below.
TEST(HeldStep, DISABLED_Writer) {
  const QByteArray Kind = qgetenv("HELD_KIND");
  const QString File = QFile::decodeName(qgetenv("HELD_FILE"));
  const QString Entry = QString::fromUtf8(qgetenv("HELD_ENTRY"));
  const int Tell = qEnvironmentVariableIntValue("HELD_TELL");
  const int Go = qEnvironmentVariableIntValue("HELD_GO");
  ASSERT_FALSE(Kind.isEmpty());
  if (!qgetenv("HELD_USER").isEmpty()) {
    const passwd* P = ::getpwnam(qgetenv("HELD_USER").constData());
    ASSERT_TRUE(P && ::setgid(P->pw_gid) == 0 && ::setuid(P->pw_uid) == 0);
  }
  const auto Say = [&](char C) { return ::write(Tell, &C, 1) == 1; };
  SetBeforeReplace([&] {
    char C = 0;
    if (Say('m')) static_cast<void>(::read(Go, &C, 1));
  });
  TIniFile Ini(File);  // the window's settings as it read them at its start
  QStringList Base;
  TReadStatus Start;
  if (Kind == "named" && ReadListLines(File, Base, nullptr, &Start, TFileList::UserVariables))
    NoteFileRead(File, Start.State, TFileList::UserVariables);
  const auto Save = [&]() -> TFileStatus {
    if (Kind == "settings") {
      Ini.WriteString("Calc Settings", Entry, "0");
      return Ini.UpdateFile();
    }
    if (Kind == "named") {
      std::vector<TListConflict> Conflicts;
      return SaveListMerging(File, TFileList::UserVariables, Base,
                             QStringList(Entry + " = 1") + Base, NamedEntry, Conflicts);
    }
    return WriteMerged(File, [&]() -> TFileStatus {
      QStringList Lines;
      TReadStatus Read;
      if (ReadListLines(File, Lines, nullptr, &Read, TFileList::History))
        NoteFileRead(File, Read.State, TFileList::History);
      else if (!Read.Missing())
        return Read;
      return WriteTextLines(File, Lines << Entry, TFileList::History);
    });
  };
  // The first try does not wait: a lock another window holds is told, then waited for.
  SetLockWait(0);
  TFileStatus S = Save();
  if (S.Code == TFileError::Busy && Say('b')) {
    SetLockWait(20000);
    S = Save();
  }
  std::_Exit(S.Ok() ? 0 : 1);
}

TEST(HeldStep, TwoWindowsSavingAtOnceKeepBothWindowsWork) {
  for (const QByteArray Kind : {"list", "settings", "named"}) {
    SCOPED_TRACE(Kind.constData());
    QTemporaryDir Dir;
    const QString F = Dir.filePath(Kind == "settings" ? "Numyx.INI" : "Numyx.HST");
    ASSERT_TRUE(PutBytes(F, Kind == "list"    ? "old\n"
                            : Kind == "named" ? "old = 0\n"
                                              : "[Calc Settings]\nDigits=12\n"));
    TWriter A = StartWriter(Kind.constData(), F, "Assistant");
    ASSERT_EQ(A.Heard(), 'm');
    // B read the file A is about to replace; its step waits for A's, it does not pass its check.
    TWriter B = StartWriter(Kind.constData(), F, "Hint");
    const char First = B.Heard();
    EXPECT_EQ(First, 'b');
    A.Release();
    EXPECT_EQ(A.Ended(), 0);
    if (First == 'b') {
      EXPECT_EQ(B.Heard(), 'm');
    }
    B.Release();
    EXPECT_EQ(B.Ended(), 0);
    const QByteArray Saved = ReadBytes(F);
    // Each window's own entry, whichever saved last: the second merges into the first's file.
    EXPECT_EQ(Saved, Kind == "list" ? QByteArray("old\nAssistant\nHint\n")
                     : Kind == "named"
                         ? QByteArray("Hint = 1\nAssistant = 1\nold = 0\n")
                         : QByteArray("[Calc Settings]\nDigits=12\nAssistant=0\nHint=0\n"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{F.section('/', -1)});
  }
}

TEST(HeldStep, AWindowKilledInItsStepLeavesTheOldFileAndTheLockToTheNext) {
  QTemporaryDir Dir;
  const QString F = Dir.filePath("Numyx.HST");
  ASSERT_TRUE(PutBytes(F, "old\n"));
  TWriter A = StartWriter("list", F, "lost");
  ASSERT_EQ(A.Heard(), 'm');
  ::kill(A.Pid, SIGKILL);
  EXPECT_EQ(A.Ended(), -1);
  TWriter C = StartWriter("list", F, "next");
  EXPECT_EQ(C.Heard(), 'm');
  C.Release();
  EXPECT_EQ(C.Ended(), 0);
  EXPECT_EQ(ReadBytes(F), "old\nnext\n");
  // The killed window's temporary goes with the next write, and the lock with its holder.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Numyx.HST"});
}

TEST(HeldStep, AUserWhoCannotMakeTheLockFileStillWaitsForTheOther) {
  if (::geteuid() != 0 || !::getpwnam("nobody")) GTEST_SKIP() << "needs root and the user nobody";
  // A folder that only its owner may add files to, holding a file that everybody may write:
  // "nobody" locks the file itself, the owner the lock file beside it.
  QTemporaryDir Dir;
  ASSERT_EQ(::chmod(QFile::encodeName(Dir.path()).constData(), 0755), 0);
  const QString F = Dir.filePath("Numyx.HST");
  ASSERT_TRUE(PutBytes(F, "old\n"));
  ASSERT_EQ(::chmod(QFile::encodeName(F).constData(), 0666), 0);
  TWriter B = StartWriter("list", F, "nobody's", "nobody");
  ASSERT_EQ(B.Heard(), 'm');
  TWriter A = StartWriter("list", F, "owner's");
  const char First = A.Heard();
  EXPECT_EQ(First, 'b');
  B.Release();
  EXPECT_EQ(B.Ended(), 0);
  if (First == 'b') {
    EXPECT_EQ(A.Heard(), 'm');
  }
  A.Release();
  EXPECT_EQ(A.Ended(), 0);
  EXPECT_EQ(ReadBytes(F), "old\nnobody's\nowner's\n");
}
