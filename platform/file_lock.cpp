#include "platform/file_lock.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {
// The locks this thread holds, and how often it took each.
struct THeld {
  QByteArray Path;
  int Fd;
  int Depth;
  bool OfFile;  // the file itself carries the lock (a closed folder)
  int FileFd;   // beside a lock file, the file itself, locked too (-1 where there is none)
};
thread_local std::vector<THeld> Held;

int& LockWait() {
  // Long beside a save (a few milliseconds), short beside a logout's grace.
  static int Milliseconds = 5000;
  return Milliseconds;
}

TFileStatus LockFailure(TFileError Code, const QString& FileName, const QString& Why, int Errno) {
  return {Code, TFileOp::Write, FileName, Errno, Why};
}

// The lock file, or where a folder takes no new file the file itself (OfFile); -1 with errno when
// neither can be opened, and with errno 0 when there is nothing to lock.
int OpenLock(const QByteArray& Path, const QString& Target, bool& OfFile) {
  constexpr int Flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
  int Fd = -1;
  // Made, or opened as another window made it; one removed in between is made again.
  for (int Try = 0; Try < 100; ++Try) {
    Fd = ::open(Path.constData(), O_RDWR | O_CREAT | O_EXCL | Flags, 0644);
    // Every user of the folder may take it: a read is all that a lock needs.
    if (Fd >= 0) {
      ::fchmod(Fd, 0644);
      return Fd;
    }
    if (errno != EEXIST) break;
    Fd = ::open(Path.constData(), O_RDONLY | Flags);
    if (Fd >= 0 || errno != ENOENT) return Fd;
  }
  const int Code = errno;
  if (Code == ENOENT || Code == ENOTDIR) {
    errno = 0;  // no folder: nothing to lock
    return -1;
  }
  if (Code == EACCES || Code == EPERM || Code == EROFS || Code == ENOSPC || Code == EDQUOT) {
    // A closed folder: its files are rewritten in place, and keep their inode.
    Fd = ::open(QFile::encodeName(Target).constData(), O_RDONLY | O_NONBLOCK | Flags);
    if (Fd < 0 && errno == ENOENT) errno = 0;
    OfFile = Fd >= 0;
    return Fd;
  }
  errno = Code;
  return -1;
}

// Waits for the lock of Fd until Until; 0, or the reason it could not be had (EWOULDBLOCK when
// another holds it all that time).
int LockUntil(int Fd, std::chrono::steady_clock::time_point Until) {
  while (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
    const int Code = errno;
    if (Code == EINTR) continue;
    if (Code != EWOULDBLOCK || std::chrono::steady_clock::now() >= Until) return Code;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// Whether Fd is still the file at Path: another window may have renamed a new one in while
// this one waited for the lock of the old.
bool StillThere(int Fd, const char* Path) {
  struct stat Have {
  }, There{};
  return ::fstat(Fd, &Have) == 0 && ::stat(Path, &There) == 0 && Have.st_dev == There.st_dev &&
         Have.st_ino == There.st_ino;
}
}  // namespace

void SetLockWait(int Milliseconds) { LockWait() = Milliseconds; }

TFileStatus TFileLock::Take(const QString& FileName, const QString& Target) {
  const QFileInfo Info(Target);
  const QByteArray Path = QFile::encodeName(Info.absolutePath() + "/." + Info.fileName() + ".lock");
  for (THeld& H : Held)
    if (H.Path == Path) {
      ++H.Depth;
      FPath = Path;
      return {};
    }
  const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(LockWait());
  for (;;) {
    bool OfFile = false;
    const int Fd = OpenLock(Path, Target, OfFile);
    if (Fd < 0) {
      const int Code = errno;
      if (Code == 0) return {};
      return LockFailure(
          TFileError::System, FileName,
          QStringLiteral("its lock %1 could not be opened: %2")
              .arg(QFile::decodeName(Path), QString::fromLocal8Bit(std::strerror(Code))),
          Code);
    }
    int Code = LockUntil(Fd, Until);
    // A user who may not make the lock file in this folder locks the file itself: whoever holds
    // the lock file takes that one too, so the two never write at once.
    int FileFd = -1;
    if (Code == 0 && !OfFile) {
      FileFd = ::open(QFile::encodeName(Target).constData(),
                      O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
      if (FileFd >= 0) {
        Code = LockUntil(FileFd, Until);
        if (Code != 0) {
          ::close(FileFd);
          FileFd = -1;
        }
      }
    }
    if (Code != 0) {
      ::close(Fd);
      if (Code != EWOULDBLOCK)
        return LockFailure(TFileError::System, FileName,
                           QStringLiteral("it could not be locked: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(Code))),
                           Code);
      return LockFailure(TFileError::Busy, FileName,
                         QStringLiteral("it is being saved by another window, which has held it "
                                        "for more than %1 second%2")
                             .arg((LockWait() + 999) / 1000)
                             .arg(LockWait() > 1000 ? "s" : ""),
                         0);
    }
    // The holder before removes its lock file as it lets go: a lock got on a removed file is no
    // lock, and the one there now is taken instead.
    // A file locked in place is the file only while no other window's save renamed another in.
    const QByteArray TargetPath = QFile::encodeName(Target);
    if (!StillThere(Fd, OfFile ? TargetPath.constData() : Path.constData()) ||
        (FileFd >= 0 && !StillThere(FileFd, TargetPath.constData()))) {
      if (FileFd >= 0) ::close(FileFd);
      ::close(Fd);
      continue;
    }
    Held.push_back({Path, Fd, 1, OfFile, FileFd});
    FPath = Path;
    return {};
  }
}

TFileLock::~TFileLock() {
  if (FPath.isEmpty()) return;
  for (auto It = Held.begin(); It != Held.end(); ++It)
    if (It->Path == FPath) {
      if (--It->Depth == 0) {
        // Removed while it is held, so that no folder keeps lock files; the lock goes with its
        // descriptor.
        if (!It->OfFile) ::unlink(It->Path.constData());
        if (It->FileFd >= 0) ::close(It->FileFd);
        ::close(It->Fd);
        Held.erase(It);
      }
      return;
    }
}
