#pragma once
// Help by topic number. The manual is a folder of HTML pages beside the program; a help file is
// one page of it (the application's, or a library's own), and one table in that folder
// (HelpTopicsName) says where every topic of every help file leads, one line each:
//   index.html 21 main-window.html#tape
// (lines beginning with "#" are notes). A topic opens in the program's help window. A help file,
// table or page that is missing or damaged gives an information box naming it, and nothing
// opens.

#include <QString>
#include <QUrl>

// The manual's folder beside the program, and a page of it.
QString ManualDir();
QString ManualFile(const QString& Page);
// The topics table's name in the manual's folder.
inline constexpr char HelpTopicsName[] = "topics.txt";

// The application's help file (set at start-up). A library switches it to its own while one of
// its dialogs runs, and puts it back after.
void SetHelpFile(const QString& FileName);
QString HelpFile();
// Opens a topic of the application's help file, or of the given one, in the help window;
// answers whether it opened.
bool ShowHelpContext(int Topic);
bool ShowHelpTopic(const QString& FileName, int Topic);

// Where a topic of a help file leads: the page, with the topic's anchor as its fragment, or what
// is missing or damaged, as the message that names it.
struct THelpTarget {
  QUrl Page;
  QString Error;
  bool Ok() const { return Error.isEmpty(); }
};
THelpTarget FindHelpTopic(const QString& FileName, int Topic);
// The message for a help file or page that is not there.
QString HelpFileMissingText(const QString& FileName);
