#pragma once
// The program's help window: one for the whole run, made when help is first asked for and kept
// (with its history) until the program ends. It shows the manual's pages with their links, a
// way back and forward, the contents (the folder's index.html) and a search in the page.

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The page view: reads the manual's files itself, as UTF-8 and within a size limit, and never
// anything that is not a local file.
class THelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int Type, const QUrl& Name) override;
};

class THelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit THelpWindow(QWidget* Parent = nullptr);

  // Shows the page at its anchor (the URL's fragment) and brings the window to the front, where
  // it can be used also while a dialog waits for its answer. A page that cannot be read is told
  // with its name; false then.
  bool Open(const QUrl& Page);
  QUrl Source() const { return Browser->source(); }
  // Selects the next (or previous) place of Text in the page after (before) the selection,
  // going round the page's end; false when the page has none. Again: on from the present
  // match, as the next-buttons do; otherwise from its start, as typing does.
  bool Find(const QString& Text, bool Backward = false, bool Again = true);

  THelpBrowser* Browser;
  QPushButton *btContents, *btBack, *btForward, *btPrevious, *btNext;
  QLineEdit* edFind;
  QLabel* lbNotFound;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Goes to a page of the manual (or an anchor of the page shown) if it can be read.
  bool Go(const QUrl& Url);
  void LinkClicked(const QUrl& Link);
  void Contents();
  void FindTyped();
  void ShowFound(bool Found);
  void BringForward();
  // The manual's contents page beside a page shown (its folder's index.html), if there.
  static QUrl ContentsPage(const QUrl& Shown);
  // The dialog that waited for its answer when help was last asked for: the window stays usable
  // over it until it closes.
  QPointer<QWidget> FModalOwner;
  bool FPlaced = false;
};

// Opens the page in the help window, making the window the first time.
bool OpenHelpPage(const QUrl& Page);
// The help window, or null before help was first shown.
THelpWindow* HelpWindow();
void FreeHelpWindow();
