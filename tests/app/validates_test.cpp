#include "app/common/validates.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "platform/dialogs.h"
#include "platform/number_edit.h"
#include "plot/core/graph_validates.h"

using Validates::TIntValidate;
using Validates::TRealValidate;

namespace {

QColor Base(const QLineEdit& E) { return E.palette().color(QPalette::Base); }

// Types at the caret, key by key, as the user does.
void Type(QLineEdit& E, const QString& Keys) { QTest::keyClicks(&E, Keys); }

}  // namespace

TEST(CalcValidatorsTest, CharacterFilters) {
  EXPECT_EQ(Validates::IntBadCharPos("-12"), 0);
  EXPECT_EQ(Validates::IntBadCharPos("12x"), 3);
  EXPECT_EQ(Validates::IntBadCharPos("1-2"), 2);
  EXPECT_EQ(Validates::RealBadCharPos("1.5e-3"), 0);
  EXPECT_EQ(Validates::RealBadCharPos("-.5E"), 0);
  EXPECT_EQ(Validates::RealBadCharPos("1.5.3"), 4);
  EXPECT_EQ(Validates::RealBadCharPos("1e+-3"), 4);
  EXPECT_EQ(Validates::RealBadCharPos("12a"), 3);
  int I = 0;
  EXPECT_FALSE(Validates::ParseInt("$1F", I));
  EXPECT_FALSE(Validates::ParseInt("-", I));
  EXPECT_TRUE(Validates::ParseInt("+42", I));
  EXPECT_EQ(I, 42);
}

TEST(CalcValidatorsTest, IntegerFieldFiltersAndColours) {
  TScriptedDialogService Script;
  TScopedDialogService Scope(Script);
  QLineEdit E(QStringLiteral("12"));
  int Calls = 0;
  QString Seen;
  TIntValidate V(1, 100, &E, nullptr, QString(), [&](QLineEdit* S) {
    ++Calls;
    Seen = S->text();
  });
  const QColor Normal = Base(E);

  // A refused letter: the old text returns, the caret stays where it was typed, and the
  // window's handler runs once for the restored text.
  E.setCursorPosition(1);
  Type(E, QStringLiteral("x"));
  EXPECT_EQ(E.text(), "12");
  EXPECT_EQ(E.cursorPosition(), 1);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Seen, "12");
  EXPECT_EQ(Script.Messages(),
            QStringList{"\"x\" cannot be typed: a whole number is written with the digits 0 to 9 "
                        "and a sign, as in -15"});

  E.setText(QStringLiteral("150"));
  EXPECT_EQ(Base(E), Validates::OutOfRangeColor);
  EXPECT_FALSE(V.IsValid());
  E.setText(QStringLiteral("100"));
  EXPECT_EQ(Base(E), Normal);
  EXPECT_TRUE(V.IsValid());
  EXPECT_EQ(V.GetValue(), 100);

  // "+" alone is cleared; "-" stays, the start of a negative number, whatever the range.
  E.setText(QString());
  Type(E, QStringLiteral("+"));
  EXPECT_EQ(E.text(), "");
  Type(E, QStringLiteral("-"));
  EXPECT_EQ(E.text(), "-");
  EXPECT_FALSE(V.IsValid());

  QLineEdit Z;
  TIntValidate VZ(-5, 5, &Z, nullptr, QString());
  Type(Z, QStringLiteral("-"));
  EXPECT_EQ(Z.text(), "-");
  EXPECT_EQ(VZ.Caption(), Z.objectName());

  // One digit more than an int holds is a value past the range: red, and the text stays.
  QLineEdit W;
  TIntValidate VW(INT_MIN, INT_MAX, &W, nullptr, QString());
  Type(W, QStringLiteral("21474836470"));
  EXPECT_EQ(W.text(), "21474836470");
  EXPECT_EQ(Base(W), Validates::OutOfRangeColor);
  EXPECT_FALSE(VW.IsValid());

  // Offending characters of the first text are dropped from the last accepted text.
  QLineEdit D(QStringLiteral("4a2"));
  TIntValidate VD(0, 1000, &D, nullptr, QStringLiteral("Size"));
  EXPECT_EQ(VD.LastText(), "42");
  VD.SetMin(2000);
  EXPECT_EQ(VD.Max(), 2000);
}

TEST(CalcValidatorsTest, RealFieldFiltersAndColours) {
  TScriptedDialogService Script;
  TScopedDialogService Scope(Script);
  QLineEdit Bad(QStringLiteral("abc"));
  int BadCalls = 0;
  TRealValidate VB(0, 10, &Bad, nullptr, QString(), [&](QLineEdit*) { ++BadCalls; });
  EXPECT_EQ(Bad.text(), "");
  EXPECT_EQ(BadCalls, 0);

  QLineEdit E;
  TRealValidate V(-1, 1E10L, &E, nullptr, QString());
  Type(E, QStringLiteral("1.5e-3"));
  EXPECT_EQ(E.text(), "1.5e-3");
  EXPECT_TRUE(V.IsValid());
  EXPECT_NEAR(double(V.GetValue()), 1.5e-3, 1e-15);
  Type(E, QStringLiteral("."));  // a second "." in the exponent is refused
  EXPECT_EQ(E.text(), "1.5e-3");

  // Deletions are never refused; a lone "e" is cleared, a lone "." kept.
  E.setText(QStringLiteral("1e"));
  E.setText(QStringLiteral("e"));
  EXPECT_EQ(E.text(), "");
  E.setText(QStringLiteral(".5"));
  E.setText(QStringLiteral("."));
  EXPECT_EQ(E.text(), ".");

  E.setText(QStringLiteral("-2"));
  EXPECT_EQ(Base(E), Validates::OutOfRangeColor);
  EXPECT_FALSE(V.IsValid());
  V.SetRange(-3, 3);
  E.setText(QStringLiteral("-2.5"));
  EXPECT_NE(Base(E), Validates::OutOfRangeColor);
  EXPECT_TRUE(V.IsValid());
}

namespace {

// Every kind of number field there is, one of each: the calculator's two validators, the plot
// library's two, and the dialogs' number edit, real and whole.
struct TEveryField {
  QLineEdit CalcReal, CalcInt, GraphReal, GraphInt;
  TNumberEdit EditReal, EditInt;
  TRealValidate VR{-1E10L, 1E10L, &CalcReal, nullptr, QStringLiteral("Celsius")};
  TIntValidate VI{-100, 100, &CalcInt, nullptr, QStringLiteral("Rows")};
  GraphValidates::TRealValidate GR{-1e10, 1e10, &GraphReal, nullptr, QStringLiteral("X min")};
  GraphValidates::TIntValidate GI{-100, 100, &GraphInt, nullptr, QStringLiteral("Steps")};

  TEveryField() {
    QObject::connect(&GraphReal, &QLineEdit::textChanged, [this] { GR.TextChanged(); });
    QObject::connect(&GraphInt, &QLineEdit::textChanged, [this] { GI.TextChanged(); });
    EditReal.SetReal(-1e10, 1e10);
    EditInt.SetWhole(-100, 100);
  }
  // Each field, and whether it takes reals.
  std::vector<std::pair<QLineEdit*, bool>> All() {
    return {{&CalcReal, true},  {&CalcInt, false}, {&GraphReal, true},
            {&GraphInt, false}, {&EditReal, true}, {&EditInt, false}};
  }
};

}  // namespace

TEST(NumberFieldsTest, TheTextsOnTheWayToANumberStayAsTyped) {
  TScriptedDialogService Script;
  TScopedDialogService Scope(Script);
  TEveryField F;
  const QStringList Wholes{"-40", "-7", "12"};
  const QStringList Reals = Wholes + QStringList{"-.5", "-1e-3", "+5", "1E+4", ".25", "-1e4000"};
  for (auto [E, Real] : F.All())
    for (const QString& T : Real ? Reals : Wholes)
      for (bool OverSelection : {false, true}) {
        E->setText(OverSelection ? QStringLiteral("25") : QString());
        E->selectAll();
        for (int i = 1; i <= T.size(); ++i) {
          QTest::keyClicks(E, T.mid(i - 1, 1));
          EXPECT_EQ(E->text(), T.left(i)) << E->metaObject()->className() << " " << T.toStdString();
        }
        // A character no number has, typed over the selection, leaves the number there.
        E->setText(QStringLiteral("25"));
        E->selectAll();
        QTest::keyClicks(E, QStringLiteral("x"));
        EXPECT_EQ(E->text(), "25") << E->metaObject()->className();
      }
  // Each "x" is refused with its reason, which names the field where it has a name.
  const QStringList Told = Script.Messages();
  ASSERT_EQ(Told.size(), (3 * 3 + 9 * 3) * 2);
  for (const QString& M : Told)
    EXPECT_TRUE(M.contains("\"x\" cannot be typed: a ")) << M.toStdString();
  EXPECT_TRUE(Told.first().startsWith("Celsius: \"x\" cannot be typed: a number is written"));

  // A sign typed over a red number is the start of another one: no longer red.
  F.CalcReal.setText(QStringLiteral("1e20"));
  ASSERT_EQ(Base(F.CalcReal), Validates::OutOfRangeColor);
  F.CalcReal.selectAll();
  QTest::keyClicks(&F.CalcReal, QStringLiteral("-"));
  EXPECT_EQ(F.CalcReal.text(), "-");
  EXPECT_NE(Base(F.CalcReal), Validates::OutOfRangeColor);
}

TEST(NumberFieldsTest, APasteIsANumberWithoutItsOuterBlanksOrRefusedAloud) {
  TScriptedDialogService Script;
  TScopedDialogService Scope(Script);
  TEveryField F;
  int Told = 0;
  for (auto [E, Real] : F.All()) {
    // Pasted over the selection, as the clipboard's text is put in.
    for (const QString& Clean :
         {QStringLiteral(" 42 "), QStringLiteral("\u00A042"), QStringLiteral("42\n")}) {
      E->setText(QStringLiteral("7"));
      E->selectAll();
      E->insert(Clean);
      EXPECT_EQ(E->text(), "42") << E->metaObject()->className();
    }
    for (const QString& Bad :
         {QStringLiteral("1 234"), QStringLiteral("12abc"), QStringLiteral("1,5"),
          QStringLiteral("0x10"), QStringLiteral("4\n2")}) {
      E->setText(QStringLiteral("7"));
      E->selectAll();
      E->insert(Bad);
      EXPECT_EQ(E->text(), "7") << E->metaObject()->className() << " " << Bad.toStdString();
      EXPECT_EQ(Script.Messages().size(), ++Told) << E->metaObject()->className();
    }
    // Ctrl+V of a paste that shares a digit with the text it replaces keeps its inner blank.
    for (const QString& Held : {QStringLiteral("1"), QStringLiteral("4")}) {
      QGuiApplication::clipboard()->setText(QStringLiteral("1 234"));
      E->setText(Held);
      E->selectAll();
      QTest::keyClick(E, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(E->text(), Held) << E->metaObject()->className();
      EXPECT_EQ(Script.Messages().size(), ++Told) << E->metaObject()->className();
    }
  }
  EXPECT_EQ(Script.Messages().first(), "Celsius must be in the range [-1E10 ... 1E10]");
  EXPECT_EQ(Script.Messages()[7], "Rows must be in the range [-100..100]");
}

// A key that cannot stay is told with its reason, so that the keys after it are not taken for one
// number with it: "1,5" would read as 15, "1/3" as 13.
TEST(NumberFieldsTest, AKeyNoNumberTakesIsRefusedWithItsReason) {
  TScriptedDialogService Script;
  TScopedDialogService Scope(Script);
  TEveryField F;
  for (auto [E, Real] : F.All()) {
    Script.Requests.clear();
    E->clear();
    QTest::keyClicks(E, QStringLiteral("1,5/3-"));
    EXPECT_EQ(E->text(), "153") << E->metaObject()->className();
    const QStringList M = Script.Messages();
    ASSERT_EQ(M.size(), 3) << E->metaObject()->className();
    EXPECT_TRUE(
        M[0].contains(Real ? "\",\" is not the decimal separator: numbers are written with a "
                             "point"
                           : "\",\" cannot be typed: the field takes whole numbers"));
    EXPECT_TRUE(M[1].contains("\"/\" cannot be typed: a"));
    EXPECT_TRUE(M[2].contains("\"-\" cannot be typed here: a sign stands only at the start"));
  }
}

// A paste is told from typing by how it came, not by how the texts differ: a piece that shares
// its first characters with the text it replaces ("9 " over "927") is a paste all the same.
// Pasted anywhere over any selection, a piece is taken whole (its outer blanks aside) or refused
// with a message; never put back without a word.
TEST(NumberFieldsTest, APasteIsTakenOrRefusedAloudWhateverItSharesWithTheText) {
  TScriptedDialogService Script;
  TScopedDialogService Scope(Script);
  TEveryField F;
  QClipboard* Clipboard = QGuiApplication::clipboard();
  const auto Paste = [&](QLineEdit* E, const QString& Held, int Start, int Length,
                         const QString& Piece) {
    E->setFocus();
    E->setText(Held);
    E->setSelection(Start, Length);
    Clipboard->setText(Piece);
    const qsizetype Told = Script.Messages().size();
    QTest::keyClick(E, Qt::Key_V, Qt::ControlModifier);
    QString Taken = Held.left(Start) + Piece.trimmed() + Held.mid(Start + Length);
    // (A lone "+" starts no whole number the calculator's field keeps.)
    if (Taken == u"+" && E == &F.CalcInt) Taken.clear();
    const bool Quiet = Script.Messages().size() == Told;
    return (E->text() == Taken && Quiet) ? 1 : (E->text() == Held && !Quiet) ? -1 : 0;
  };
  std::mt19937 Random(7308);
  const QString Keys = QStringLiteral("0123456789 .-+eE,x\u00A0");
  for (auto [E, Real] : F.All()) {
    const char* Kind = E->metaObject()->className();
    EXPECT_EQ(Paste(E, "927", 0, 3, "9 "), 1) << Kind;
    EXPECT_EQ(E->text(), "9") << Kind;
    EXPECT_EQ(Paste(E, "16931", 0, 5, "1 "), 1) << Kind;
    EXPECT_EQ(Paste(E, "16931", 1, 2, " 6"), -1) << Kind;  // "1 631": a blank inside
    for (int Round = 0; Round < 300; ++Round) {
      const QString Held = QString::number(int(Random() % 200000) - 100000);
      const int Start = int(Random() % quint32(Held.size() + 1));
      const int Length = int(Random() % quint32(Held.size() - Start + 1));
      QString Piece;
      for (int K = 1 + int(Random() % 4); K > 0; --K) Piece += Keys[int(Random() % Keys.size())];
      if (Piece.trimmed().isEmpty()) continue;
      EXPECT_NE(Paste(E, Held, Start, Length, Piece), 0)
          << Kind << " \"" << Piece.toStdString() << "\" over " << Start << "+" << Length << " of "
          << Held.toStdString() << " left " << E->text().toStdString();
    }
  }
}
