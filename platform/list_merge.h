#pragma once
// A list file whose lines are named entries (user variables, user functions), saved where nobody
// can be asked (a session that ends): this window's own changes since it last read or saved the
// file are applied to the file as it is now, so that another window's entries saved meanwhile
// stay. The settings keep their own key merge (ini_file.h): there a key this window changed takes
// its value, as the desktop's settings do; here an entry changed on both sides keeps the file's
// and is named, since each side's value is a user's work and the file's has been saved already.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/file_identity.h"
#include "platform/text_file.h"

// A line as an entry: its Name, by which the entries of two lists are matched (empty for a line
// the list cannot read, which stays as it is), and its Value as compared, so that two spellings
// of one entry are not taken for a change.
struct TListEntry {
  QString Name;
  QString Value;
};
using TEntryOf = std::function<TListEntry(const QString& Line)>;

// An entry changed by this window and, since it read the file, by another window or program: the
// file keeps its own. Lines: this window's lines of it (none where it deleted it); InFile: whether
// the file still has the entry.
struct TListConflict {
  QString Name;
  QStringList Lines;
  bool InFile = true;
};

struct TListMerge {
  QStringList Lines;
  std::vector<TListConflict> Conflicts;
};

// Three-way: Base is the list as this window last read or saved the file, Mine as it is now,
// Theirs the file as it is now. An entry this window did not change is the file's; one it added,
// changed or deleted is its own where the file's is still Base's; lines the list cannot read are
// the file's, less those this window deleted. The file's order, this window's new entries placed
// after the entry they follow in Mine (first, when they open it).
TListMerge MergeNamedLines(const QStringList& Base, const QStringList& Mine,
                           const QStringList& Theirs, const TEntryOf& EntryOf);

// The save of such a list without a question, as one held step: a file this window read or
// saved and that is unchanged since (or none) gets Mine; a file this run could not read is
// refused (UnreadFileKept), as one that cannot be read now is; any other file gets the merge. A
// file that then holds entries this window's list does not show is noted as read before the
// merge, so that a later Save asks before it replaces them. Conflicts: those of the merge saved.
TFileStatus SaveListMerging(const QString& FileName, TFileList List, const QStringList& Base,
                            const QStringList& Mine, const TEntryOf& EntryOf,
                            std::vector<TListConflict>& Conflicts);

// What became of a conflict, as a sentence that names the file and the entry.
QString ConflictText(const QString& FileName, const TListConflict& Conflict);
