#pragma once
// A list's save as the pages and the close make it. The held step beside the writer asks nothing:
// where it finds the file changed, the user is asked here, with no lock held, and a yes runs the
// step again, which replaces the file only while it is still the one the user was asked about.
#include <QString>
#include <QStringList>

#include "platform/list_merge.h"
#include "platform/text_file.h"

// The words of a refusal: the page's own (with the file's name after them), and what is not saved.
struct TListSaveWords {
  QString Lead;
  QString Unsaved;
};

// Writes Lines to FileName as List's file; Agreed, the file a save dialog's question was answered
// for. A refusal or failure is shown with Words. True when the lines were written.
bool SaveListAsking(const QString& FileName, const QStringList& Lines, TFileList List,
                    const TListSaveWords& Words, const TFileState* Agreed = nullptr);

// What a page's list held when it last read or saved its own file, and the save of its changes
// since where nobody can be asked (a session that ends): merged into the file as it is then.
class TListBase {
 public:
  // The list read from FileName, or written to it, now holds Lines: the base, where FileName is
  // the page's own file (Own).
  void Noted(const QString& FileName, const QString& Own, const QStringList& Lines);
  // Shows nothing; the status of the write, and in Conflicts the entries the file kept.
  TFileStatus SaveUnasked(const QString& Own, TFileList List, const QStringList& Lines,
                          const TEntryOf& EntryOf, std::vector<TListConflict>& Conflicts);

 private:
  QStringList FLines;
};
