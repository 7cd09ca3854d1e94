#pragma once
// What a file name leads to, whatever its spelling, and the one rule for saving a list over a
// file: the program keeps, for every file it read or wrote in this run, what it last saw there
// (the file itself: device and inode, links followed; its state: size and modification time to
// the nanosecond), per list that reads and saves it. A save over a file is silent only when the
// list that saves read it whole (or wrote it) and it is unchanged since; a file that no list could
// read is refused; anything else is replaced only on the user's yes.
#include <QString>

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

// The list read the file whole (Refused false), or found it there but could not read it or
// refused its lines (Refused true). A name that leads to no file notes nothing: nothing is lost
// behind it.
void NoteFileRead(const QString& FileName, TFileList List);
void NoteUnreadFile(const QString& FileName, TFileList List);
// A write of the list has just put this file there: what the lists saw before is gone.
void NoteFileWritten(const QString& FileName, TFileList List);

enum class TReplace {
  Free,     // no file there, or the one this list last read whole or wrote, unchanged since
  Unread,   // a file that a list could not read, unchanged since, that this list has not read
  Changed,  // read or written by this list, changed since (or a refused file changed since)
  Unknown   // a file this list never read: what it holds is not known
};
// The one decision, for a save of List over what FileName leads to. A write that reads nothing
// (None) is refused only by Unread.
TReplace ReplaceCheck(const QString& FileName, TFileList List);
struct stat;
TReplace ReplaceCheck(const struct stat& St, TFileList List);
// The way forward for a refused file, as a sentence without its end: "Load it again once it is
// repaired", or, where the file could not be read then and can now, that Load will read it.
QString UnreadFileAdvice(const QString& FileName);
// For tests: as at the start of a run, no file seen yet.
void ForgetSeenFiles();

// The name without "." and ".." steps and doubled separators. Where a ".." follows a link, the
// plain spelling would name another folder: the folder is then spelt as it really is, so that
// the name still leads to the same file.
QString CleanFileName(const QString& FileName);
