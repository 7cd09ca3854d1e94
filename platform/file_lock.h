#pragma once
// The lock that makes a save of a file that several windows write one held step: an advisory
// lock (flock) on a file beside it, ".NAME.lock", which the system releases when its holder ends,
// however it ends, so that a killed window never blocks the next. A folder that takes no new file
// has its files rewritten in place; there the file itself carries the lock.
//
// Within one thread the lock is taken again without waiting (a held step's own write takes it
// too); two threads, like two windows, wait for each other.
#include <QByteArray>
#include <QString>

#include "platform/text_file.h"

class TFileLock {
 public:
  TFileLock() = default;
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // Takes the lock of Target (the file a name leads to, links followed), waiting a bounded time.
  // A lock that another window holds all that time is Busy, one that cannot be made or opened is
  // the system's reason; both name FileName. Where neither the lock nor the file can be there (no
  // folder, or a closed one without the file), there is nothing to lock, and the write that
  // follows says why it cannot be made.
  TFileStatus Take(const QString& FileName, const QString& Target);

 private:
  QByteArray FPath;
};
