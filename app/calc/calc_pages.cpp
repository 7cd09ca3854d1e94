/*
 * Drives the calculator's keypads, letter-variable keys, keyboard shortcuts and its Variables,
 * User Variables and User Functions pages on behalf of a host window. Keypad buttons are built
 * from key definitions and indexed both by button and by name. Clicks and shortcuts both go
 * through Clicker, which dispatches on the key's action and refuses anything but help while the
 * host reports an evaluation. Letter keys either insert their letter or open the set-variable
 * dialog, which is the global one when it exists and otherwise a form made on first need. The
 * first constructor owns engine-backed letter and function stores and mirrors user variables into
 * the engine; the second works on stores the caller supplies.
 */
#include "app/calc/calc_pages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <cstring>

#include "app/calc/assistant.h"
#include "app/calc/constants_page.h"
#include "app/calc/engine_user_data.h"
#include "app/calc/set_var.h"
#include "app/calc/user_funcs_page.h"
#include "app/calc/user_vars_page.h"
#include "app/calc/variables_page.h"
#include "app/common/calc_controls.h"
#include "app/common/help_topics.h"
#include "platform/app_services.h"
#include "platform/codepage.h"

namespace {
// Keys fill the grid row by row, nine to a row: the tenth key (N = 9) lands at row 1, column 0.
constexpr int KeyColumns = 9;
// Letter key k inserts character k-1 of this string, and RunShortcut maps a character back by its
// position, so the order must match the letter keys' tags.
const char PageLetterChars[] = "XYZVWIJKMN";

// True only when the focused widget is a line edit or plain text edit with a selection; any other
// focus, or no focus, gives false.
bool FocusHasSelection() {
  QWidget* F = QApplication::focusWidget();
  if (const auto* E = qobject_cast<QLineEdit*>(F)) return E->hasSelectedText();
  if (const auto* T = qobject_cast<QPlainTextEdit*>(F)) return T->textCursor().hasSelection();
  return false;
}
}  // namespace

TCalcPages::TCalcPages(TCalcPagesHost& Host, QWidget* DialogOwner)
    : FHost(Host),
      FOwnLetters(std::make_unique<TEngineLetters>()),
      FOwnLibrary(std::make_unique<TEngineFunctions>()),
      FLetters(*FOwnLetters),
      FLibrary(*FOwnLibrary) {
  Create(DialogOwner);
  // Must follow Create, which makes UserVars; from here on every change to the model is copied
  // into the engine's user-variable list.
  MirrorUserVariables(UserVars->Model());
}

// Nothing is owned here and no mirroring is set up: the caller's stores are bound by reference and
// must outlive this object.
TCalcPages::TCalcPages(TCalcPagesHost& Host, TLetterStore& Letters, TFunctionLibrary& Library,
                       QWidget* DialogOwner)
    : FHost(Host), FLetters(Letters), FLibrary(Library) {
  Create(DialogOwner);
}

void TCalcPages::Create(QWidget* DialogOwner) {
  Variables = new TVariablesPage(FHost, FLetters);
  UserVars = new TUserVarsPage(FHost);
  UserFuncs = new TUserFuncsPage(FHost, FLibrary);
  FDialogOwner = DialogOwner;
  // The pages are made without a parent; FOwned tracks them so the destructor frees any that were
  // never placed in a tab.
  FOwned = {Variables, UserVars, UserFuncs};
  RunModal = [](TSetVar& Form) { return static_cast<int>(Form.ShowModal()); };
}

// The pages belong to the tabs they were put in; those that never were are freed here.
TCalcPages::~TCalcPages() {
  // A QPointer reads null once its widget is deleted, so pages destroyed elsewhere are skipped.
  for (const QPointer<QWidget>& W : FOwned)
    if (W && !W->parent()) delete W.data();
}

// Prefers the global form; otherwise creates one owned form on first need and registers it for
// deletion. Binding on every call points whichever form is used at this host and letter store.
TSetVar& TCalcPages::SetVarForm() {
  TSetVar* D = ::SetVar;
  if (!D) {
    if (!FOwnSetVar) {
      FOwnSetVar = CreateForm<TSetVar>(FDialogOwner);
      FOwned.emplace_back(FOwnSetVar.data());
    }
    D = FOwnSetVar;
  }
  D->Bind(&FHost, &FLetters);
  return *D;
}

void TCalcPages::BuildKeypad(QWidget* Keys, bool Second) {
  auto* Grid = qobject_cast<QGridLayout*>(Keys->layout());
  // A widget holds only one layout, so any non-grid layout is deleted before the grid is
  // installed; an existing grid is reused.
  if (!Grid) {
    delete Keys->layout();
    Grid = new QGridLayout(Keys);
    Grid->setSpacing(2);
    Grid->setContentsMargins(0, 0, 0, 0);
  }
  int N = 0;
  for (const TKeyDef& K : Second ? ExCalcKeys() : CalculatorKeys()) {
    QAbstractButton* B = NewSpeedButton(K.Name, K.Caption, K.Hint, Keys, K.Tag);
    B->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    Grid->addWidget(B, N / KeyColumns, N % KeyColumns);
    ++N;
    FKeyDefs[B] = &K;
    FKeys[K.Name] = B;
    connect(B, &QAbstractButton::clicked, this, Guarded([this, B] { Clicker(B); }));
    // Removing both map entries when a button dies keeps Key and Clicker from reaching a deleted
    // button.
    connect(B, &QObject::destroyed, this, [this, B, Name = QString(K.Name)] {
      FKeyDefs.erase(B);
      FKeys.erase(Name);
    });
  }
}

QAbstractButton* TCalcPages::Key(const QString& Name) const {
  const auto It = FKeys.find(Name);
  // Unknown names give null, which callers such as SetComplexKeys check.
  return It == FKeys.end() ? nullptr : It->second;
}

void TCalcPages::Clicker(QAbstractButton* Sender) {
  const auto It = FKeyDefs.find(Sender);
  // Unknown or disabled senders are ignored; help is answered even during an evaluation.
  if (It == FKeyDefs.end() || !Sender->isEnabled()) return;
  const TKeyDef& K = *It->second;
  if (K.Action == TKeyAction::Help) {
    FHost.ShowHelp(HelpContents);
    return;
  }
  // Everything else edits the input line or the variables a running evaluation reads.
  if (FHost.Evaluating()) return;
  switch (K.Action) {
    case TKeyAction::Function: {
      CurrentFuncId = K.Tag;
      const QString Text = FunctionKeyText(K.Tag, FHost.ComplexMode());
      // An empty text for the current mode inserts nothing, yet the function id is still recorded
      // and its help still shown.
      if (!Text.isEmpty()) FHost.SetFunc(Text);
      if (FHost.AssistantChecked()) ShowFunctionHelp(CurrentFuncId);
      break;
    }
    case TKeyAction::Text:
      FHost.SetFunc(K.Text);
      break;
    case TKeyAction::Letter:
      LetterKey(K.Tag);
      break;
    case TKeyAction::ClearAll:
      ClearAll();
      break;
    case TKeyAction::Help:
      break;
  }
}

void TCalcPages::LetterKey(int Index) {
  // Indexes outside 1..PageLetterCount do nothing. Without Evaluate checked, index 1 inserts "X";
  // with it checked, the dialog opens, and an OK with the dialog's own Evaluate box checked runs
  // the input line.
  if (Index < 1 || Index > PageLetterCount || FHost.Evaluating()) return;
  if (!FHost.EvaluateChecked()) {
    FHost.SetFunc(QString(QChar(PageLetterChars[Index - 1])));
    return;
  }
  if (ShowSetVariable(Index) && SetVarForm().cbEval->isChecked()) FHost.ReturnClick();
}

bool TCalcPages::ShowSetVariable(int k) {
  TSetVar& D = SetVarForm();
  D.Prepare(k);
  return RunModal(D) == mrOk;
}

void TCalcPages::ClearAll() {
  if (FHost.Evaluating()) return;
  FHost.ClearHistories();
  // Slots 1 to 12 get UndefinedValue and an empty expression; TEngineLetters ignores any slot
  // outside 1..LetterCount.
  for (int k = 1; k <= 12; ++k) {
    FLetters.SetValue(k, UndefinedValue);
    FLetters.SetExpr(k, std::string());
  }
  FLetters.ClearIntervalBounds();
  FHost.InputLine()->clear();
}

void TCalcPages::RunShortcut(const TShortcut& S) {
  switch (S.Action) {
    case TShortcutAction::Key:
      // A disabled key (a real-only key in complex mode) does nothing from the keyboard either.
      if (QAbstractButton* B = Key(S.Target); B && B->isEnabled()) Clicker(B);
      break;
    case TShortcutAction::Text:
      // Shortcut texts are stored in code page 1252 and converted before insertion.
      if (!FHost.Evaluating()) FHost.SetFunc(FromCp1252(S.Target));
      break;
    case TShortcutAction::Letter: {
      // The shortcut target's first character is looked up among the page letters; a character not
      // among them does nothing.
      const char* P = std::strchr(PageLetterChars, S.Target[0]);
      if (P) LetterKey(static_cast<int>(P - PageLetterChars) + 1);
      break;
    }
  }
}

// Returns true when the key is consumed. Enter is always consumed and goes to the first match
// among: page 0, the user-variable fields, a focused letter field, the input line, the
// set-variable dialog's edit. Escape on an empty line recalls the first history entry, selected.
bool TCalcPages::FormKeyDown(int QtKey, Qt::KeyboardModifiers Modifiers, int Page) {
  QLineEdit* Input = FHost.InputLine();
  if (QtKey == Qt::Key_Return || QtKey == Qt::Key_Enter) {
    if (FHost.Evaluating()) return true;
    if (Page == 0) {
      FHost.ReturnClick();
    } else if (UserVars->edName->hasFocus() || UserVars->edValue->hasFocus()) {
      UserVars->btAddClick();
    } else if (const int L = Variables->FocusedLetter(); L > 0) {
      Variables->EvaluateVariable(L, Variables->VarEdits[static_cast<size_t>(L - 1)],
                                  Variables->ValueEdits[static_cast<size_t>(L - 1)]);
    } else if (Input->hasFocus()) {
      FHost.ReturnClick();
    } else if (TSetVar& D = SetVarForm(); D.isVisible() && D.Edit1->hasFocus()) {
      D.OKBtnClick();
    }
    return true;
  }
  if (QtKey == Qt::Key_Escape && Input->text().isEmpty()) {
    const QString First = FHost.FirstHistoryItem();
    if (!First.isEmpty() && !FHost.Evaluating()) {
      Input->setText(First);
      Input->selectAll();
      return true;
    }
  }
  if (QtKey == Qt::Key_F1) {
    FHost.ShowHelp(HelpContents);
    return true;
  }
  const bool Ctrl = Modifiers & Qt::ControlModifier;
  const bool Alt = Modifiers & Qt::AltModifier;
  // Ctrl+C is also the fields' copy key: with text selected it copies, and only an empty
  // selection (where copying would do nothing) gives the key its function.
  if (Ctrl && !Alt && QtKey == Qt::Key_C && FocusHasSelection()) return false;
  if (Ctrl || Alt) {
    // The first argument is true for Alt without Ctrl and false whenever Ctrl is held; a matched
    // shortcut is consumed even when an evaluation prevents it from running.
    if (const TShortcut* S = FindShortcut(!Ctrl, VirtualKeyOf(QtKey, false))) {
      if (!FHost.Evaluating()) RunShortcut(*S);
      return true;
    }
  }
  // Any key not handled above restarts the assistant and is left for the focused widget.
  FHost.StartAssistant();
  return false;
}

void TCalcPages::AssistantTick() {
  if (!FHost.AssistantChecked()) return;
  QLineEdit* Input = FHost.InputLine();
  // The word at the caret picks the function whose help is shown; the id is passed whether or not
  // a function matched.
  ShowFunctionHelp(
      FindFunctionId(WordAtCaret(Input->text(), Input->cursorPosition()), FHost.ComplexMode()));
}

void TCalcPages::ShowFunctionHelp(int Id) {
  ::ShowFunctionHelp(FHost.AssistantPanel(), FHost.InputLine(), Id, FHost.ComplexMode(),
                     EngineSettings.AngleMode);
}

void TCalcPages::AssistantSwitched(bool Checked) {
  QLabel* Panel = FHost.AssistantPanel();
  Panel->setVisible(Checked);
  // Switching resets the remembered function and empties the panel; turning it on shows help for
  // id -1.
  CurrentFuncId = -1;
  Panel->setText(QString());
  if (Checked) ShowFunctionHelp(-1);
}

void TCalcPages::SetComplexKeys(bool Complex) {
  // Either key may be absent, and then it is left alone.
  if (QAbstractButton* Log = Key("sbLOG")) {
    Log->setText(Complex ? "comp" : "log");
    Log->setToolTip(Complex ? "Complex number of (..,..)" : "Logarithm (..)");
  }
  if (QAbstractButton* Gamma = Key("sbGAMMA"))
    Gamma->setText(Complex ? "LnGm" : QString(QChar(0x393)));
}

bool TCalcPages::EvaluateVariable(int k) { return Variables->EngineEvaluateVariable(k); }

int TCalcPages::AddUserVariable(const std::string& Name, bool ShowInList, Extended Value) {
  return UserVars->AddUserVariable(Name, ShowInList, Value);
}

bool TCalcPages::SetVariableDialog(int k) {
  TSetVar& D = SetVarForm();
  struct TAsked {
    TSetVar& D;
    // AskedByEngine is set for the dialog's whole run and reset by the destructor even if
    // ShowSetVariable throws.
    explicit TAsked(TSetVar& Form) : D(Form) { D.AskedByEngine = true; }
    ~TAsked() { D.AskedByEngine = false; }
  } Asked(D);
  return ShowSetVariable(k);
}
