#pragma once
// Routes out of a number field that the dialog sweeps share: the mnemonics of the controls
// beside it, and its arrows on an emptied field.
#include <QAbstractButton>
#include <QKeySequence>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/dialogs.h"
#include "platform/number_edit.h"
#include "tests/support/user_input.h"

// The key that with Alt reaches B by its mnemonic, or Qt::Key_unknown.
inline Qt::Key MnemonicKey(const QAbstractButton* B) {
  const QKeySequence S = QKeySequence::mnemonic(B->text());
  return S.isEmpty() ? Qt::Key_unknown : S[0].key();
}

// A control of kind T in Root that the user reaches by its mnemonic, other than Skip; a radio
// button only while it is off, for its mnemonic would change it.
template <class T>
T* MnemonicControl(const QWidget* Root, const QAbstractButton* Skip = nullptr) {
  for (T* B : Root->findChildren<T*>())
    if (B != Skip && B->isVisible() && B->isEnabled() && MnemonicKey(B) != Qt::Key_unknown &&
        (!B->autoExclusive() || !B->isChecked()))
      return B;
  return nullptr;
}

// Each arrow of E (the Up key, its up-down or its dialog's arrow buttons, the wheel over the field
// and over them) on an emptied field steps from the value in force, by at most one increment and
// without a word; the value in force is set back after each.
inline void ExpectArrowsStepEmptied(TNumberEdit* E, const TScriptedDialogService& Script) {
  if (!E->Steps()) return;
  const double Value = E->Value();
  const QString Shown = E->text();
  // Away from the ends every arrow moves it.
  const double From = Value / E->StoredPerShown();
  const bool AtEnd = From + E->Increment() > E->Rule().Max || From - E->Increment() < E->Rule().Min;
  const auto Arrow = [&](const std::string& Name, auto Press) {
    const size_t Told = Script.Requests.size();
    E->setFocus();
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Backspace);
    Press();
    EXPECT_EQ(Script.Requests.size(), Told) << Name;
    EXPECT_FALSE(E->Typing()) << Name;
    EXPECT_LE(std::abs(E->Value() - Value), E->Increment() * E->StoredPerShown() + 0.5) << Name;
    if (!AtEnd) {
      EXPECT_NE(E->Value(), Value) << Name;
    }
    E->SetValue(Value);
    EXPECT_EQ(E->text(), Shown) << Name;
  };
  Arrow("Up", [&] { QTest::keyClick(E, Qt::Key_Up); });
  Arrow("wheel", [&] { TurnWheel(E, -1); });
  for (QWidget* A : E->Arrows()) {
    const std::string Name = A->objectName().toStdString();
    auto* Button = qobject_cast<QAbstractButton*>(A);
    if (!Button) Button = A->findChild<QToolButton*>();
    Arrow(Name + " click", [&] { QTest::mouseClick(Button, Qt::LeftButton); });
    Arrow(Name + " wheel", [&] { TurnWheel(A, 1); });
  }
}
