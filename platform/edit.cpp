#include "platform/edit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include <utility>

namespace {
// Watches one field: the user's keys and selection, and the texts that would otherwise be shown
// by their end.
class TFieldWatch : public QObject {
 public:
  static constexpr const char* Name = "FieldWatch";
  explicit TFieldWatch(QLineEdit* Edit) : QObject(Edit), FEdit(Edit) {
    setObjectName(QLatin1String(Name));
    Edit->installEventFilter(this);
    connect(Edit, &QLineEdit::textChanged, this, [this](const QString& Text) { TextSet(Text); });
    connect(Edit, &QLineEdit::selectionChanged, this, [this] {
      Note();
      Selected();
    });
    connect(Edit, &QLineEdit::cursorPositionChanged, this, [this] { Note(); });
    Note();
  }
  static TFieldWatch* Of(const QLineEdit* Edit) {
    QObject* W =
        Edit ? Edit->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly) : nullptr;
    return dynamic_cast<TFieldWatch*>(W);
  }

  QString TakeKey() { return std::exchange(FKey, QString()); }
  void Before(int& Start, int& Length) const {
    Start = FLength > 0 ? FStart : FCursor;
    Length = FLength;
  }

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::FocusIn:
        FFocusing = true;
        break;
      case QEvent::KeyPress: {
        const auto* K = static_cast<QKeyEvent*>(Event);
        FKey = Types(*K) ? K->text() : QString();
        FFocusing = false;
        break;
      }
      case QEvent::FocusOut:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
        FKey.clear();
        FFocusing = false;
        break;
      case QEvent::InputMethod:
      case QEvent::MouseButtonRelease:
      case QEvent::ContextMenu:
      case QEvent::Drop:
        FKey.clear();
        break;
      case QEvent::Paint:
        Shown();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static bool Types(const QKeyEvent& K) {
    if (K.matches(QKeySequence::Paste) ||
        (K.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) || K.text().isEmpty())
      return false;
    for (QChar C : K.text())
      if (!C.isPrint()) return false;
    return true;
  }
  void Note() {
    FCursor = FEdit->cursorPosition();
    FStart = FEdit->selectionStart();
    FLength = FStart >= 0 ? int(FEdit->selectedText().size()) : 0;
  }

  // The field the user is in, whether or not its window is active: there the cursor stays where
  // Qt leaves it for the typing to go on.
  bool UserIn() const { return FEdit->window()->focusWidget() == FEdit; }

  // A field the user is not in and has not changed since the program set it (the user's changes
  // mark it modified, setText clears the mark) is shown from its start. It is put there as the
  // program sets it, and again as it paints (its line is laid out from the cursor), for setText
  // of the text it already has moves the cursor to the end without telling a change.
  void TextSet(const QString& Text) {
    // A change told after a later one (a refused character put back within the user's change)
    // is no longer the text.
    if (Text == FEdit->text()) Shown();
  }
  void Shown() {
    if (FEdit->cursorPosition() == 0 || FEdit->isModified() || FEdit->hasSelectedText() || UserIn())
      return;
    FEdit->setCursorPosition(0);
    // A paint of the cursor's place alone would leave the rest of the line as it was.
    FEdit->update();
  }

  // A whole selection made with the mouse, or stretched with Shift from where the user stood,
  // keeps its end where the user took it; any other (the program's, Tab's, Ctrl+A's) runs back
  // to the start. Shift+Tab into the field selects it as Tab does.
  void Selected() {
    const int Length = int(FEdit->text().size());
    if (Length == 0 || FEdit->selectionStart() != 0 || FEdit->selectedText().size() != Length ||
        FEdit->cursorPosition() != Length)
      return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    if (!FFocusing && (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)) return;
    FEdit->setSelection(Length, -Length);
  }

  QLineEdit* FEdit;
  QString FKey;
  int FCursor = 0, FStart = -1, FLength = 0;
  bool FFocusing = false;
};
}  // namespace

void SetUpField(QLineEdit* Edit) {
  if (!Edit || TFieldWatch::Of(Edit)) return;
  Edit->setMaxLength(MaxEditLength);
  new TFieldWatch(Edit);
}

QString TakeTypedKey(const QLineEdit* Edit) {
  TFieldWatch* W = TFieldWatch::Of(Edit);
  return W ? W->TakeKey() : QString();
}

bool SelectionBefore(const QLineEdit* Edit, int& Start, int& Length) {
  const TFieldWatch* W = TFieldWatch::Of(Edit);
  if (W) W->Before(Start, Length);
  return W;
}

TEdit::TEdit(QWidget* Parent) : QLineEdit(Parent) { SetUpField(this); }

// The field is set up first: a text given at creation is held whole and shown from its start.
TEdit::TEdit(const QString& Text, QWidget* Parent) : QLineEdit(Parent) {
  SetUpField(this);
  setText(Text);
}
