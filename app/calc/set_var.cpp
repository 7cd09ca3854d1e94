/*
 * A dialog that defines one letter variable. Bind must run first, because Prepare, OKBtnClick and
 * Help do nothing without a letter store or host. Prepare sets VarIndex and fills both fields.
 * OKBtnClick evaluates Edit1 as a side evaluation. On success it stores the prepared text and the
 * value and closes with OK. On failure it leaves the stored letter untouched, shows the error in
 * Edit2 and selects the faulty part of Edit1.
 */
#include "app/calc/set_var.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/calc/calc_pages_host.h"
#include "app/calc/keypad_keys.h"
#include "app/common/engine_text.h"
#include "app/common/help_topics.h"
#include "engine/side_eval.h"
#include "platform/app_services.h"
#include "platform/codepage.h"
#include "platform/edit.h"

TSetVar* SetVar = nullptr;

namespace {
// Slot k (1..12) is named by the k-th character here. Any index outside 1..12 gets an empty name
// and no stored text.
const char SlotLetters[] = "XYZVWIJKMNLU";
}

TSetVar::TSetVar(QWidget* Owner) : TForm(Owner) {
  setObjectName("SetVar");
  setWindowTitle("Set variable");
  SetBorderStyle(bsDialog);
  Edit1 = new TEdit(this);
  Edit1->setObjectName("Edit1");
  Edit2 = new TEdit(this);
  Edit2->setObjectName("Edit2");
  Edit2->setReadOnly(true);
  lbExp = new QLabel(this);
  lbExp->setObjectName("lbExp");
  lbValue = new QLabel(this);
  lbValue->setObjectName("lbValue");
  cbEval = new QCheckBox("Evaluate after settings", this);
  cbEval->setObjectName("cbEval");
  OKBtn = new QPushButton("&OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("&Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = new QPushButton("&Help", this);
  HelpBtn->setObjectName("HelpBtn");

  auto* Root = new QVBoxLayout(this);
  auto* Grid = new QGridLayout;
  Grid->addWidget(new QLabel("Expession", this), 0, 1);
  Grid->addWidget(lbExp, 1, 0);
  Grid->addWidget(Edit1, 1, 1);
  Grid->addWidget(new QLabel("Value", this), 2, 1);
  Grid->addWidget(lbValue, 3, 0);
  Grid->addWidget(Edit2, 3, 1);
  Grid->setColumnMinimumWidth(1, 220);
  Root->addLayout(Grid);
  Root->addWidget(cbEval);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch();
  for (QPushButton* B : {OKBtn, CancelBtn, HelpBtn}) Buttons->addWidget(B);
  Root->addLayout(Buttons);

  // Only Cancel closes by a fixed modal result. OK's result is set by OKBtnClick after evaluating,
  // so a refused text keeps the dialog open.
  SetButtonModalResult(CancelBtn, mrCancel);
  connect(OKBtn, &QPushButton::clicked, this, Guarded([this] { OKBtnClick(); }));
  connect(HelpBtn, &QPushButton::clicked, this, Guarded([this] {
            if (FHost) FHost->ShowHelp(HelpVariables);
          }));
}

void TSetVar::Bind(TCalcPagesHost* Host, TLetterStore* Letters) {
  FHost = Host;
  FLetters = Letters;
}

// Returns before VarIndex is set when no store is bound, so VarIndex keeps its earlier letter.
// Example: k = 3 labels both rows "Z =" and loads letter 3's stored text, converted from code page
// 1252.
void TSetVar::Prepare(int k) {
  if (!FLetters) return;
  VarIndex = k;
  const QString L = (k >= 1 && k <= 12) ? QString(QChar(SlotLetters[k - 1])) : QString();
  lbExp->setText(L + " =");
  lbValue->setText(L + " =");
  Edit1->setText(k >= 1 && k <= 12 ? FromCp1252(FLetters->Expr(k)) : QString());
  ShowLetterValue();
}

void TSetVar::ShowLetterValue() {
  const int k = VarIndex;
  // No store, or an index outside 1..12, shows "undefined". Clearing the style sheet removes the
  // red of a failed earlier try.
  const Extended V = FLetters && k >= 1 && k <= 12 ? FLetters->Value(k) : UndefinedValue;
  Edit2->setStyleSheet(QString());
  Edit2->setText(V == UndefinedValue ? QString("undefined") : FromCp1252(FormatAside(18, V)));
}

// Focus goes to the defining text each time the dialog is shown, not only the first time.
void TSetVar::showEvent(QShowEvent* Event) {
  TForm::showEvent(Event);
  Edit1->setFocus();
}

void TSetVar::OKBtnClick() {
  if (!FHost || !FLetters || !FitsTheEngine(Edit1->text())) return;
  TSideEvaluation Side(AskedByEngine ? TSideMode::Nested : TSideMode::Start);
  // Another evaluation runs (or this one is pumping): the dialog stays as it is.
  if (!Side.Started()) return;
  // The engine reads code page 1252 bytes, so the text is converted before it is evaluated.
  const TSideResult R = Side.Evaluate(ToCp1252(Edit1->text()));
  if (R.Empty) {
    // Nothing was evaluated: the error of an earlier try says nothing of this one.
    ShowLetterValue();
    SetModalResult(mrNone);
    FocusRefused(Edit1);
    return;
  }
  if (!R.Ok) {
    Edit2->setStyleSheet("color: red");
    Edit2->setEnabled(true);
    Edit2->setText(FromCp1252(R.Message));
    FocusRefused(Edit1);
    // ErrPos counts from 1 while the selection counts from 0. ErrPos 5 with ErrLen 2 selects
    // characters 4 and 5 (0-based). ErrPos 0 is clamped to start 0.
    Edit1->setSelection(std::max(R.ErrPos - 1, 0), R.ErrLen);
    SetModalResult(mrNone);
    return;
  }
  if (VarIndex >= 1 && VarIndex <= 12) {
    // The stored text is the evaluation's prepared form, not Edit1's raw text. With VarIndex
    // outside 1..12, nothing is stored but the dialog still closes with OK.
    FLetters->SetExpr(VarIndex, Side.Prepared());
    FLetters->SetValue(VarIndex, R.Value);
  }
  SetModalResult(mrOk);
}
