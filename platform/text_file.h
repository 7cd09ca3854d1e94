#pragma once
// Text files as lines: read with any line ending (CR LF, LF or CR) as UTF-8, code page 1252 or
// UTF-16 with a byte-order mark, whichever the bytes are; written as UTF-8 with LF, atomically,
// so a failed write, flush or commit leaves the old file as it was.
//
// Only regular files are read: a directory, a device or a pipe is refused before a byte is
// read, and no reader takes more than its limit, whatever size the file system reports.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/file_identity.h"

// Files beyond this size are refused rather than read into memory.
inline constexpr qint64 MaxTextFileSize = 256LL * 1024 * 1024;
// The lists a user keeps in files (functions, variables, constants, the histories) become list
// entries and parsed definitions, many times the size of their text and a few hundred bytes a
// line: their files are refused beyond these, so that none that is read can exhaust the memory.
inline constexpr qint64 MaxListFileSize = 32LL * 1024 * 1024;
inline constexpr qsizetype MaxListFileLines = 500000;

// What went wrong with a file: the system's own reason (System, with its error number) or ours.
enum class TFileError {
  None,
  Missing,      // a file to read does not exist
  Directory,    // a folder where a file was asked for
  NotRegular,   // a device, a pipe or a socket
  TooLarge,     // beyond the reader's limit
  ReadOnly,     // no write bit, or the system refused to open it for writing
  LinkLoop,     // links that lead round in a circle, never to a file
  NoName,       // an empty file name
  NotMade,      // the bytes to write could not be made (an empty picture)
  KeptUnread,   // a file that could not be read is not replaced by a save
  Changed,      // changed since its list read or wrote it: replaced only on the user's yes
  BadContents,  // read whole, but not what it should hold (no picture, a damaged one)
  Busy,         // another window held the file's lock for longer than a save may wait
  System
};
enum class TFileOp { Read, Write };

// What a read or a write found: what failed, for which file and why. Messages are made from it by
// FileFailureText, never by taking a reason back out of a text.
struct [[nodiscard]] TFileStatus {
  TFileError Code = TFileError::None;
  TFileOp Op = TFileOp::Read;
  QString FileName;  // the name asked for, links not followed: the one the user knows
  int Errno = 0;     // with System, and with our codes that the system also noticed
  QString Why;       // the reason without the file's name ("it is a directory"); empty when Ok
  // The file as its bytes were read or written (from the descriptor they went through); with
  // Changed, the file found, whose replacing the user may agree to, and what the list did with the
  // file there before.
  TFileState State{};
  TSince Since = TSince::Nothing;

  bool Ok() const { return Code == TFileError::None; }
  bool Missing() const { return Code == TFileError::Missing; }
  explicit operator bool() const { return Ok(); }
  // The name and the reason in one sentence ("X is a directory", "X: Permission denied").
  QString Text() const;
};
using TReadStatus = TFileStatus;

// What a refused write's message may advise: saving under another name or in another folder
// (Elsewhere), this same save only (Here), or nothing that needs the window, whose session's work
// goes with it (Gone: a close, a logout, a signal).
enum class TWayOut { Elsewhere, Here, Gone };

// The one message for a failed read or write: Words first (a page's own words, with %1 where the
// file's name goes, else the name follows them), the name once, then the reason. Without Words it
// says that the file could not be read, or written. A write's refusal then says what is not saved
// (Unsaved, a sentence; else that nothing was written) and what the user can do, for its reason:
// free space, make the file writable, choose another folder or name (as Way allows).
QString FileFailureText(const TFileStatus& Status, const QString& Words = {},
                        const QString& Unsaved = {}, TWayOut Way = TWayOut::Elsewhere);

// How a file's text was stored, so that a rewrite can keep the bytes it does not change.
enum class TTextEncoding { Utf8, Utf8Bom, Cp1252, Utf16Le, Utf16Be };

// Splits text at CR LF, LF or lone CR; a terminator at the very end does not
// add an empty last line.
QStringList SplitLines(const QString& Text);

// The raw bytes of a regular file of at most Limit bytes; the status holds the file's state as
// they were read, with their digest when asked.
TReadStatus ReadFileBytes(const QString& FileName, QByteArray& Bytes,
                          qint64 Limit = MaxTextFileSize, bool WithDigest = false);

// False (with a reason in *Error) when the file does not exist or cannot be
// read; Lines is left untouched then. Status, when given, tells which.
bool ReadTextLines(const QString& FileName, QStringList& Lines, QString* Error = nullptr,
                   TReadStatus* Status = nullptr);
// The same for a list file: refused beyond MaxListFileSize bytes or MaxListFileLines lines (with
// a reason that says which) before a line is made. A file that is there but is refused is kept
// from every save that List has not read it whole for (NoteUnreadFile); one that is not there is
// noted so (NoteFileMissing). The status's state is that of the bytes read, with their digest,
// for the caller to note once it has taken the lines (NoteFileRead).
bool ReadListLines(const QString& FileName, QStringList& Lines, QString* Error = nullptr,
                   TReadStatus* Status = nullptr, TFileList List = TFileList::None);
bool ReadTextFile(const QString& FileName, QString& Text, QString* Error = nullptr,
                  TReadStatus* Status = nullptr, TTextEncoding* Encoding = nullptr);

// The text of a file as kept UTF-8 (see codepage.h; the bytes themselves when they are UTF-8, so
// that a large file is not held twice), with the encoding it was read in and, when asked, a digest
// of its bytes.
TReadStatus ReadTextUtf8(const QString& FileName, QByteArray& Utf8, TTextEncoding* Encoding,
                         QByteArray* Digest = nullptr, qint64 Limit = MaxTextFileSize);
// Where a reader of lines or rows begins to parse kept UTF-8 (the bytes as ReadTextUtf8 gives
// them): past every U+FEFF at its start. A byte-order mark written twice, or a zero-width space
// that opens a text, stays in the bytes a rewrite keeps but is no part of the first line's text.
qsizetype ParsedTextStart(QByteArrayView Utf8);
// UTF-8 for a file: a text that begins with U+FEFF gets a byte-order mark before it, else a
// reader would take that character for one.
void KeepLeadingFeff(QByteArray& Utf8);
// Every line, the last included, ends with LF. A failure leaves the previous file unchanged.
// List and Agreed as WriteFileBytes.
TFileStatus WriteTextLines(const QString& FileName, const QStringList& Lines,
                           TFileList List = TFileList::None, const TFileState* Agreed = nullptr);
TFileStatus WriteTextFile(const QString& FileName, const QString& Text);
// The one held step over a file that several windows of the program write (a list, the
// settings): Step runs while this window holds the file's lock, a lock on a file beside it that
// the system releases when its holder ends, so that a killed window never blocks the next. No
// other window's step over the same file runs meanwhile, so Step's read, check, merge, write and
// rename are one. The lock is waited for a bounded time; one that cannot be had is the answer
// (Busy), and Step does not run. Step asks nothing: no lock is held while a question waits. The
// writes of a list take the lock themselves (a step's own writes inside it hold it already).
TFileStatus HoldFile(const QString& FileName, const std::function<TFileStatus()>& Step);
// A save that keeps another writer's work: Attempt reads the file as it is now, merges this
// session's work into it and writes it as its list, in one held step. A writer that takes no lock
// (an editor) changing the file between that read and that write has the write refused as
// Changed: it is read and merged again, rather than this session's work lost.
TFileStatus WriteMerged(const QString& FileName, const std::function<TFileStatus()>& Attempt);
// Atomic write of raw bytes, for formats that keep their own encoding: the bytes go to a new
// file beside the target, which replaces the target only when every byte reached the disk.
// An existing target that is no regular file (a directory, a device) or that may not be written
// is refused, symbolic links are followed to the file they name, and the old file's owner, group
// and permissions are kept; a file without any write bit is read-only for root too. Where the
// folder takes no new file, or the new one could not be given the old one's owner or group, or
// the file has other names (hard links), a writable file is overwritten in place instead, its
// space reserved first; should a write fail all the same, the old contents are written back; so
// too where the folder refuses to let the old file be replaced (a sticky folder, another user's
// file). A loop of links is refused, and stays, and so is a file that could not be read in this
// run (ReplaceCheck), whatever name leads to it. A list's write (List) holds the file's lock
// (HoldFile) and is refused, as Changed, where ReplaceCheck finds the file changed since the list
// read or wrote it or never read by it, unless it is still the file the user Agreed to replace
// (the state a Changed answer gave; a state not Known: there was none); a write is noted for its
// list (NoteFileWritten) in the state of the file renamed in. Messages name the file in its clean
// spelling (CleanFileName).
TFileStatus WriteFileBytes(const QString& FileName, const QByteArray& Bytes,
                           TFileList List = TFileList::None, const TFileState* Agreed = nullptr);
// Removes the temporaries that writes of this file left behind when their process was killed
// (the writer does so before each write): only those of a process that is gone and of this user;
// another running window's are its write in progress.
void RemoveStaleTemporaries(const QString& FileName);
// Whether WriteFileBytes may put a file there: an existing one (links followed) must be a regular
// file that may be written, a new one needs its folder. The reason as the writer would give it.
TFileStatus CanWriteFile(const QString& FileName);
// For tests: the next write through the writer fails as on a full disk once this many bytes have
// gone (then writes work again); negative: never.
void SetFailWritesAfter(qint64 Bytes);
// For tests: the writer's next rename over the old file fails with this error number.
void SetFailNextRename(int Errno);
// For tests: runs in every write, after its checks and just before the old file is replaced (null:
// nothing), so that a test can hold a writer between its read and its rename.
void SetBeforeReplace(std::function<void()> Hook);
// For tests: how long a held step waits for another window's lock, in milliseconds.
void SetLockWait(int Milliseconds);

// The refusal to save over a file that exists but could not be read: what it held would be lost.
// Its reason says the way forward, as a whole sentence.
TFileStatus UnreadFileKept(const QString& FileName);
// What happened to a file that a list's save would replace (Since, as ReplaceCheck tells it), as
// the end of a sentence that begins with its name: "has been changed on disk since this window
// read it", or "has been made by another program since this window found no file there".
QString ReplaceReason(TSince Since);
// The question before a list's save replaces a file that the save found Changed (its Since).
QString ReplaceQuestion(const TFileStatus& Found);

// Text in an encoding, as a rewrite of a file read in it should store it. Characters that the
// encoding cannot hold make the answer false (Bytes then undefined).
bool EncodeText(const QString& Text, TTextEncoding Encoding, QByteArray& Bytes);
// The same of kept UTF-8 (as the readers give it: every byte of the file it came from comes back).
bool EncodeUtf8Text(const QByteArray& Utf8, TTextEncoding Encoding, QByteArray& Bytes);
// The same without the byte-order mark, appended to Bytes (whole characters at a time, so that a
// text can be encoded line by line).
bool AppendKeptText(QByteArrayView Utf8, TTextEncoding Encoding, QByteArray& Bytes);
QByteArrayView ByteOrderMark(TTextEncoding Encoding);  // empty for UTF-8 and code page 1252
