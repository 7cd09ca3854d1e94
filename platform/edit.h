#pragma once
// The program's single-line field. Qt's line edit keeps 32767 characters of what is typed, pasted
// or set and drops the rest without a word, so a long formula, title or name would be taken cut.
// Every single-line field of the program holds its text whole: the fields are TEdit (or a number
// edit, which is one too), and the line edits that Qt makes itself (an editable combo box, the
// input box, a grid's cell editor) are set up the same way through SetUpField. A text too long for
// its use is refused there with a message, never shortened here.
//
// Qt shows a line edit from where its cursor stands, and puts the cursor at the end of a text set
// or selected whole: a field too narrow for its text would show only the end of a number, a path
// or a formula, which reads as another one. The program's fields show such a text from its start.
#include <QLineEdit>

#include <limits>

inline constexpr int MaxEditLength = std::numeric_limits<int>::max();

// Makes Edit one of the program's fields; null is ignored. It holds any text whole. It shows from
// its start a text the program sets while the user is in another field, and a text selected whole
// other than by the user's hand (the program, Tab, Ctrl+A), the selection kept; in the field the
// user is in, the cursor stays where the user's typing, keys and mouse put it.
void SetUpField(QLineEdit* Edit);

// What the user is doing in a field set up by SetUpField, as its events tell it, so that a change
// of its text can be told by how it came rather than by how two texts differ.
// The text of the key being delivered to the field when it is one that types (its own characters
// go in as they are: not a shortcut, Enter, Tab or Backspace), once; empty for anything else (a
// paste by keys, menu or middle button, a drop, an undo) and for a field not set up.
QString TakeTypedKey(const QLineEdit* Edit);
// Where the selection stood before the change being told (Qt tells a change of the text before
// the change of the selection and the cursor that came with it): its start and length, or the
// cursor and 0. False for a field not set up.
bool SelectionBefore(const QLineEdit* Edit, int& Start, int& Length);

class TEdit : public QLineEdit {
 public:
  explicit TEdit(QWidget* Parent = nullptr);
  TEdit(const QString& Text, QWidget* Parent);
};
