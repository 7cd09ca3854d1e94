/*
 * Builds the page that edits the user variables: a name field, a value field evaluated as an
 * expression, a list drawn from TUserVarModel, and buttons to add, delete, save, save as and load.
 * Every change goes to the model first and the list is redrawn from it, so a list row and a model
 * index name the same variable. Adding and deleting set FUnsaved. A successful save or load clears
 * it and hands the written or read lines to FBase.Noted, which gives SaveToOwnFileUnasked its
 * starting point. Add, delete and load do nothing while the host is evaluating.
 */
#include "app/calc/user_vars_page.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/calc/calc_pages_host.h"
#include "app/common/calc_controls.h"
#include "app/common/dm.h"
#include "app/common/engine_text.h"
#include "app/common/list_save.h"
#include "engine/parser.h"
#include "engine/side_eval.h"
#include "platform/app_services.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/file_identity.h"
#include "platform/text_file.h"
#include "widgets/nx_label.h"

// Only the ASCII letters A to Z and a to z pass; digits, underscores and every non-ASCII letter
// are refused.
bool IsNameLetter(QChar C) {
  const char16_t U = C.unicode();
  return (U >= 'A' && U <= 'Z') || (U >= 'a' && U <= 'z');
}

void FilterEditText(QLineEdit* Edit, bool (*Allowed)(QChar)) {
  QString T = Edit->text();
  int Caret = -1;
  for (qsizetype I = 0; I < T.size();) {
    if (Allowed(T[I])) {
      ++I;
      continue;
    }
    T.remove(I, 1);
    // Caret ends at the index of the last removal. For "ab1c2" the 1 goes at index 2 and the 2 at
    // index 3, giving "abc" with the caret at 3. For "1ab" the removal is at 0, so the caret goes
    // to 1, after the first remaining character.
    Caret = I > 0 ? static_cast<int>(I) : 1;
  }
  // Nothing was removed, so the text and caret are left alone and ordinary typing is not
  // disturbed.
  if (Caret < 0) return;
  // Signals of the edit are blocked while the filtered text is put back, so listeners to its
  // change signals do not see this rewrite.
  const QSignalBlocker Block(Edit);
  Edit->setText(T);
  // The caret is clamped to the new length, because the last removal may have been at the very
  // end.
  Edit->setCursorPosition(std::min(Caret, static_cast<int>(T.size())));
}

namespace {
QPushButton* NewButton(const char* Name, const QString& Caption, QWidget* Parent) {
  auto* B = new QPushButton(Caption, Parent);
  B->setObjectName(Name);
  return B;
}

// Turns the 1-based numbers of the bad lines into one text through ListedItems.
QString LineNumbers(const std::vector<TFileLineProblem>& Problems) {
  QStringList N;
  for (const TFileLineProblem& P : Problems) N << QString::number(P.Line);
  return ListedItems(N, ", ");
}
}  // namespace

TUserVarsPage::TUserVarsPage(TCalcPagesHost& Host, QWidget* Parent) : QWidget(Parent), FHost(Host) {
  setObjectName("tsUserVarPage");
  edName = new TEdit(this);
  edName->setObjectName("edName");
  edValue = new TEdit(this);
  edValue->setObjectName("edValue");
  lbVars = new QListWidget(this);
  lbVars->setObjectName("lbVars");
  lbVars->setToolTip("Double click for modify");
  btAdd = NewButton("btAdd", "&Add/Modify", this);
  btDelete = NewButton("btDelete", "&Delete", this);
  btSave = NewButton("btSave", "&Save", this);
  btLoad = NewButton("btLoad", "&Load", this);
  btSaveAs = NewButton("btSaveAs", "Save &As", this);

  auto* Root = new QHBoxLayout(this);
  auto* Left = new QVBoxLayout;
  auto* Fields = new QFormLayout;
  Fields->addRow(NewLabel("lbVarName", "Name", this), edName);
  Fields->addRow(NewLabel("lbVarValue", "Value", this), edValue);
  Left->addLayout(Fields);
  Left->addWidget(lbVars, 1);
  Root->addLayout(Left, 1);
  auto* Buttons = new QVBoxLayout;
  for (QPushButton* B : {btAdd, btDelete, btSave, btLoad, btSaveAs}) Buttons->addWidget(B);
  Buttons->addStretch();
  Root->addLayout(Buttons);

  // textEdited fires only for edits by the user, so text set by a double click is not filtered.
  connect(edName, &QLineEdit::textEdited, this,
          Guarded([this] { FilterEditText(edName, IsNameLetter); }));
  // Because Redraw adds one line per variable in model order, the clicked row is also the model
  // index.
  connect(lbVars, &QListWidget::itemDoubleClicked, this,
          Guarded([this](QListWidgetItem* Item) { lbVarsDblClick(lbVars->row(Item)); }));
  connect(btAdd, &QPushButton::clicked, this, Guarded([this] { btAddClick(); }));
  connect(btDelete, &QPushButton::clicked, this, Guarded([this] { btDeleteClick(); }));
  connect(btSave, &QPushButton::clicked, this, Guarded([this] { btSaveClick(); }));
  connect(btSaveAs, &QPushButton::clicked, this, Guarded([this] { btSaveAsClick(); }));
  connect(btLoad, &QPushButton::clicked, this, Guarded([this] { btLoadClick(); }));
}

void TUserVarsPage::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  Redraw();
}

void TUserVarsPage::Redraw() {
  // The current row is read before clear() and restored only if it still exists. After the last
  // row is deleted, Row equals count() and nothing is selected.
  const int Row = lbVars->currentRow();
  lbVars->clear();
  // Handed over whole: the list lays itself out once, not once per line.
  QStringList Lines;
  Lines.reserve(FModel.Count());
  for (int I = 0; I < FModel.Count(); ++I) Lines << FModel.DisplayLine(I, FHost.Digits());
  lbVars->addItems(Lines);
  if (Row >= 0 && Row < lbVars->count()) lbVars->setCurrentRow(Row);
}

// FUnsaved is set even when the value did not change. With ShowInList false the model still
// changes and OnChange still runs; only the redraw waits.
int TUserVarsPage::AddUserVariable(const std::string& Name, bool ShowInList, Extended Value) {
  const int Id = FModel.Add(Name, Value);
  FUnsaved = true;
  if (ShowInList) Redraw();
  return Id;
}

void TUserVarsPage::btAddClick() {
  if (FHost.Evaluating()) return;
  if (edName->text().isEmpty() || edValue->text().isEmpty()) {
    ShowError("Varible name or value invalid!");
    return;
  }
  if (!FitsTheEngine(edValue->text())) return;
  // The value is computed in a side evaluation. A refused evaluation ends the click with no
  // message here; only a failed one shows R.Message.
  TSideEvaluation Side;
  const TSideResult R = Side.Evaluate(ToCp1252(edValue->text()));
  if (R.Refused) return;
  if (!R.Ok) {
    ShowError(FromCp1252(R.Message));
    return;
  }
  const Extended V = R.Value;
  // The model cuts the name to MaxNameLength and updates an existing variable of that name instead
  // of adding a second one.
  AddUserVariable(ToCp1252(edName->text()), true, V);
}

void TUserVarsPage::lbVarsDblClick(int Row) {
  if (Row < 0 || Row >= lbVars->count()) return;
  const QString Line = lbVars->item(Row)->text();
  // " = " is the separator DisplayLine puts between the name and the value. The value field
  // therefore receives the value in the window's digits, not in full precision.
  const qsizetype Eq = Line.indexOf(" = ");
  if (Eq < 0) return;
  edName->setText(Line.left(Eq));
  // Eq + 3 skips the three characters of " = ".
  edValue->setText(Line.mid(Eq + 3));
}

void TUserVarsPage::btDeleteClick() {
  const int Row = lbVars->currentRow();
  if (Row < 0 || FHost.Evaluating()) return;
  // Row is the model index, since the list mirrors the model line for line.
  if (FModel.Remove(Row)) FUnsaved = true;
  Redraw();
}

bool TUserVarsPage::Save(const QString& FileName, const TFileState* Agreed) {
  // The one rule beside the writer decides, whichever way the file was chosen.
  if (!SaveListAsking(FileName, FModel.FileLines(), TFileList::UserVariables,
                      {CantCreateFile, UserVariablesUnsaved}, Agreed))
    return false;
  // These run only after a successful write. FBase then holds exactly the lines that were written.
  FUnsaved = false;
  FBase.Noted(FileName, FHost.UserVarFile(), FModel.FileLines());
  return true;
}

bool TUserVarsPage::SaveToOwnFile() { return Save(FHost.UserVarFile(), nullptr); }

TFileStatus TUserVarsPage::SaveToOwnFileUnasked(std::vector<TListConflict>& Conflicts) {
  const TFileStatus S = FBase.SaveUnasked(FHost.UserVarFile(), TFileList::UserVariables,
                                          FModel.FileLines(), TUserVarModel::EntryOf, Conflicts);
  // On failure FUnsaved stays set, so the changes still count as unsaved.
  if (S.Ok()) FUnsaved = false;
  return S;
}

void TUserVarsPage::btSaveClick() { SaveToOwnFile(); }

void TUserVarsPage::btSaveAsClick() {
  TSaveDialog& D = SharedSaveDialog();
  D.Title = "Save variables to File";
  D.DefaultExt = "USR";
  D.Filter = "User variables files (*.USR)|*.USR";
  D.FileName = FHost.UserVarFile();
  D.List = TFileList::UserVariables;
  if (!D.Execute()) return;
  if (!Save(D.FileName, &D.Agreed)) return;
  // The host's own file changes only after a successful write. Noted is then called again with the
  // new own file, because Save noted the write while the old file was still the host's.
  FHost.SetUserVarFile(D.FileName);
  FBase.Noted(D.FileName, FHost.UserVarFile(), FModel.FileLines());
}

void TUserVarsPage::btLoadClick() {
  if (FHost.Evaluating()) return;
  TOpenDialog& D = SharedOpenDialog();
  D.Title = "Load variables from File";
  D.DefaultExt = "USR";
  D.Filter = "User variables files (*.USR)|*.USR";
  if (!D.Execute()) return;
  LoadUserVariables(D.FileName);
}

bool TUserVarsPage::LoadUserVariables(const QString& Asked, bool Quiet) {
  const QString FileName = CleanFileName(Asked);
  TFileStatus Status;
  std::vector<TFileLineProblem> Problems;
  // LoadFile is all or nothing. On success the read lines become FBase's base and nothing is
  // unsaved.
  if (FModel.LoadFile(FileName, Status, Problems)) {
    FUnsaved = false;
    FBase.Noted(FileName, FHost.UserVarFile(), FModel.FileLines());
    Redraw();
    return true;
  }
  // A link to nowhere counts as there: it names a file that saving would create behind it.
  const QFileInfo Info(FileName);
  const bool Exists = Info.exists() || Info.isSymLink();
  // In quiet mode a file that does not exist at all gets no message.
  if (Quiet && !Exists) return false;
  QString Text;
  // Bad lines take priority: their numbers are listed even though Status also holds the read
  // state.
  if (!Problems.empty())
    Text = CantReadFile + " " + FileName + ": line " + LineNumbers(Problems);
  else
    Text = Exists ? FileFailureText(Status, CantReadFile) : CantReadFile + " " + FileName;
  // The flag given to RefusedAtStart is true for bad lines and for every read failure other than a
  // missing file.
  ShowError(Quiet ? RefusedAtStart(Text, !Problems.empty() || !Status.Missing()) : Text);
  return false;
}
