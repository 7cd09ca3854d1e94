#include "platform/help_window.h"

#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/help.h"
#include "platform/text_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {
// A page of the manual is a few kilobytes; a file far larger is none of its pages.
constexpr qint64 MaxHelpPageSize = 4 * 1024 * 1024;
QPointer<THelpWindow> GHelp;

// Reads a page of the manual, telling the user (with the file's name) when it cannot be read.
bool ReadPage(const QUrl& Url, QByteArray* Bytes = nullptr) {
  QByteArray Scratch;
  const QString Name = Url.toLocalFile();
  const TReadStatus S = ReadFileBytes(Name, Bytes ? *Bytes : Scratch, MaxHelpPageSize);
  if (S) return true;
  ShowInformation(S.Missing()
                      ? HelpFileMissingText(Name)
                      : FileFailureText(S, QStringLiteral("Help file <%1> could not be read")));
  return false;
}

QPushButton* NewButton(QWidget* Parent, const QString& Caption, const char* Name) {
  auto* B = new QPushButton(Caption, Parent);
  B->setObjectName(QLatin1String(Name));
  B->setAutoDefault(false);
  return B;
}
}  // namespace

QVariant THelpBrowser::loadResource(int Type, const QUrl& Name) {
  const QUrl Url = Name.isRelative() ? source().resolved(Name) : Name;
  QByteArray Bytes;
  // Only the manual's own files: a remote or unreadable resource stays blank.
  if (!Url.isLocalFile() || !ReadFileBytes(Url.toLocalFile(), Bytes, MaxHelpPageSize)) return {};
  if (Type == QTextDocument::HtmlResource) return QString::fromUtf8(Bytes);
  return Bytes;
}

THelpWindow::THelpWindow(QWidget* Parent) : QWidget(Parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Help"));
  auto* Main = new QVBoxLayout(this);
  auto* Moves = new QHBoxLayout;
  btContents = NewButton(this, QStringLiteral("&Contents"), "btContents");
  btBack = NewButton(this, QStringLiteral("&Back"), "btBack");
  btForward = NewButton(this, QStringLiteral("&Forward"), "btForward");
  for (QPushButton* B : {btContents, btBack, btForward}) Moves->addWidget(B);
  Moves->addStretch();
  Main->addLayout(Moves);
  Browser = new THelpBrowser(this);
  Browser->setObjectName(QStringLiteral("Browser"));
  // Links are followed here, so that a page that is not there is told rather than shown blank.
  Browser->setOpenLinks(false);
  Main->addWidget(Browser, 1);
  // The search sits on a row of its own, so that the window stays narrow on a small screen.
  auto* Search = new QHBoxLayout;
  auto* Label = new QLabel(QStringLiteral("F&ind:"), this);
  edFind = new TEdit(this);
  edFind->setObjectName(QStringLiteral("edFind"));
  Label->setBuddy(edFind);
  btPrevious = NewButton(this, QStringLiteral("&Previous"), "btPrevious");
  btNext = NewButton(this, QStringLiteral("&Next"), "btNext");
  lbNotFound = new QLabel(QStringLiteral("Not found"), this);
  lbNotFound->setObjectName(QStringLiteral("lbNotFound"));
  lbNotFound->hide();
  Search->addWidget(Label);
  Search->addWidget(edFind, 1);
  for (QWidget* W : {static_cast<QWidget*>(btPrevious), static_cast<QWidget*>(btNext),
                     static_cast<QWidget*>(lbNotFound)})
    Search->addWidget(W);
  Main->addLayout(Search);
  btBack->setEnabled(false);
  btForward->setEnabled(false);
  btContents->setEnabled(false);
  edFind->installEventFilter(this);

  connect(btContents, &QPushButton::clicked, this, [this] { Contents(); });
  connect(btBack, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(btForward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
  connect(Browser, &QTextBrowser::backwardAvailable, btBack, &QWidget::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, btForward, &QWidget::setEnabled);
  connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& L) { LinkClicked(L); });
  connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& Shown) {
    const QString Title = Browser->documentTitle();
    setWindowTitle(Title.isEmpty() ? QStringLiteral("Help") : Title);
    btContents->setEnabled(ContentsPage(Shown).isValid());
    ShowFound(true);
  });
  connect(edFind, &QLineEdit::textEdited, this, [this] { FindTyped(); });
  connect(btNext, &QPushButton::clicked, this, [this] { Find(edFind->text()); });
  connect(btPrevious, &QPushButton::clicked, this, [this] { Find(edFind->text(), true); });
  const auto Key = [this](const QKeySequence& Keys, auto Action) {
    connect(new QShortcut(Keys, this), &QShortcut::activated, this, Action);
  };
  Key(QKeySequence::Back, [this] { Browser->backward(); });
  Key(QKeySequence::Forward, [this] { Browser->forward(); });
  Key(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { Contents(); });
  Key(QKeySequence::Find, [this] {
    edFind->setFocus();
    edFind->selectAll();
  });
  Key(QKeySequence::FindNext, [this] { Find(edFind->text()); });
  Key(QKeySequence::FindPrevious, [this] { Find(edFind->text(), true); });
}

bool THelpWindow::Open(const QUrl& Page) {
  if (!ReadPage(Page)) return false;
  BringForward();
  Browser->setSource(Page);
  // A page opened before the window was laid out scrolls to its anchor only once it has its
  // size: ask again then.
  if (!Page.fragment().isEmpty()) Browser->scrollToAnchor(Page.fragment());
  return true;
}

bool THelpWindow::Go(const QUrl& Url) {
  if (!ReadPage(Url)) return false;
  Browser->setSource(Url);
  return true;
}

void THelpWindow::LinkClicked(const QUrl& Link) {
  const QUrl Url = Browser->source().resolved(Link);
  // The manual links only to its own pages.
  if (Url.isLocalFile()) Go(Url);
}

QUrl THelpWindow::ContentsPage(const QUrl& Shown) {
  if (!Shown.isLocalFile()) return {};
  const QUrl Index = Shown.resolved(QUrl(QStringLiteral("index.html")));
  return QFileInfo(Index.toLocalFile()).isFile() ? Index : QUrl();
}

void THelpWindow::Contents() {
  if (const QUrl Index = ContentsPage(Browser->source()); Index.isValid()) Go(Index);
}

bool THelpWindow::Find(const QString& Text, bool Backward, bool Again) {
  QTextCursor From = Browser->textCursor();
  // Nothing found here yet and the reader elsewhere on the page (opened at a topic further down,
  // or scrolled): the search starts at the part shown, not at the page's top, which would take
  // the reader away from the topic.
  if (!From.hasSelection() && !Browser->viewport()->rect().intersects(Browser->cursorRect(From)))
    From = Browser->cursorForPosition(QPoint(0, 0));
  if (!Again) From.setPosition(From.selectionStart());
  if (Text.isEmpty()) {
    From.clearSelection();
    Browser->setTextCursor(From);
    ShowFound(true);
    return true;
  }
  QTextDocument::FindFlags Flags;
  if (Backward) Flags |= QTextDocument::FindBackward;
  QTextDocument* Doc = Browser->document();
  QTextCursor Hit = Doc->find(Text, From, Flags);
  if (Hit.isNull()) {
    QTextCursor Round(Doc);
    if (Backward) Round.movePosition(QTextCursor::End);
    Hit = Doc->find(Text, Round, Flags);
  }
  ShowFound(!Hit.isNull());
  if (Hit.isNull()) return false;
  Browser->setTextCursor(Hit);
  Browser->ensureCursorVisible();
  return true;
}

void THelpWindow::FindTyped() { Find(edFind->text(), false, false); }

void THelpWindow::ShowFound(bool Found) {
  lbNotFound->setVisible(!Found);
  QPalette P = edFind->palette();
  P.setColor(QPalette::Base, Found ? palette().color(QPalette::Base) : QColor(255, 200, 200));
  edFind->setPalette(P);
}

bool THelpWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FModalOwner && Event->type() == QEvent::Hide) {
    // The dialog is done: the window goes back to being one of its own.
    if (windowHandle()) windowHandle()->setTransientParent(nullptr);
    FModalOwner->removeEventFilter(this);
    FModalOwner = nullptr;
  }
  if (Watched == edFind && Event->type() == QEvent::KeyPress) {
    const auto* K = static_cast<QKeyEvent*>(Event);
    if (K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) {
      Find(edFind->text(), K->modifiers() & Qt::ShiftModifier);
      return true;
    }
    if (K->key() == Qt::Key_Escape) {
      Browser->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void THelpWindow::BringForward() {
  if (!FPlaced) {
    FPlaced = true;
    const QRect Area =
        (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(std::min(760, Area.width() * 3 / 4), std::min(680, Area.height() * 4 / 5));
    // First over the window that asked for help; where the user puts it after that.
    KeepFrameOnScreen(
        this, [Asker = QPointer<QWidget>(QApplication::activeWindow()), this](const QSize& Frame) {
          if (!Asker || Asker == this || !Asker->isVisible()) return WindowFrame(this).topLeft();
          QRect R(QPoint(), Frame);
          R.moveCenter(WindowFrame(Asker).center());
          return R.topLeft();
        });
  }
  // A dialog that waits for its answer blocks every other window but those that stand for it:
  // the help window stands for it until it closes, so that help asked for from the dialog can
  // be read, scrolled and followed meanwhile.
  QWidget* Modal = QApplication::activeModalWidget();
  if (Modal == this) Modal = nullptr;
  if (FModalOwner != Modal) {
    if (FModalOwner) FModalOwner->removeEventFilter(this);
    FModalOwner = Modal;
    if (Modal) Modal->installEventFilter(this);
  }
  winId();
  windowHandle()->setTransientParent(Modal ? Modal->windowHandle() : nullptr);
  BringToFront(*this);
}

bool OpenHelpPage(const QUrl& Page) {
  if (!GHelp) {
    GHelp = new THelpWindow;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { FreeHelpWindow(); });
  }
  return GHelp->Open(Page);
}

THelpWindow* HelpWindow() { return GHelp.data(); }

void FreeHelpWindow() { delete GHelp.data(); }
