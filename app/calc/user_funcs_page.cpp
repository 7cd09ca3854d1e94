/*
 * A page that shows and edits the engine's function library. Every add, delete and load rebuilds
 * the list from the library's lines, so list row i is library entry i; delete relies on that.
 * FUnsaved records changes that no save or load has taken up. FBase is told, through Noted, what
 * the file held after each save or load, as the base for a later unasked save. Add, delete and
 * load are refused while the host is evaluating.
 */
#include "app/calc/user_funcs_page.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>

#include <QPushButton>
#include <QVBoxLayout>
#include "app/common/engine_text.h"
#include "widgets/text_list_box.h"

#include "app/calc/calc_pages_host.h"
#include "app/calc/engine_user_data.h"
#include "app/calc/user_vars_page.h"
#include "app/common/calc_controls.h"
#include "app/common/dm.h"
#include "app/common/list_save.h"
#include "engine/user_functions.h"
#include "platform/app_services.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/file_identity.h"
#include "platform/text_file.h"
#include "widgets/nx_label.h"

// Besides name letters, parentheses and commas pass, so the name field can hold text such as
// f(x,y).
bool IsFunctionNameChar(QChar C) {
  return IsNameLetter(C) || C == QLatin1Char('(') || C == QLatin1Char(')') || C == QLatin1Char(',');
}

namespace {
QPushButton* NewButton(const char* Name, const QString& Caption, QWidget* Parent) {
  auto* B = new QPushButton(Caption, Parent);
  B->setObjectName(Name);
  return B;
}
}  // namespace

TUserFuncsPage::TUserFuncsPage(TCalcPagesHost& Host, TFunctionLibrary& Library, QWidget* Parent)
    : QWidget(Parent), FHost(Host), FLibrary(Library) {
  setObjectName("tsFuncsPage");
  edFuncName = new TEdit(this);
  edFuncName->setObjectName("edFuncName");
  edFuncExpres = new TEdit(this);
  edFuncExpres->setObjectName("edFuncExpres");
  lbFuncs = new TTextListBox(this);
  lbFuncs->setObjectName("lbFuncs");
  lbFuncs->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  btFuncAdd = NewButton("btFuncAdd", "&Add/Modify", this);
  btFuncDelete = NewButton("btFuncDelete", "&Delete", this);
  btFuncSave = NewButton("btFuncSave", "&Save", this);
  btFuncLoad = NewButton("btFuncLoad", "&Load", this);
  btFuncSaveAs = NewButton("btFuncSaveAs", "Save &As", this);

  auto* Root = new QHBoxLayout(this);
  auto* Left = new QVBoxLayout;
  auto* Fields = new QFormLayout;
  Fields->addRow(NewLabel("lbFuncName", "Name", this), edFuncName);
  Fields->addRow(NewLabel("lbFuncExpres", "Expression", this), edFuncExpres);
  Left->addLayout(Fields);
  Left->addWidget(lbFuncs, 1);
  Root->addLayout(Left, 1);
  auto* Buttons = new QVBoxLayout;
  for (QPushButton* B : {btFuncAdd, btFuncDelete, btFuncSave, btFuncLoad, btFuncSaveAs})
    Buttons->addWidget(B);
  Buttons->addStretch();
  Root->addLayout(Buttons);

  // textEdited fires only on the user's typing, so the texts lbFuncsClick puts into the fields are
  // not filtered.
  connect(edFuncName, &QLineEdit::textEdited, this,
          Guarded([this] { FilterEditText(edFuncName, IsFunctionNameChar); }));
  connect(lbFuncs, &QListWidget::itemClicked, this,
          Guarded([this](QListWidgetItem* Item) { lbFuncsClick(lbFuncs->row(Item)); }));
  connect(btFuncAdd, &QPushButton::clicked, this, Guarded([this] { btFuncAddClick(); }));
  connect(btFuncDelete, &QPushButton::clicked, this, Guarded([this] { btFuncDeleteClick(); }));
  connect(btFuncSave, &QPushButton::clicked, this, Guarded([this] { btFuncSaveClick(); }));
  connect(btFuncSaveAs, &QPushButton::clicked, this, Guarded([this] { btFuncSaveAsClick(); }));
  connect(btFuncLoad, &QPushButton::clicked, this, Guarded([this] { btFuncLoadClick(); }));
}

// The line is split at its first '='. "f(x) = x*2" gives name "f(x)" and expression "x*2". An '='
// later in the body stays in the expression, and a line without '=' fills only the name.
void TUserFuncsPage::lbFuncsClick(int Row) {
  if (Row < 0 || Row >= lbFuncs->count()) return;
  const QString Line = lbFuncs->item(Row)->text();
  const qsizetype Eq = Line.indexOf('=');
  // The whole definition, comment included, goes into the fields, so Add/Modify gives it back.
  edFuncName->setText(Eq < 0 ? Line.trimmed() : Line.left(Eq).trimmed());
  edFuncExpres->setText(Eq < 0 ? QString() : Line.mid(Eq + 1).trimmed());
}

bool TUserFuncsPage::AddUserFunction(const QString& Text) {
  QString Refusal;
  // On failure, Refusal holds the library's reason.
  if (FLibrary.Add(Text, Refusal)) return true;
  // A text too long for any function is told by that reason: the text itself is no message.
  ShowWarning(Text.size() > qsizetype(MaxUserBodyLength) ? Refusal
                                                         : "Invalid user function " + Quoted(Text));
  return false;
}

void TUserFuncsPage::FillFunctionsList() {
  // The row is kept across the rebuild only if it still exists. With 5 rows and row 4 deleted, 4
  // rows remain and no row is selected.
  const int Row = lbFuncs->currentRow();
  lbFuncs->clear();
  // Handed over whole: the list lays itself out once, not once per line.
  lbFuncs->addItems(FileLines());
  if (Row >= 0 && Row < lbFuncs->count()) lbFuncs->setCurrentRow(Row);
}

void TUserFuncsPage::btFuncAddClick() {
  // FUnsaved is set only when the library takes the definition, but the list is rebuilt either
  // way.
  if (FHost.Evaluating() || !FitsTheEngine(edFuncExpres->text())) return;
  // A long body takes its time to be read and listed.
  const TBusyCursor Hourglass;
  if (AddUserFunction(edFuncName->text() + " = " + edFuncExpres->text())) FUnsaved = true;
  FillFunctionsList();
}

void TUserFuncsPage::btFuncDeleteClick() {
  const int Row = lbFuncs->currentRow();
  // The row is checked against the library, not the list, since both hold the same entries in the
  // same order.
  if (Row < 0 || Row >= FLibrary.Count() || FHost.Evaluating()) return;
  FLibrary.Remove(Row);
  FUnsaved = true;
  FillFunctionsList();
}

// The same lines fill the list and are written to the file.
QStringList TUserFuncsPage::FileLines() const {
  QStringList Lines;
  Lines.reserve(FLibrary.Count());
  for (int I = 0; I < FLibrary.Count(); ++I) Lines << FLibrary.Line(I);
  return Lines;
}

// Only a successful write clears FUnsaved and makes the written lines FBase's new base. Agreed
// carries the answer already given in the save dialog, or null when none was asked.
bool TUserFuncsPage::Save(const QString& FileName, const TFileState* Agreed) {
  // The one rule beside the writer decides, whichever way the file was chosen.
  if (!SaveListAsking(FileName, FileLines(), TFileList::UserFunctions,
                      {CantCreateFile, UserFunctionsUnsaved}, Agreed))
    return false;
  FUnsaved = false;
  FBase.Noted(FileName, FHost.UserFuncFile(), FileLines());
  return true;
}

bool TUserFuncsPage::SaveToOwnFile() { return Save(FHost.UserFuncFile(), nullptr); }

// A failed write leaves FUnsaved set, so the changes still count as unsaved.
TFileStatus TUserFuncsPage::SaveToOwnFileUnasked(std::vector<TListConflict>& Conflicts) {
  const TFileStatus S = FBase.SaveUnasked(FHost.UserFuncFile(), TFileList::UserFunctions,
                                          FileLines(), FunctionEntry, Conflicts);
  if (S.Ok()) FUnsaved = false;
  return S;
}

void TUserFuncsPage::btFuncSaveClick() { SaveToOwnFile(); }

void TUserFuncsPage::btFuncSaveAsClick() {
  TSaveDialog& D = SharedSaveDialog();
  D.Title = "Save functions to File";
  D.DefaultExt = "FNC";
  D.Filter = "User functions files (*.FNC)|*.FNC";
  D.FileName = FHost.UserFuncFile();
  D.List = TFileList::UserFunctions;
  if (!D.Execute()) return;
  // Save noted the lines while the host still named the old file, so after the host takes the new
  // name they are noted again against it. A failed write leaves the host's file name unchanged.
  if (!Save(D.FileName, &D.Agreed)) return;
  FHost.SetUserFuncFile(D.FileName);
  FBase.Noted(D.FileName, FHost.UserFuncFile(), FileLines());
}

void TUserFuncsPage::btFuncLoadClick() {
  if (FHost.Evaluating()) return;
  TOpenDialog& D = SharedOpenDialog();
  D.Title = "Load functions from File";
  D.DefaultExt = "FNC";
  D.Filter = "User functions files (*.FNC)|*.FNC";
  if (!D.Execute()) return;
  LoadUserFunctions(D.FileName);
}

// The name is cleaned before it is loaded and noted, so FBase sees the same name the library read.
bool TUserFuncsPage::LoadUserFunctions(const QString& Asked, bool Quiet) {
  const QString FileName = CleanFileName(Asked);
  std::vector<TFileLineProblem> Problems;
  TFileStatus Status;
  if (!FLibrary.Load(FileName, Problems, Status)) {
    const QFileInfo Info(FileName);
    // A symbolic link counts as present even when its target is missing, so a broken link is
    // reported in quiet mode too.
    const bool Exists = Info.exists() || Info.isSymLink();
    if (!Exists && Quiet) return false;
    // An existing file is described from the read status. A missing one is described only by its
    // name.
    const QString Text =
        Exists ? FileFailureText(Status, CantReadFile) : CantReadFile + " " + FileName;
    ShowError(Quiet ? RefusedAtStart(Text, !Status.Missing()) : Text);
    return false;
  }
  // The page takes the file as loaded even when some lines were refused; each refused line is then
  // reported as "line N: message".
  FUnsaved = false;
  FBase.Noted(FileName, FHost.UserFuncFile(), FileLines());
  FillFunctionsList();
  if (!Problems.empty()) {
    // The lines stay in the list and in the file; only their functions are not available.
    QStringList Lines;
    for (const TFileLineProblem& P : Problems)
      Lines << "line " + QString::number(P.Line) + ": " + P.Message;
    ShowWarning("Invalid user function in " + FileName + "\n" + ListedItems(Lines, "\n"));
  }
  return true;
}
