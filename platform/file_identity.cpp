#include "platform/file_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace {
// What one list last saw of one file.
struct TSeen {
  dev_t Device;
  ino_t Inode;
  TFileList List;
  bool Refused;
  // Refused because it could not be opened at all (not for its lines): once it can, Load reads it.
  bool Unreadable;
  off_t Size;
  timespec Modified;
};

std::vector<TSeen>& Seen() {
  static std::vector<TSeen> Files;
  return Files;
}

bool StatFile(const QString& FileName, struct stat& St) {
  return !FileName.isEmpty() && ::stat(QFile::encodeName(FileName).constData(), &St) == 0;
}

bool SameFile(const TSeen& S, const struct stat& St) {
  return S.Device == St.st_dev && S.Inode == St.st_ino;
}

// The same file with the same contents as far as its state tells: a time stamp set again (touch,
// cp -p), an append or a copy over it are changes; a chmod is not.
bool Unchanged(const TSeen& S, const struct stat& St) {
  return SameFile(S, St) && S.Size == St.st_size && S.Modified.tv_sec == St.st_mtim.tv_sec &&
         S.Modified.tv_nsec == St.st_mtim.tv_nsec;
}

void Note(const QString& FileName, TFileList List, bool Refused) {
  struct stat St {};
  // Anything else is refused by the writer for what it is.
  if (!StatFile(FileName, St) || !S_ISREG(St.st_mode)) return;
  const bool Unreadable = Refused && ::access(QFile::encodeName(FileName).constData(), R_OK) != 0;
  const TSeen S{St.st_dev, St.st_ino, List, Refused, Unreadable, St.st_size, St.st_mtim};
  auto& All = Seen();
  const auto It = std::find_if(All.begin(), All.end(),
                               [&](const TSeen& O) { return O.List == List && SameFile(O, St); });
  if (It == All.end())
    All.push_back(S);
  else
    *It = S;
}

// A refusal that still holds for this file, whichever list refused it.
const TSeen* StandingRefusal(const struct stat& St) {
  for (const TSeen& S : Seen())
    if (S.Refused && Unchanged(S, St)) return &S;
  return nullptr;
}
}  // namespace

void NoteFileRead(const QString& FileName, TFileList List) { Note(FileName, List, false); }
void NoteUnreadFile(const QString& FileName, TFileList List) { Note(FileName, List, true); }

void NoteFileWritten(const QString& FileName, TFileList List) {
  struct stat St {};
  if (!StatFile(FileName, St)) return;
  std::erase_if(Seen(), [&](const TSeen& S) { return SameFile(S, St); });
  if (List != TFileList::None) Note(FileName, List, false);
}

TReplace ReplaceCheck(const struct stat& St, TFileList List) {
  const TSeen* Own = nullptr;
  bool Refused = false;
  for (const TSeen& S : Seen()) {
    if (!SameFile(S, St)) continue;
    if (S.List == List && List != TFileList::None) Own = &S;
    Refused = Refused || S.Refused;
  }
  if (Own && !Own->Refused && Unchanged(*Own, St)) return TReplace::Free;
  if (StandingRefusal(St)) return TReplace::Unread;
  if (List == TFileList::None) return TReplace::Free;
  return Own || Refused ? TReplace::Changed : TReplace::Unknown;
}

TReplace ReplaceCheck(const QString& FileName, TFileList List) {
  struct stat St {};
  return StatFile(FileName, St) ? ReplaceCheck(St, List) : TReplace::Free;
}

QString UnreadFileAdvice(const QString& FileName) {
  struct stat St {};
  const TSeen* S = StatFile(FileName, St) ? StandingRefusal(St) : nullptr;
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
