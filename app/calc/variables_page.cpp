/*
 * Builds the page of the ten letter variables: for each letter an expression field, a read-only
 * value field and a Calculate button, plus Calculate All, Save, Load and Help. Definitions and
 * values live in TLetterStore (FLetters), not in the fields. An evaluation writes both to the
 * store only on success, and FillVariablesPage copies the store back into the fields. Each
 * evaluation runs in a TSideEvaluation session, and FActive marks the letters being evaluated. A
 * *.VAR file holds ten value lines and then ten text lines; a load parses every line before any
 * letter changes, then recalculates all letters.
 */
#include "app/calc/variables_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/calc/calc_pages_host.h"
#include "app/calc/keypad_keys.h"
#include "app/calc/user_var_model.h"
#include "app/common/calc_controls.h"
#include "app/common/dm.h"
#include "app/common/engine_text.h"
#include "app/common/help_topics.h"
#include "app/common/list_save.h"
#include "engine/side_eval.h"
#include "platform/app_services.h"
#include "platform/codepage.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/file_identity.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "widgets/nx_label.h"

namespace {
const char* const ExprNames[PageLetterCount] = {"edXVar", "edYvar", "edZvar", "edVvar", "edWvar",
                                                "edIvar", "edJvar", "edKvar", "edMvar", "edNvar"};
const char* const ValueNames[PageLetterCount] = {"edXVal", "edYval", "edZval", "edVval", "edWval",
                                                 "edIval", "edJval", "edKval", "edMval", "edNval"};
const char* const EvalNames[PageLetterCount] = {"bbXeval", "bbYeval", "bbZeval", "bbVeval",
                                                "bbWeval", "bbIeval", "bbJeval", "bbKeval",
                                                "bbMeval", "bbNeval"};
const char PageLetters[] = "XYZVWIJKMN";
// Enough significant digits that an extended value reads back equal.
constexpr int VarFileDigits = 21;

// What the page and a *.VAR file show of a letter without a value: never the value that marks
// it, which would read as a number the letter has.
const QString UndefinedText = QStringLiteral("Undefind");

// Turns the 1-based numbers of the bad lines into one text through ListedItems.
QString LineList(const QList<int>& Lines) {
  QStringList S;
  for (int L : Lines) S << QString::number(L);
  return ListedItems(S, ", ");
}
}  // namespace

TVariablesPage::TVariablesPage(TCalcPagesHost& Host, TLetterStore& Letters, QWidget* Parent)
    : QWidget(Parent), FHost(Host), FLetters(Letters) {
  setObjectName("tsVariablesPage");
  auto* Root = new QVBoxLayout(this);
  auto* Grid = new QGridLayout;
  Grid->addWidget(NewLabel("lbExpression", "Expression", this), 0, 1);
  Grid->addWidget(NewLabel("lbValue", "Value", this), 0, 2);
  for (int I = 0; I < PageLetterCount; ++I) {
    const QString Letter(QChar(PageLetters[I]));
    auto* L = NewLabel("lb" + Letter, Letter + " =", this);
    auto* E = new TEdit(this);
    E->setObjectName(ExprNames[I]);
    auto* V = new TEdit(this);
    V->setObjectName(ValueNames[I]);
    V->setReadOnly(true);
    auto* B = new QPushButton("Calculate", this);
    B->setObjectName(EvalNames[I]);
    VarEdits[static_cast<size_t>(I)] = E;
    ValueEdits[static_cast<size_t>(I)] = V;
    EvalButtons[static_cast<size_t>(I)] = B;
    Grid->addWidget(L, I + 1, 0);
    Grid->addWidget(E, I + 1, 1);
    Grid->addWidget(V, I + 1, 2);
    Grid->addWidget(B, I + 1, 3);
    connect(B, &QPushButton::clicked, this, Guarded([this, I] {
              if (!FHost.Evaluating())
                EvaluateVariable(I + 1, VarEdits[static_cast<size_t>(I)],
                                 ValueEdits[static_cast<size_t>(I)]);
            }));
  }
  Grid->setColumnStretch(1, 2);
  Grid->setColumnStretch(2, 1);
  Root->addLayout(Grid);
  lbError = NewLabel("lbError", "", this);
  lbError->Font()->SetColor(clRed);
  Root->addWidget(lbError);

  auto* Buttons = new QHBoxLayout;
  BitBtn3 = new QPushButton("Calculate &All", this);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn13 = new QPushButton("&Save", this);
  BitBtn13->setObjectName("BitBtn13");
  BitBtn14 = new QPushButton("&Load", this);
  BitBtn14->setObjectName("BitBtn14");
  bbVarHelp = new QPushButton("Help", this);
  bbVarHelp->setObjectName("bbVarHelp");
  rgUse = new TRadioGroup(this);
  rgUse->setObjectName("rgUse");
  rgUse->SetItems({"Value", "Expression"});
  rgUse->SetColumns(2);
  rgUse->SetItemIndex(0);
  for (QPushButton* B : {BitBtn3, BitBtn13, BitBtn14, bbVarHelp}) Buttons->addWidget(B);
  Buttons->addWidget(rgUse);
  Buttons->addStretch();
  Root->addLayout(Buttons);
  Root->addStretch();

  connect(BitBtn3, &QPushButton::clicked, this, Guarded([this] {
            if (!FHost.Evaluating()) CalculateAll();
          }));
  connect(BitBtn13, &QPushButton::clicked, this, Guarded([this] { SaveClick(); }));
  connect(BitBtn14, &QPushButton::clicked, this, Guarded([this] { LoadClick(); }));
  connect(bbVarHelp, &QPushButton::clicked, this,
          Guarded([this] { FHost.ShowHelp(HelpVariables); }));
}

void TVariablesPage::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  FillVariablesPage();
}

int TVariablesPage::FocusedLetter() const {
  for (int I = 0; I < PageLetterCount; ++I)
    if (VarEdits[static_cast<size_t>(I)]->hasFocus()) return I + 1;
  return 0;
}

// Each click gets a session of its own. Evaluate does nothing and answers false when that session
// did not start.
bool TVariablesPage::EvaluateVariable(int Index, QLineEdit* E, QLineEdit* F) {
  TSideEvaluation Side;
  return Evaluate(Side, Index, E, F);
}

bool TVariablesPage::EngineEvaluateVariable(int Index) {
  // Letters outside 1..10 are refused before any array is indexed.
  if (Index < 1 || Index > PageLetterCount) return false;
  QLineEdit* E = VarEdits[static_cast<size_t>(Index - 1)];
  // The stored definition is the one to evaluate; the field may not have been filled since.
  E->setText(FromCp1252(FLetters.Expr(Index)));
  // Part of the evaluation that reads the letter: its failure stays raised for it.
  TSideEvaluation Side(TSideMode::Nested);
  return Evaluate(Side, Index, E, ValueEdits[static_cast<size_t>(Index - 1)]);
}

bool TVariablesPage::Evaluate(TSideEvaluation& Side, int Index, QLineEdit* E, QLineEdit* F) {
  // An empty text is refused before any evaluation, so the stored value and the value field of
  // that letter are left as they are.
  if (Index < 1 || Index > PageLetterCount || E->text().isEmpty() || !Side.Started() ||
      !FitsTheEngine(E->text()))
    return false;
  // FActive is indexed by letter number, 1 to 10; slot 0 is unused.
  if (FActive[static_cast<size_t>(Index)]) {
    // The definition leads back to this letter.
    RaiseError(EngineState.ExprStr, errStackOverflow);
    return false;
  }
  // The bit is set only around Side.Evaluate. Take X defined from Y and Y defined from X:
  // evaluating X sets X's bit, the nested request for Y comes back here, Y's text reads X, X's bit
  // is still set, and the chain fails instead of recursing.
  FActive.set(static_cast<size_t>(Index));
  const TSideResult R = Side.Evaluate(ToCp1252(E->text()));
  FActive.reset(static_cast<size_t>(Index));
  if (!R.Ok) {
    // The value field shows what the letter holds now, not a value of an earlier text.
    F->setText(ValueText(FLetters.Value(Index)));
    lbError->SetCaption(FromCp1252(R.Message));
    // Only a Start session moves the focus and selects the bad part. ErrPos is treated as 1-based:
    // ErrPos 5 with ErrLen 2 selects from index 4, the fifth character, for two characters. ErrPos
    // 0 is clamped to index 0.
    if (Side.Mode() == TSideMode::Start) {
      E->setFocus();
      E->setSelection(std::max(R.ErrPos - 1, 0), R.ErrLen);
    }
    return false;
  }
  F->setText(DisplayNumber(FHost.Digits(), R.Value));
  // The stored definition is Side.Prepared(), the text as the session prepared it, not the raw
  // field text.
  FLetters.SetExpr(Index, Side.Prepared());
  FLetters.SetValue(Index, R.Value);
  lbError->SetCaption("");
  return true;
}

bool TVariablesPage::CalculateAll() {
  // One session for the ten letters: nothing else starts, or changes a letter, in between.
  TSideEvaluation Side;
  if (!Side.Started()) return false;
  // All texts are stored and all values cleared before any letter is evaluated. A letter that
  // refers to a later one therefore meets that letter's new text with no value yet, not a value
  // left over from its old text.
  for (int K = 1; K <= PageLetterCount; ++K) {
    FLetters.SetExpr(K, ToCp1252(VarEdits[static_cast<size_t>(K - 1)]->text()));
    FLetters.SetValue(K, UndefinedValue);
  }
  // Failures are not collected. A failed letter keeps UndefinedValue and the loop goes on to the
  // rest.
  for (int K = 1; K <= PageLetterCount; ++K)
    Evaluate(Side, K, VarEdits[static_cast<size_t>(K - 1)], ValueEdits[static_cast<size_t>(K - 1)]);
  // True means only that the session started, not that every letter succeeded.
  return true;
}

// Overwrites both fields of every letter from FLetters, so text typed into an expression field but
// never calculated is replaced each time the page is shown.
void TVariablesPage::FillVariablesPage() {
  for (int K = 1; K <= PageLetterCount; ++K) {
    QLineEdit* E = VarEdits[static_cast<size_t>(K - 1)];
    QLineEdit* F = ValueEdits[static_cast<size_t>(K - 1)];
    const Extended V = FLetters.Value(K);
    const std::string X = FLetters.Expr(K);
    F->setText(ValueText(V));
    E->setText(FromCp1252(X));
  }
}

QString TVariablesPage::ValueText(Extended V) const {
  // UndefinedValue is compared by equality as a marker, so it is never passed to DisplayNumber.
  return V == UndefinedValue ? UndefinedText : DisplayNumber(FHost.Digits(), V);
}

QStringList TVariablesPage::VarFileLines(const TLetterStore& Letters) {
  QStringList Lines;
  for (int K = 1; K <= PageLetterCount; ++K) {
    const Extended V = Letters.Value(K);
    Lines << (V == UndefinedValue ? UndefinedText
                                  : QString::fromStdString(FormatExponent(V, VarFileDigits, 4)));
  }
  for (int K = 1; K <= PageLetterCount; ++K) Lines << FromCp1252(Letters.Expr(K));
  return Lines;
}

bool TVariablesPage::ParseVarFile(const QStringList& Lines,
                                  std::array<Extended, PageLetterCount>& Values,
                                  std::array<std::string, PageLetterCount>& Texts,
                                  QList<int>& BadLines, QString* Why) {
  static const char Letters[] = "XYZVWIJKMN";
  for (int I = 0; I < PageLetterCount; ++I) {
    Extended V = 0;
    // The marker word is matched after trimming and without regard to case.
    if (I < Lines.size() && Lines[I].trimmed().compare(UndefinedText, Qt::CaseInsensitive) == 0)
      Values[static_cast<size_t>(I)] = UndefinedValue;
    else if (I >= Lines.size() || !TryTextToFloat(Lines[I].trimmed().toStdString(), V))
      BadLines << I + 1;
    else
      Values[static_cast<size_t>(I)] = V;
    // Missing text lines are empty texts: a writer may have dropped trailing empty lines.
    const int T = PageLetterCount + I;
    std::string& Text = Texts[static_cast<size_t>(I)];
    Text.clear();
    if (T >= Lines.size()) continue;
    // A text is never cut or changed on its way in: what the field cannot hold is refused.
    const QString Letter(QChar(Letters[I]));
    QString Problem;
    // The length is counted in QString units, the same measure as MaxVarText for the field.
    if (Lines[T].size() > MaxVarText)
      Problem = "the text of " + Letter + " is longer than " + QString::number(MaxVarText) +
                " characters";
    else if (!ToCp1252Exact(Lines[T], Text))
      Problem = "the text of " + Letter + " has the character \"" + FirstNonCp1252(Lines[T]) +
                "\", which cannot be used";
    if (Problem.isEmpty()) continue;
    BadLines << T + 1;
    // Why keeps only the first problem found, while BadLines collects every bad line.
    if (Why && Why->isEmpty()) *Why = Problem;
  }
  return BadLines.isEmpty();
}

void TVariablesPage::SaveClick() {
  if (FHost.Evaluating() || EngineBusy()) return;
  TSaveDialog& D = SharedSaveDialog();
  D.Title = "Save variables to File";
  D.DefaultExt = "VAR";
  D.Filter = "Variables files (*.VAR)|*.VAR";
  // A file the rule keeps is refused by the dialog, before the letters are calculated.
  D.List = TFileList::Variables;
  if (!D.Execute()) return;
  // The values written are those of the texts as they stand now.
  if (!CalculateAll()) return;
  // The letters are already calculated at this point. A refused or failed write changes nothing on
  // the page.
  SaveListAsking(D.FileName, VarFileLines(FLetters), TFileList::Variables,
                 {CantCreateFile, QStringLiteral("The variables are not saved.")}, &D.Agreed);
}

void TVariablesPage::LoadClick() {
  if (FHost.Evaluating() || EngineBusy()) return;
  TOpenDialog& D = SharedOpenDialog();
  D.Title = "Load variables from File";
  D.DefaultExt = "VAR";
  D.Filter = "User variables files (*.VAR)|*.VAR";
  if (!D.Execute()) return;
  const QString& Name = D.FileName;  // the dialog gives the clean spelling
  QStringList Lines;
  TReadStatus Status;
  if (!ReadListLines(Name, Lines, nullptr, &Status, TFileList::Variables)) {
    const QString Words = QStringLiteral("Can't open file");
    // A missing file gets the short message with its name; every other failure is described by
    // FileFailureText.
    ShowError(Status.Missing() ? Words + " " + Name : FileFailureText(Status, Words));
    return;
  }
  std::array<Extended, PageLetterCount> Values{};
  std::array<std::string, PageLetterCount> Texts;
  QList<int> Bad;
  QString Why;
  // No letter changes unless every line passed. NoteUnreadFile records the file as not read.
  if (!ParseVarFile(Lines, Values, Texts, Bad, &Why)) {
    NoteUnreadFile(Name, Status.State, TFileList::Variables);
    ShowError("Can't open file " + Name + ": line " + LineList(Bad) +
              (Why.isEmpty() ? QString() : " (" + Why + ")"));
    return;
  }
  NoteFileRead(Name, Status.State, TFileList::Variables);
  // Every slot is filled at this point: letters without a text line get an empty text.
  for (int K = 1; K <= PageLetterCount; ++K) {
    FLetters.SetValue(K, Values[static_cast<size_t>(K - 1)]);
    FLetters.SetExpr(K, Texts[static_cast<size_t>(K - 1)]);
  }
  FillVariablesPage();
  // If the session starts, every value read from the file is replaced by one computed from the
  // texts just stored. Only when it cannot start do the file's values stay in the store.
  CalculateAll();
}
