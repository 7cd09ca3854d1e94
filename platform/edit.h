#pragma once
// The program's single-line field. Qt's line edit keeps 32767 characters of what is typed, pasted
// or set and drops the rest without a word, so a long formula, title or name would be taken cut.
// Every single-line field of the program holds its text whole: the fields are TEdit (or a number
// edit, which is one too), and the line edits that Qt makes itself (an editable combo box, the
// input box, a grid's cell editor) get the same limit through HoldWholeText. A text too long for
// its use is refused there with a message, never shortened here.
#include <QLineEdit>

#include <limits>

inline constexpr int MaxEditLength = std::numeric_limits<int>::max();

// Lets Edit hold any text whole; null is ignored.
void HoldWholeText(QLineEdit* Edit);

class TEdit : public QLineEdit {
 public:
  explicit TEdit(QWidget* Parent = nullptr);
  TEdit(const QString& Text, QWidget* Parent);
};
