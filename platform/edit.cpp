#include "platform/edit.h"

void HoldWholeText(QLineEdit* Edit) {
  if (Edit) Edit->setMaxLength(MaxEditLength);
}

TEdit::TEdit(QWidget* Parent) : QLineEdit(Parent) { HoldWholeText(this); }

// The limit comes first: a text given at creation is held whole too.
TEdit::TEdit(const QString& Text, QWidget* Parent) : QLineEdit(Parent) {
  HoldWholeText(this);
  setText(Text);
}
