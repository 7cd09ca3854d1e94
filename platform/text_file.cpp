#include "platform/text_file.h"

#include "platform/codepage.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace {
QString SystemError(int Code) { return QString::fromLocal8Bit(std::strerror(Code)); }

// Closes a descriptor at the end of its scope.
struct TFd {
  int Fd = -1;
  ~TFd() {
    if (Fd >= 0) ::close(Fd);
  }
};

// Why is what follows the file's name: a sentence about it ("is a directory") or a reason.
TFileStatus Fail(TFileError Code, const QString& FileName, const QString& Why, int Errno = 0,
                 TFileOp Op = TFileOp::Read) {
  const bool Sentence = Why.startsWith(QStringLiteral("is ")) ||
                        Why.startsWith(QStringLiteral("does ")) ||
                        Why.startsWith(QStringLiteral("has "));
  return {Code, Op, FileName, Errno, Sentence ? "it " + Why : Why};
}

TFileStatus SystemFail(int Errno, const QString& FileName, TFileOp Op) {
  const TFileError Code = Errno == ELOOP                           ? TFileError::LinkLoop
                          : Errno == ENOENT && Op == TFileOp::Read ? TFileError::Missing
                          : Errno == EISDIR                        ? TFileError::Directory
                          : Errno == EROFS                         ? TFileError::ReadOnly
                                                                   : TFileError::System;
  return Fail(Code, FileName, SystemError(Errno), Errno, Op);
}

TFileStatus WriteFail(TFileError Code, const QString& FileName, const QString& Why) {
  return Fail(Code, FileName, Why, 0, TFileOp::Write);
}

mode_t CurrentUmask() {
  static const mode_t Mask = [] {
    const mode_t M = ::umask(022);
    ::umask(M);
    return M;
  }();
  return Mask;
}
}  // namespace

QStringList SplitLines(const QString& Text) {
  QStringList Lines;
  qsizetype Start = 0, n = Text.size();
  for (qsizetype i = 0; i < n; ++i) {
    QChar c = Text[i];
    if (c != u'\r' && c != u'\n') continue;
    Lines << Text.mid(Start, i - Start);
    if (c == u'\r' && i + 1 < n && Text[i + 1] == u'\n') ++i;
    Start = i + 1;
  }
  if (Start < n) Lines << Text.mid(Start);
  return Lines;
}

TReadStatus ReadFileBytes(const QString& FileName, QByteArray& Bytes, qint64 Limit,
                          bool WithDigest) {
  const QByteArray Path = QFile::encodeName(FileName);
  TFd F;
  // Not blocking, so that a pipe does not wait for a writer; it is refused just below.
  F.Fd = ::open(Path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (F.Fd < 0) {
    const int E = errno;
    if (E == ENOENT) return Fail(TFileError::Missing, FileName, "does not exist", E);
    return SystemFail(E, FileName, TFileOp::Read);
  }
  struct stat St {};
  if (::fstat(F.Fd, &St) != 0) return SystemFail(errno, FileName, TFileOp::Read);
  if (S_ISDIR(St.st_mode)) return Fail(TFileError::Directory, FileName, "is a directory");
  if (!S_ISREG(St.st_mode)) return Fail(TFileError::NotRegular, FileName, "is not a regular file");
  const QString TooLarge = Limit >= 1024 * 1024
                               ? QStringLiteral("is larger than %1 MB").arg(Limit / (1024 * 1024))
                               : QStringLiteral("is larger than %1 bytes").arg(Limit);
  // The file as it was when its reading began: one changed while it is read is not what was read.
  const TFileState State = StateOf(St);
  const auto Refused = [&](TFileError Code, const QString& Why) {
    TFileStatus S = Fail(Code, FileName, Why);
    S.State = State;
    return S;
  };
  if (St.st_size > Limit) return Refused(TFileError::TooLarge, TooLarge);
  // The size is only a hint (a file may grow while it is read): the limit holds while reading.
  QByteArray Data;
  Data.reserve(static_cast<qsizetype>(St.st_size) + 1);
  char Chunk[65536];
  for (;;) {
    const ssize_t N = ::read(F.Fd, Chunk, sizeof Chunk);
    if (N < 0) {
      if (errno == EINTR) continue;
      return SystemFail(errno, FileName, TFileOp::Read);
    }
    if (N == 0) break;
    if (Data.size() + N > Limit) return Refused(TFileError::TooLarge, TooLarge);
    Data.append(Chunk, static_cast<qsizetype>(N));
  }
  TFileStatus Read;
  Read.State = State;
  if (WithDigest) Read.State.Digest = TextDigest(Data);
  Bytes = std::move(Data);
  return Read;
}

bool ReadTextFile(const QString& FileName, QString& Text, QString* Error, TReadStatus* Status,
                  TTextEncoding* Encoding) {
  QByteArray Bytes;
  const TReadStatus S = ReadFileBytes(FileName, Bytes);
  if (Status) *Status = S;
  if (!S.Ok()) {
    if (Error) *Error = S.Text();
    return false;
  }
  Text =
      DecodeText(std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())), Encoding);
  return true;
}

TReadStatus ReadTextUtf8(const QString& FileName, QByteArray& Utf8, TTextEncoding* Encoding,
                         QByteArray* Digest, qint64 Limit) {
  QByteArray Bytes;
  const TReadStatus S = ReadFileBytes(FileName, Bytes, Limit, Digest != nullptr);
  if (!S.Ok()) return S;
  if (Digest) *Digest = S.State.Digest;
  const std::string_view View(Bytes.constData(), static_cast<size_t>(Bytes.size()));
  TTextEncoding Found = DetectEncoding(View);
  // UTF-8 is taken over as it is, so that a large file is not held twice.
  if (Found == TTextEncoding::Utf8Bom && IsValidUtf8(View.substr(3))) {
    Bytes.remove(0, 3);
    Utf8 = std::move(Bytes);
  } else if (Found == TTextEncoding::Utf8) {
    Utf8 = std::move(Bytes);
  } else {
    Utf8 = KeptUtf8(View.substr(ByteOrderMark(Found).size()), Found);
  }
  if (Encoding) *Encoding = Found;
  return S;
}

qsizetype ParsedTextStart(QByteArrayView Utf8) {
  qsizetype At = 0;
  while (Utf8.sliced(At).startsWith("\xEF\xBB\xBF")) At += 3;
  return At;
}

namespace {
// Split as UTF-8 bytes and decoded a line at a time, so that the whole text is never held twice
// beside its lines; a file of more than MaxLines lines is refused before a line is made.
bool ReadLinesWithin(const QString& FileName, QStringList& Lines, QString* Error,
                     TReadStatus* Status, qint64 MaxBytes, qsizetype MaxLines) {
  // A list's read keeps a digest of its bytes: a later save compares them where the file's time
  // stamps cannot tell.
  QByteArray Utf8, Digest;
  TReadStatus S =
      ReadTextUtf8(FileName, Utf8, nullptr, MaxLines >= 0 ? &Digest : nullptr, MaxBytes);
  const char* P = Utf8.constData();
  const qsizetype N = Utf8.size();
  if (S.Ok() && MaxLines >= 0) {
    // Line ends (CR LF counted once), and a last line without one.
    qsizetype Count = N > 0 && P[N - 1] != '\n' && P[N - 1] != '\r' ? 1 : 0;
    for (qsizetype I = 0; I < N; ++I)
      if (P[I] == '\n' || (P[I] == '\r' && (I + 1 == N || P[I + 1] != '\n'))) ++Count;
    if (Count > MaxLines) {
      const TFileState Read = S.State;
      S = Fail(TFileError::TooLarge, FileName,
               QStringLiteral("has more than %1 lines").arg(MaxLines));
      S.State = Read;
    }
  }
  if (Status) *Status = S;
  if (!S.Ok()) {
    if (Error) *Error = S.Text();
    return false;
  }
  QStringList Read;
  qsizetype Start = ParsedTextStart(Utf8);
  for (qsizetype I = Start; I < N; ++I) {
    if (P[I] != '\r' && P[I] != '\n') continue;
    Read << KeptText(P + Start, I - Start);
    if (P[I] == '\r' && I + 1 < N && P[I + 1] == '\n') ++I;
    Start = I + 1;
  }
  if (Start < N) Read << KeptText(P + Start, N - Start);
  Lines = std::move(Read);
  return true;
}
}  // namespace

bool ReadTextLines(const QString& FileName, QStringList& Lines, QString* Error,
                   TReadStatus* Status) {
  return ReadLinesWithin(FileName, Lines, Error, Status, MaxTextFileSize, -1);
}

bool ReadListLines(const QString& FileName, QStringList& Lines, QString* Error, TReadStatus* Status,
                   TFileList List) {
  TReadStatus S;
  const bool Ok = ReadLinesWithin(FileName, Lines, Error, &S, MaxListFileSize, MaxListFileLines);
  // The lists are saved back where they came from: a file that is there and was refused keeps
  // what it holds, and one that appears where there was none is no file the list has read.
  if (!Ok && !S.Missing()) NoteUnreadFile(FileName, S.State, List);
  if (S.Missing()) NoteFileMissing(FileName, List);
  if (Status) *Status = S;
  return Ok;
}

namespace {
qint64& FailWritesAfter() {
  static qint64 Bytes = -1;
  return Bytes;
}

int& FailRenameWith() {
  static int Code = 0;
  return Code;
}

int Rename(const char* From, const char* To) {
  if (const int Code = std::exchange(FailRenameWith(), 0); Code != 0) return Code;
  return ::rename(From, To) == 0 ? 0 : errno;
}

// 0 when every byte reached the descriptor, else the error number.
int WriteAll(int Fd, const QByteArray& Bytes) {
  const char* P = Bytes.constData();
  qsizetype Left = Bytes.size();
  while (Left > 0) {
    size_t Ask = static_cast<size_t>(Left);
    qint64& Budget = FailWritesAfter();
    if (Budget == 0) {
      Budget = -1;  // one failure, as a disk that fills and is freed again
      return ENOSPC;
    }
    if (Budget > 0) Ask = std::min<size_t>(Ask, static_cast<size_t>(Budget));
    const ssize_t N = ::write(Fd, P, Ask);
    if (N < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (N == 0) return ENOSPC;
    if (Budget > 0) Budget -= N;
    P += N;
    Left -= N;
  }
  return 0;
}

// Writes Bytes over the file's contents and cuts it to their length; 0 or the error number.
int Overwrite(int Fd, const QByteArray& Bytes) {
  if (::lseek(Fd, 0, SEEK_SET) != 0) return errno;
  if (const int Code = WriteAll(Fd, Bytes); Code != 0) return Code;
  return ::ftruncate(Fd, static_cast<off_t>(Bytes.size())) == 0 ? 0 : errno;
}

// For a folder that takes no new file, or a file that a new one could not stand in for, where
// the file may be written. Not atomic, so the disk space is reserved first (a full disk refuses
// before the first old byte goes), and should a write fail all the same, the old contents go
// back. Written, the file's state as it is then.
int WriteInPlace(TFd& File, const QString& Target, const QByteArray& Bytes, TFileState& Written) {
  QByteArray Old;
  const bool Kept = ReadFileBytes(Target, Old).Ok();
  int Code = Bytes.isEmpty() ? 0 : ::posix_fallocate(File.Fd, 0, static_cast<off_t>(Bytes.size()));
  // Other answers mean the file system cannot reserve; the write itself finds out then.
  if (Code != ENOSPC && Code != EDQUOT && Code != EFBIG) Code = 0;
  if (Code == 0) Code = Overwrite(File.Fd, Bytes);
  // A reservation may have grown the file before it failed: the old length comes back too.
  if (Code != 0 && Kept) Overwrite(File.Fd, Old);
  if (Code == 0 && ::fsync(File.Fd) != 0 && errno != EINVAL && errno != EROFS) Code = errno;
  if (struct stat St{}; Code == 0 && ::fstat(File.Fd, &St) == 0) Written = StateOf(St);
  const int Fd = File.Fd;
  File.Fd = -1;
  if (::close(Fd) != 0 && Code == 0) Code = errno;
  return Code;
}

// The file a name leads to through any chain of links (a link to a link included); the name
// itself when it is no link.
QString LinkedFile(const QString& FileName) {
  QString Target = FileName;
  for (int Hop = 0; Hop < 40; ++Hop) {  // a loop of links is left to OpenOld to refuse
    const QFileInfo Info(Target);
    if (!Info.isSymLink()) break;
    const QString Next = Info.symLinkTarget();
    if (Next.isEmpty()) break;
    Target = Next;
  }
  return Target;
}

// The file found where a list's save would replace it, with what the list did there before: the
// user is asked, and the save runs again if the answer is yes.
TFileStatus FoundChanged(const QString& FileName, const QString& Target, TSince Since) {
  TFileStatus S = WriteFail(TFileError::Changed, FileName,
                            ReplaceReason(Since) + ", and saving would replace it");
  FileDigest(Target, &S.State);
  S.Since = Since;
  return S;
}

// The old file at Target, opened for writing: a file its owner made read-only is not replaced
// behind his back by a new one renamed over it (which only the folder's rights would stop). Old
// stays closed and Mode is the new file's when there is none; Was is the old file's status. Only
// a name that leads nowhere is no old file: a loop of links, or a folder that may not be searched,
// is refused, else the new file would be renamed over the last link and the links would be gone.
TFileStatus OpenOld(const QString& FileName, const QString& Target, TFd& Old, mode_t& Mode,
                    struct stat& Was, TFileList List = TFileList::None,
                    const TFileState* Agreed = nullptr) {
  const QByteArray TargetPath = QFile::encodeName(Target);
  Mode = 0666 & ~CurrentUmask();
  struct stat& St = Was;
  if (::stat(TargetPath.constData(), &St) != 0) {
    if (errno == ENOENT) return {};
    return SystemFail(errno, FileName, TFileOp::Write);
  }
  if (S_ISDIR(St.st_mode)) return WriteFail(TFileError::Directory, FileName, "is a directory");
  if (!S_ISREG(St.st_mode))
    return WriteFail(TFileError::NotRegular, FileName, "is not a regular file");
  const TReplaceCheck Check = ReplaceCheck(Target, St, List);
  if (Check.Verdict == TReplace::Unread) return UnreadFileKept(FileName);
  // Refused before any question: a yes would only lead to the refusal.
  Mode = St.st_mode & 07777;
  // No write bit is read-only for everyone, root included, who may open it all the same.
  if ((Mode & 0222) == 0) return WriteFail(TFileError::ReadOnly, FileName, "is read-only");
  Old.Fd = ::open(TargetPath.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (Old.Fd < 0) {
    const int Code = errno;
    if (Code == EACCES || Code == EPERM)
      return Fail(TFileError::ReadOnly, FileName, "is read-only", Code, TFileOp::Write);
    return SystemFail(Code, FileName, TFileOp::Write);
  }
  // A yes holds for the file it was given for, and for no other put there since.
  if (Check.Verdict != TReplace::Free &&
      (!Agreed || !Agreed->Known || !StillTheSame(*Agreed, St, Target, false))) {
    ::close(std::exchange(Old.Fd, -1));
    return FoundChanged(FileName, Target, Check.Since);
  }
  return {};
}

std::function<void()>& BeforeReplace() {
  static std::function<void()> Hook;
  return Hook;
}

// Whether the new file at Fd can stand for the old one: the same owner and group (given to it
// where this user may), so that a save does not hand another user's file to the saver.
bool TakesOwner(int Fd, const struct stat& Old) {
  struct stat St {};
  if (::fstat(Fd, &St) != 0) return false;
  if (St.st_uid == Old.st_uid && St.st_gid == Old.st_gid) return true;
  return ::fchown(Fd, Old.st_uid, Old.st_gid) == 0;
}
}  // namespace

void SetFailWritesAfter(qint64 Bytes) { FailWritesAfter() = Bytes; }
void SetFailNextRename(int Errno) { FailRenameWith() = Errno; }
void SetBeforeReplace(std::function<void()> Hook) { BeforeReplace() = std::move(Hook); }

TFileStatus CanWriteFile(const QString& Asked) {
  const QString FileName = CleanFileName(Asked);
  if (FileName.isEmpty()) return WriteFail(TFileError::NoName, FileName, "no file name was given");
  const QString Target = LinkedFile(FileName);
  TFd Old;
  mode_t Mode = 0;
  struct stat Was {};
  if (TFileStatus S = OpenOld(FileName, Target, Old, Mode, Was); !S.Ok()) return S;
  if (Old.Fd >= 0 || QFileInfo(QFileInfo(Target).absolutePath()).isDir()) return {};
  return SystemFail(ENOENT, FileName, TFileOp::Write);
}

TFileStatus WriteFileBytes(const QString& Asked, const QByteArray& Bytes, TFileList List,
                           const TFileState* Agreed) {
  // The name as the messages show it, and as the file is reached: the same file either way.
  const QString FileName = CleanFileName(Asked);
  if (FileName.isEmpty()) return WriteFail(TFileError::NoName, FileName, "no file name was given");
  // The file a name leads to, its links followed (so that they stay and the file they name gets
  // the new text).
  const QString Target = LinkedFile(FileName);
  // A list's check and its rename are one step that no other window enters between.
  TFileLock Lock;
  if (List != TFileList::None)
    if (TFileStatus S = Lock.Take(FileName, Target); !S.Ok()) return S;
  TFd Old;
  mode_t Mode = 0;
  struct stat Was {};
  if (TFileStatus S = OpenOld(FileName, Target, Old, Mode, Was, List, Agreed); !S.Ok()) return S;
  const auto Done = [&](int Code, TFileState Written) {
    if (Code != 0) return SystemFail(Code, FileName, TFileOp::Write);
    TFileStatus S;
    S.Op = TFileOp::Write;
    S.FileName = FileName;
    S.State = std::move(Written);
    if (List != TFileList::None && S.State.Known) S.State.Digest = TextDigest(Bytes);
    NoteFileWritten(Target, S.State, List);
    return S;
  };
  const auto InPlace = [&] {
    if (const std::function<void()>& Hook = BeforeReplace()) Hook();
    TFileState Written;
    const int Code = WriteInPlace(Old, Target, Bytes, Written);
    return Done(Code, Written);
  };
  // Another name of the same file (a hard link) would keep the old text beside a new file.
  if (Old.Fd >= 0 && Was.st_nlink > 1) return InPlace();
  const QByteArray TargetPath = QFile::encodeName(Target);
  const QFileInfo TargetInfo(Target);
  RemoveStaleTemporaries(Target);
  // The writer's process in the name: a later run can tell a temporary that a killed write left
  // from one that another running window is writing.
  QByteArray Temp = QFile::encodeName(TargetInfo.absolutePath() + "/." + TargetInfo.fileName() +
                                      "." + QString::number(::getpid()) + ".XXXXXX");
  TFd F;
  F.Fd = ::mkstemp(Temp.data());
  if (F.Fd < 0) {
    const int Code = errno;
    // No new file: a closed folder, or a disk without a free file entry (its reservation then
    // tells whether there is room).
    if (Old.Fd >= 0 && (Code == EACCES || Code == EPERM || Code == ENOSPC || Code == EDQUOT))
      return InPlace();
    return Done(Code, {});
  }
  const auto Discard = [&] {
    if (F.Fd >= 0) ::close(std::exchange(F.Fd, -1));
    ::unlink(Temp.constData());
  };
  const auto Abandon = [&](int Code) {
    Discard();
    return Done(Code, {});
  };
  // A file that is not the saver's own keeps its owner and group, or is written in place.
  if (Old.Fd >= 0 && !TakesOwner(F.Fd, Was)) {
    Discard();
    return InPlace();
  }
  if (const int Code = WriteAll(F.Fd, Bytes); Code != 0) return Abandon(Code);
  // After the owner: a change of owner takes the set-id bits away.
  if (::fchmod(F.Fd, Mode) != 0) return Abandon(errno);
  if (::fsync(F.Fd) != 0 && errno != EINVAL && errno != EROFS) return Abandon(errno);
  if (const std::function<void()>& Hook = BeforeReplace()) Hook();
  if (const int Code = Rename(Temp.constData(), TargetPath.constData()); Code != 0) {
    // A folder may let a file be written but not replaced (the sticky bit keeps another user's
    // file in place): rewritten in place, as where the folder takes no new file.
    if (Old.Fd < 0 || (Code != EPERM && Code != EACCES && Code != EBUSY)) return Abandon(Code);
    Discard();
    TFileState Written;
    return Done(WriteInPlace(Old, Target, Bytes, Written), Written);
  }
  // The file renamed in, as its own descriptor tells it: the name may lead to another window's
  // file by now.
  TFileState Written;
  if (struct stat St{}; ::fstat(F.Fd, &St) == 0) Written = StateOf(St);
  ::close(std::exchange(F.Fd, -1));
  return Done(0, Written);
}

void RemoveStaleTemporaries(const QString& FileName) {
  const QFileInfo Target(LinkedFile(CleanFileName(FileName)));
  const QByteArray Folder = QFile::encodeName(Target.absolutePath());
  const QByteArray Prefix = QFile::encodeName("." + Target.fileName() + ".");
  DIR* D = ::opendir(Folder.constData());
  if (!D) return;
  const int DirFd = ::dirfd(D);
  while (const dirent* Entry = ::readdir(D)) {
    // ".name.PID.XXXXXX", as the writer names them.
    const std::string_view Name(Entry->d_name);
    if (!Name.starts_with(std::string_view(Prefix.constData(), Prefix.size()))) continue;
    const std::string_view Rest = Name.substr(Prefix.size());
    const size_t Dot = Rest.find('.');
    if (Dot == 0 || Dot == std::string_view::npos || Rest.size() - Dot - 1 != 6) continue;
    pid_t Pid = 0;
    const auto [End, Error] = std::from_chars(Rest.data(), Rest.data() + Dot, Pid);
    if (Error != std::errc() || End != Rest.data() + Dot || Pid <= 0) continue;
    // Only a writer that is gone, and our own process (no write of ours is under way while this
    // runs); another running window's temporary is its write in progress.
    if (Pid != ::getpid() && (::kill(Pid, 0) == 0 || errno != ESRCH)) continue;
    struct stat St {};
    if (::fstatat(DirFd, Entry->d_name, &St, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(St.st_mode) ||
        St.st_uid != ::geteuid())
      continue;
    ::unlinkat(DirFd, Entry->d_name, 0);
  }
  ::closedir(D);
}

void KeepLeadingFeff(QByteArray& Utf8) {
  if (Utf8.startsWith("\xEF\xBB\xBF")) Utf8.prepend("\xEF\xBB\xBF");
}

TFileStatus HoldFile(const QString& FileName, const std::function<TFileStatus()>& Step) {
  const QString Clean = CleanFileName(FileName);
  TFileLock Lock;
  if (TFileStatus S = Lock.Take(Clean, LinkedFile(Clean)); !S.Ok()) return S;
  return Step();
}

TFileStatus WriteMerged(const QString& FileName, const std::function<TFileStatus()>& Attempt) {
  // Each refusal means a writer that takes no lock changed the file between the read and the
  // write: a few of them end.
  TFileStatus S = HoldFile(FileName, Attempt);
  for (int Again = 0; Again < 8 && S.Code == TFileError::Changed; ++Again)
    S = HoldFile(FileName, Attempt);
  return S;
}

TFileStatus WriteTextFile(const QString& FileName, const QString& Text) {
  QByteArray Bytes = Utf8Of(Text);
  KeepLeadingFeff(Bytes);
  return WriteFileBytes(FileName, Bytes);
}

TFileStatus WriteTextLines(const QString& FileName, const QStringList& Lines, TFileList List,
                           const TFileState* Agreed) {
  QByteArray Bytes;
  // Room for plain text at once: grown step by step, a large file would be held twice meanwhile.
  qsizetype Size = 0;
  for (const QString& Line : Lines) Size += Line.size() + 1;
  Bytes.reserve(Size);
  for (const QString& Line : Lines) {
    Bytes += Utf8Of(Line);
    Bytes += '\n';
  }
  KeepLeadingFeff(Bytes);
  return WriteFileBytes(FileName, Bytes, List, Agreed);
}

QByteArrayView ByteOrderMark(TTextEncoding Encoding) {
  switch (Encoding) {
    case TTextEncoding::Utf8Bom:
      return "\xEF\xBB\xBF";
    case TTextEncoding::Utf16Le:
      return "\xFF\xFE";
    case TTextEncoding::Utf16Be:
      return "\xFE\xFF";
    case TTextEncoding::Utf8:
    case TTextEncoding::Cp1252:
      break;
  }
  return {};
}

bool AppendKeptText(QByteArrayView Utf8, TTextEncoding Encoding, QByteArray& Bytes) {
  const char* P = Utf8.data();
  const qsizetype N = Utf8.size();
  const bool Little = Encoding == TTextEncoding::Utf16Le;
  const auto PutUnit = [&](char16_t U) {
    const char Lo = static_cast<char>(U & 0xFF), Hi = static_cast<char>(U >> 8);
    Bytes += Little ? Lo : Hi;
    Bytes += Little ? Hi : Lo;
  };
  for (qsizetype I = 0; I < N;) {
    const auto B = static_cast<unsigned char>(P[I]);
    const TKeptChar K = B < 0x80 ? TKeptChar{B, 1} : NextKeptChar(P + I, N - I);
    const QByteArrayView Seq(P + I, K.Size);
    I += K.Size;
    if (K.Code >= KeptByteBase) {
      Bytes += static_cast<char>(K.Code - KeptByteBase);  // a byte that was no character
      continue;
    }
    switch (Encoding) {
      case TTextEncoding::Utf8:
      case TTextEncoding::Utf8Bom:
        if (IsSurrogate(K.Code))
          Bytes += "\xEF\xBF\xBD";  // UTF-8 cannot hold a unit without its pair
        else
          Bytes += Seq;
        break;
      case TTextEncoding::Cp1252: {
        const unsigned char C = UnicodeToCp1252(K.Code);
        if (C == Cp1252Replacement && K.Code != Cp1252Replacement) return false;
        Bytes += static_cast<char>(C);
        break;
      }
      case TTextEncoding::Utf16Le:
      case TTextEncoding::Utf16Be:
        if (K.Code >= 0x10000) {
          PutUnit(QChar::highSurrogate(K.Code));
          PutUnit(QChar::lowSurrogate(K.Code));
        } else {
          PutUnit(static_cast<char16_t>(K.Code));
        }
        break;
    }
  }
  return true;
}

bool EncodeUtf8Text(const QByteArray& Utf8, TTextEncoding Encoding, QByteArray& Bytes) {
  const bool Utf16 = Encoding == TTextEncoding::Utf16Le || Encoding == TTextEncoding::Utf16Be;
  Bytes.clear();
  Bytes.reserve(Utf16 ? 2 + 2 * Utf8.size() : 3 + Utf8.size());
  Bytes += ByteOrderMark(Encoding);
  return AppendKeptText(Utf8, Encoding, Bytes);
}

bool EncodeText(const QString& Text, TTextEncoding Encoding, QByteArray& Bytes) {
  return EncodeUtf8Text(Utf8Of(Text), Encoding, Bytes);
}

TFileStatus UnreadFileKept(const QString& FileName) {
  return {TFileError::KeptUnread, TFileOp::Write, FileName, 0,
          QStringLiteral("it could not be read, and saving would replace it")};
}

QString ReplaceReason(TSince Since) {
  switch (Since) {
    case TSince::Read:
      return QStringLiteral("has been changed on disk since this window read it");
    case TSince::Written:
      return QStringLiteral("has been changed on disk since this window saved it");
    case TSince::Missing:
      return QStringLiteral(
          "has been made by another program since this window found no file "
          "there");
    case TSince::Nothing:
      break;
  }
  return QStringLiteral("holds lines that this window has not read");
}

QString ReplaceQuestion(const TFileStatus& Found) {
  // Load would put the file's lines in place of this window's unsaved ones: the way that loses
  // neither keeps this window's under another name first.
  return Found.FileName + ' ' + ReplaceReason(Found.Since) +
         QStringLiteral(
             ". Replace it?\nTo keep both, answer No and save this list under another name.");
}

QString TFileStatus::Text() const {
  if (Ok()) return {};
  return Why.startsWith(QStringLiteral("it ")) ? FileName + Why.mid(2) : FileName + ": " + Why;
}

namespace {
// What the user can do about a write that was refused, for its reason, as a sentence without its
// end. A window that is gone offers no Load and no second save: only what helps its next start.
QString WayForward(const TFileStatus& S, TWayOut Way) {
  const bool OtherName = Way == TWayOut::Elsewhere, Gone = Way == TWayOut::Gone;
  const QString OrElsewhere =
      OtherName ? QStringLiteral(", or save under another name") : QString();
  switch (S.Code) {
    case TFileError::KeptUnread:
      if (Gone) return QStringLiteral("The next start reads it once it is repaired");
      return UnreadFileAdvice(S.FileName) +
             (OtherName ? QStringLiteral(", or use Save As") : QString());
    case TFileError::Changed:
      return OtherName ? QStringLiteral("Load it to see its lines, or save under another name")
                       : QString();
    case TFileError::ReadOnly:
      if (S.Errno == EROFS)
        return QStringLiteral("Its disk can only be read") +
               (OtherName ? QStringLiteral(": save in a folder on another disk") : QString());
      return QStringLiteral("Make it writable") + OrElsewhere;
    case TFileError::Directory:
    case TFileError::NotRegular:
      return OtherName ? QStringLiteral("Choose another name for the file")
                       : QStringLiteral("Move it out of the way");
    case TFileError::LinkLoop:
      return QStringLiteral("Repair its links") + OrElsewhere;
    case TFileError::NoName:
      return QStringLiteral("Choose a name for the file");
    case TFileError::Busy:
      return Gone ? QString() : QStringLiteral("Save again in a moment");
    case TFileError::System:
      switch (S.Errno) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
          return QStringLiteral("Free some space on its disk") +
                 (OtherName ? QStringLiteral(", or save in a folder on another disk") : QString());
        case ENOENT:
        case ENOTDIR:
          return QStringLiteral("Its folder does not exist") +
                 (OtherName ? QStringLiteral(": choose another folder") : QString());
        case EACCES:
        case EPERM:
          return QStringLiteral("Files may not be made in its folder") +
                 (OtherName ? QStringLiteral(": choose another folder") : QString());
        default:
          return OtherName ? QStringLiteral("Save in another folder or under another name")
                           : QString();
      }
    default:
      return {};
  }
}

QString Sentence(QString Text) {
  if (!Text.isEmpty() && !Text.endsWith('.')) Text += '.';
  return Text;
}
}  // namespace

QString FileFailureText(const TFileStatus& Status, const QString& Words, const QString& Unsaved,
                        TWayOut Way) {
  if (Status.Ok()) return {};
  QString Lead = Words;
  if (Lead.isEmpty())
    Lead = Status.Op == TFileOp::Write ? QStringLiteral("The file %1 could not be written")
                                       : QStringLiteral("The file %1 could not be read");
  Lead = Lead.contains(QStringLiteral("%1")) ? Lead.arg(Status.FileName)
                                             : Lead + ' ' + Status.FileName;
  QString Text = Lead + QStringLiteral(": ") + Status.Why;
  if (Status.Op != TFileOp::Write) return Text;
  Text = Sentence(Text) + ' ' +
         Sentence(Unsaved.isEmpty() ? QStringLiteral("Nothing was written to it") : Unsaved);
  if (const QString Advice = WayForward(Status, Way); !Advice.isEmpty())
    Text += ' ' + Sentence(Advice);
  return Text;
}
