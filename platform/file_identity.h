#pragma once
// What a file name leads to, whatever its spelling, and the one rule for saving a list over a
// file: the program keeps, for every file it read or wrote in this run, what it last saw there
// (the file itself: device and inode, links followed; its state: size, modification and change
// times to the nanosecond, taken from the descriptor the bytes went through; and a digest of those
// bytes), per list that reads and saves it. A save over a file is silent only when the list that
// saves read it whole (or wrote it) and it is unchanged since; a file that no list could read is
// refused; anything else is replaced only on the user's yes.
#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <ctime>

// The lists that read and save files. A file read whole by one list is not free for another: its
// lines would be lost by a save of the other.
enum class TFileList : unsigned char {
  None,  // a write that reads nothing back (a picture, a tape): decided by its dialog
  Settings,
  History,
  UserVariables,
  UserFunctions,
  Variables,
  Constants
};

// A file as it was when its bytes were read or written, from the descriptor they went through:
// not from a second look at its name, which may by then lead to another file.
struct TFileState {
  bool Known = false;  // false: no file (or none that could be opened)
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Modified{};
  timespec Changed{};  // the inode's change time: a time stamp set back (touch -r) moves it
  QByteArray Digest;   // of the bytes read or written; empty when they were not all read
};
struct stat;
TFileState StateOf(const struct stat& St);

// The digest of a file's bytes (read in pieces, whatever its size), with the state of the file
// they were read from; empty when it cannot be read. TextDigest is the same of bytes in memory.
QByteArray FileDigest(const QString& FileName, TFileState* State = nullptr);
QByteArray TextDigest(const QByteArray& Bytes);

// Whether the file St describes is still the one Was describes, with the same bytes. Where the
// time stamps cannot tell (one-second stamps, or a change time that moved while the modification
// time did not, as touch -r leaves it), the contents at Path are compared with Was's digest;
// without one, the answer is Unsure.
bool StillTheSame(const TFileState& Was, const struct stat& St, const QString& Path, bool Unsure);

// The list read the file whole (Refused false), or found it there but could not read it or
// refused its lines (Refused true), in the state the read found (an unknown state: the file could
// not be opened, and is noted as it is now). A name that leads to no file notes that the list
// found none there (NoteFileMissing), so that one that appears later is told as new.
void NoteFileRead(const QString& FileName, const TFileState& Read, TFileList List);
void NoteUnreadFile(const QString& FileName, const TFileState& Read, TFileList List);
void NoteFileMissing(const QString& FileName, TFileList List);
// A write of the list has just put this file there, in this state: what the lists saw before is
// gone.
void NoteFileWritten(const QString& FileName, const TFileState& Written, TFileList List);

enum class TReplace {
  Free,     // no file there, or the one this list last read whole or wrote, unchanged since
  Unread,   // a file that a list could not read, unchanged since, that this list has not read
  Changed,  // read or written by this list, changed since (or a refused file changed since)
  Unknown   // a file this list never read: what it holds is not known
};
// What this list last did with the file there, so that a question can say what happened.
enum class TSince {
  Nothing,  // the list never met a file there
  Read,     // it read the file, which has been changed on disk since
  Written,  // it wrote the file, which has been changed on disk since
  Missing   // it found no file there, and one has been made since
};
struct TReplaceCheck {
  TReplace Verdict = TReplace::Free;
  TSince Since = TSince::Nothing;
};
// The one decision, for a save of List over what FileName leads to. A write that reads nothing
// (None) is refused only by Unread.
TReplaceCheck ReplaceCheck(const QString& FileName, TFileList List);
// The same of the file at Target (links followed) that St describes.
TReplaceCheck ReplaceCheck(const QString& Target, const struct stat& St, TFileList List);
// The way forward for a refused file, as a sentence without its end: "Load it again once it is
// repaired", or, where the file could not be read then and can now, that Load will read it.
QString UnreadFileAdvice(const QString& FileName);
// For tests: as at the start of a run, no file seen yet.
void ForgetSeenFiles();

// The name without "." and ".." steps and doubled separators. Where a ".." follows a link, the
// plain spelling would name another folder: the folder is then spelt as it really is, so that
// the name still leads to the same file.
QString CleanFileName(const QString& FileName);

// Where a file is met, as the same text whatever the spelling: links followed to the file, or to
// the folder of one that is not there. Two names lead to one file where their places are equal.
QString FilePlace(const QString& FileName);
