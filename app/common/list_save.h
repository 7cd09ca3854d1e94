#pragma once
// A list's save as the pages and the close make it. The held step beside the writer asks nothing:
// where it finds the file changed, the user is asked here, with no lock held, and a yes runs the
// step again, which replaces the file only while it is still the one the user was asked about.
#include <QString>
#include <QStringList>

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
