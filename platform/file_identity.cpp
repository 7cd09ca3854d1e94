#include "platform/file_identity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace {
// What one list last saw of one file.
struct TSeen {
  QString Path;  // where it was met, links followed
  TFileList List;
  TSince How;  // Read, Written or Missing; a refusal is a Read with Refused set
  bool Refused;
  // Refused because it could not be opened at all (not for its lines): once it can, Load reads it.
  bool Unreadable;
  TFileState State;  // unknown for Missing
};

std::vector<TSeen>& Seen() {
  static std::vector<TSeen> Files;
  return Files;
}

bool StatFile(const QString& FileName, struct stat& St) {
  return !FileName.isEmpty() && ::stat(QFile::encodeName(FileName).constData(), &St) == 0;
}

bool SameFile(const TFileState& S, const struct stat& St) {
  return S.Known && S.Device == St.st_dev && S.Inode == St.st_ino;
}
bool SameFile(const TFileState& A, const TFileState& B) {
  return A.Known && B.Known && A.Device == B.Device && A.Inode == B.Inode;
}

bool SameTime(const timespec& A, const timespec& B) {
  return A.tv_sec == B.tv_sec && A.tv_nsec == B.tv_nsec;
}

void Note(const QString& FileName, TFileList List, TSince How, bool Refused,
          const TFileState& State) {
  const QString Path = FilePlace(FileName);
  TSeen S{Path, List, How, Refused, false, State};
  if (How != TSince::Missing && !S.State.Known) {
    // A file that could not be opened is noted as it is now: nothing of it was read. Anything but
    // a regular file is refused by the writer for what it is.
    struct stat St {};
    if (!StatFile(FileName, St) || !S_ISREG(St.st_mode)) return;
    S.State = StateOf(St);
  }
  S.Unreadable = Refused && ::access(QFile::encodeName(FileName).constData(), R_OK) != 0;
  auto& All = Seen();
  std::erase_if(All, [&](const TSeen& O) {
    return O.List == List && (O.Path == Path || SameFile(O.State, S.State));
  });
  All.push_back(std::move(S));
}

// A refusal that still holds for this file, whichever list refused it. Where the stamps cannot
// tell and nothing was read to compare, the refusal stands.
const TSeen* StandingRefusal(const struct stat& St, const QString& Path) {
  for (const TSeen& S : Seen())
    if (S.Refused && SameFile(S.State, St) && StillTheSame(S.State, St, Path, true)) return &S;
  return nullptr;
}
}  // namespace

QString FilePlace(const QString& FileName) {
  const QFileInfo Info(FileName);
  if (const QString Real = Info.canonicalFilePath(); !Real.isEmpty()) return Real;
  if (const QString Folder = QFileInfo(Info.absolutePath()).canonicalFilePath(); !Folder.isEmpty())
    return Folder + '/' + Info.fileName();
  return QDir::cleanPath(Info.absoluteFilePath());
}

TFileState StateOf(const struct stat& St) {
  TFileState S;
  S.Known = true;
  S.Device = St.st_dev;
  S.Inode = St.st_ino;
  S.Size = St.st_size;
  S.Modified = St.st_mtim;
  S.Changed = St.st_ctim;
  return S;
}

QByteArray TextDigest(const QByteArray& Bytes) {
  return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha1);
}

QByteArray FileDigest(const QString& FileName, TFileState* State) {
  if (State) *State = {};
  const int Fd =
      ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (Fd < 0) return {};
  struct stat St {};
  QCryptographicHash Hash(QCryptographicHash::Sha1);
  bool Ok = ::fstat(Fd, &St) == 0 && S_ISREG(St.st_mode);
  char Chunk[65536];
  while (Ok) {
    const ssize_t N = ::read(Fd, Chunk, sizeof Chunk);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) {
      Ok = N == 0;
      break;
    }
    Hash.addData(QByteArrayView(Chunk, static_cast<qsizetype>(N)));
  }
  ::close(Fd);
  if (!Ok) return {};
  if (State) {
    *State = StateOf(St);
    State->Digest = Hash.result();
  }
  return Hash.result();
}

bool StillTheSame(const TFileState& Was, const struct stat& St, const QString& Path, bool Unsure) {
  if (!SameFile(Was, St) || Was.Size != St.st_size || !SameTime(Was.Modified, St.st_mtim))
    return false;
  // A stamp of whole seconds cannot tell a change made within the second it was taken in; and a
  // modification time set back leaves only the change time moved (a chmod moves it too).
  const bool Coarse = Was.Modified.tv_nsec == 0;
  if (!Coarse && SameTime(Was.Changed, St.st_ctim)) return true;
  if (Was.Digest.isEmpty()) return Unsure;
  return FileDigest(Path) == Was.Digest;
}

void NoteFileRead(const QString& FileName, const TFileState& Read, TFileList List) {
  Note(FileName, List, TSince::Read, false, Read);
}
void NoteUnreadFile(const QString& FileName, const TFileState& Read, TFileList List) {
  Note(FileName, List, TSince::Read, true, Read);
}
void NoteFileMissing(const QString& FileName, TFileList List) {
  if (List != TFileList::None) Note(FileName, List, TSince::Missing, false, {});
}

void NoteFileWritten(const QString& FileName, const TFileState& Written, TFileList List) {
  // What any list saw of this file, by its place or by what it is, is gone.
  const QString Path = FilePlace(FileName);
  std::erase_if(Seen(), [&](const TSeen& S) {
    return (S.Path == Path && S.List == List) || SameFile(S.State, Written);
  });
  if (List != TFileList::None && Written.Known)
    Seen().push_back({Path, List, TSince::Written, false, false, Written});
}

TReplaceCheck ReplaceCheck(const QString& Target, const struct stat& St, TFileList List) {
  const QString Path = FilePlace(Target);
  const TSeen* Own = nullptr;
  bool Refused = false;
  for (const TSeen& S : Seen()) {
    const bool Same = SameFile(S.State, St);
    Refused = Refused || (Same && S.Refused);
    // The file this list last met at this place, or the same file met elsewhere.
    if (List != TFileList::None && S.List == List && (Same || S.Path == Path) && (!Own || Same))
      Own = &S;
  }
  if (Own && !Own->Refused && Own->How != TSince::Missing &&
      StillTheSame(Own->State, St, Path, false))
    return {TReplace::Free, Own->How};
  if (StandingRefusal(St, Path)) return {TReplace::Unread, TSince::Nothing};
  if (List == TFileList::None) return {};
  if (!Own) return {Refused ? TReplace::Changed : TReplace::Unknown, TSince::Nothing};
  if (Own->How == TSince::Missing) return {TReplace::Unknown, TSince::Missing};
  return {TReplace::Changed, Own->How};
}

TReplaceCheck ReplaceCheck(const QString& FileName, TFileList List) {
  struct stat St {};
  return StatFile(FileName, St) ? ReplaceCheck(FileName, St, List) : TReplaceCheck{};
}

QString UnreadFileAdvice(const QString& FileName) {
  struct stat St {};
  const TSeen* S = StatFile(FileName, St) ? StandingRefusal(St, FilePlace(FileName)) : nullptr;
  if (S && S->Unreadable && ::access(QFile::encodeName(FileName).constData(), R_OK) == 0)
    return QStringLiteral("It can be read now: Load will read it");
  return QStringLiteral("Load it again once it is repaired");
}

void ForgetSeenFiles() { Seen().clear(); }

QString CleanFileName(const QString& FileName) {
  if (FileName.isEmpty()) return FileName;
  const QString Clean = QDir::cleanPath(FileName);
  if (Clean == FileName) return FileName;
  // The folders as the system finds them: ".." goes up from where a link leads, not from the
  // link's own place.
  const qsizetype Slash = FileName.lastIndexOf('/');
  const QString Folder =
      Slash < 0 ? QStringLiteral(".") : FileName.left(std::max<qsizetype>(Slash, 1));
  const QString Real = QFileInfo(Folder).canonicalFilePath();
  const QString CleanReal = QFileInfo(QFileInfo(Clean).path()).canonicalFilePath();
  if (Real.isEmpty() || CleanReal.isEmpty() || Real == CleanReal) return Clean;
  const QString Name = FileName.mid(Slash + 1);
  return QDir::cleanPath(Real + '/' + (Name.isEmpty() ? QStringLiteral(".") : Name));
}
