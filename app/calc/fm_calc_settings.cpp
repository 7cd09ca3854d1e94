// The main window's start-up, showing and closing: the settings file, the history file, the
// constants file, the greeting and the page changes.
#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>

#include "app/calc/fm_calc.h"
#include "app/calc/fm_calc_pages.h"
#include "app/calc/history_file.h"
#include "app/calc/user_funcs_page.h"
#include "app/calc/user_vars_page.h"
#include "app/common/calc_controls.h"
#include "app/common/calc_platform.h"
#include "app/common/dm.h"
#include "app/common/engine_idle.h"
#include "app/common/form_placement.h"
#include "app/common/help_topics.h"
#include "app/graphics/graphics_page.h"
#include "engine/complex_eval.h"
#include "engine/engine_scopes.h"
#include "engine/side_eval.h"
#include "platform/app_services.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/file_identity.h"
#include "platform/flag_guard.h"
#include "platform/help.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "widgets/text_list_box.h"

namespace {

const QString CalcSettings = "Calc Settings";
const QString FilesSection = "Files";
const QString CalcSection = "Calc";

// Whether an entry came into a history list after the file was read, and the expression a result
// of this session belongs to.
constexpr int NewEntryRole = Qt::UserRole + 1;
constexpr int ExpressionRole = Qt::UserRole;

std::vector<THistoryEntry> Entries(const QComboBox* List) {
  std::vector<THistoryEntry> Items;
  for (int I = 0; I < List->count(); ++I)
    Items.push_back({List->itemText(I), List->itemData(I, NewEntryRole).toBool(),
                     List->itemData(I, ExpressionRole).toString()});
  return Items;
}

int InRange(int Value, int Low, int High, int Default) {
  return Value >= Low && Value <= High ? Value : Default;
}

}  // namespace

void TfmCalc::FormCreate() {
  QLocale::setDefault(QLocale::c());
  SetKeyPreview(true);
  SetHelpFile(AppHelpFile());
  MinDigits = 0;
  Bits = 32;
  Loading = true;
  WatchHistories();
  LoadSettings();
  // What writes of an earlier run that was killed left beside the files of this window.
  for (const QString& File : {BasePath() + ".INI", BasePath() + ".HST", UserVarFile, UserFuncFile})
    RemoveStaleTemporaries(File);
  const QString Constants = LoadConstants(true);
  if (!Constants.isEmpty()) ShowWarning(Constants);
  Graphics->rgPlotClick();
  // The user functions and variables come from their files; a missing file simply gives none.
  Pages->Pages().UserFuncs->LoadUserFunctions(UserFuncFile, true);
  Pages->Pages().UserVars->LoadUserVariables(UserVarFile, true);
  pnAssistant->setAutoFillBackground(true);
  QPalette P = pnAssistant->palette();
  P.setColor(QPalette::Window, P.color(QPalette::ToolTipBase));
  P.setColor(QPalette::WindowText, P.color(QPalette::ToolTipText));
  pnAssistant->setPalette(P);
}

void TfmCalc::LoadSettings() {
  FSettings = std::make_unique<TIniFile>(BasePath() + ".INI");
  TIniFile& Ini = *FSettings;
  // A settings file that is there but cannot be read is neither read nor replaced; the user
  // hears it now rather than at close.
  FSettingsUnreadable = Ini.ReadFailed();
  if (FSettingsUnreadable)
    ShowWarning(FileFailureText(Ini.ReadStatus(), "Can't read file") +
                ". The settings of this session will not be saved.");

  const int Notation = InRange(Ini.ReadInteger(CalcSettings, "Notation", 0), 0, 3, 0);
  SetItemIndexQuietly(rgNotation, Notation);
  SetItemIndexQuietly(rgNotation2, Notation);
  Digits = InRange(Ini.ReadInteger(CalcSettings, "Digits", 12), 3, 22, 12);
  const int Form = InRange(Ini.ReadInteger(CalcSettings, "Complex Form", 1), 0, 1, 1);
  ComplexDisplayForm = static_cast<std::uint8_t>(Form);
  SetItemIndexQuietly(rgComplexForm, Form);
  SetItemIndexQuietly(rgComplexForm2, Form);
  // The notation decides the least digit count and the spinner's range.
  rgNotationClick(rgNotation);
  udPrecision->SetPosition(InRange(Ini.ReadInteger(CalcSettings, "Precison", 9), 1, 20, 9));
  udPrecision2->SetPosition(udPrecision->Position());
  chAssistant->setChecked(Ini.ReadBool(CalcSettings, "Assistant", true));
  pnAssistant->setVisible(chAssistant->isChecked());
  const bool Hint = Ini.ReadBool(CalcSettings, "Hint", true);
  chHint->setChecked(Hint);
  chHint2->setChecked(Hint);
  SetAngleMode(Ini.ReadBool(CalcSettings, "Angle", true) ? 1 : 0);
  ShowComplexNotice = Ini.ReadBool(CalcSettings, "ShowComp", true);
  SetItemIndexQuietly(rgAngle, EngineSettings.AngleMode);
  SetItemIndexQuietly(rgAngle2, EngineSettings.AngleMode);
  ApplyShowHint(Hint);

  UserVarFile =
      CleanFileName(Ini.ReadString(FilesSection, "Variables", ProgramDir() + "/Numyx.USR"));
  UserFuncFile =
      CleanFileName(Ini.ReadString(FilesSection, "Functions", ProgramDir() + "/Numyx.FNC"));

  LoadHistory();

  Graphics->ReadSettings(Ini);

  // Checked against the screens before any rectangle is built from it: a far-off position must
  // not overflow the window's geometry.
  const int Left = Ini.ReadInteger(CalcSection, "Left", 0);
  const int Top = Ini.ReadInteger(CalcSection, "Top", 0);
  if (PlacementOnScreen(Left, Top, width(), height()))
    move(Left, Top);
  else
    move(0, 0);

  Loading = false;
  FSettingsLoaded = true;
  // What the window holds now is no change of its own: the save at close writes only what the
  // user changes after this.
  Ini.Adopt([&] { WriteSettings(Ini); });
}

TFileStatus TfmCalc::SaveSettings() {
  if (FSettingsUnreadable || !FSettings) return {};  // told at start; the file stays as it is
  WriteSettings(*FSettings);
  return FSettings->UpdateFile();
}

void TfmCalc::WriteSettings(TIniFile& Ini) {
  Ini.WriteInteger(CalcSettings, "Notation", rgNotation->ItemIndex());
  Ini.WriteInteger(CalcSettings, "Angle", RealAngleMode());
  Ini.WriteInteger(CalcSettings, "Digits", Digits);
  Ini.WriteInteger(CalcSettings, "Precison", udPrecision->Position());
  Ini.WriteInteger(CalcSettings, "Complex Form", ComplexDisplayForm == 1 ? 1 : 0);
  Ini.WriteBool(CalcSettings, "Assistant", chAssistant->isChecked());
  Ini.WriteBool(CalcSettings, "Hint", chHint->isChecked());
  Ini.WriteBool(CalcSettings, "ShowComp", ShowComplexNotice);
  Graphics->WriteSettings(Ini);
  Ini.WriteInteger(CalcSection, "Left", x());
  Ini.WriteInteger(CalcSection, "Top", y());
}

void TfmCalc::WatchHistories() {
  // Every entry put into a list after the file was read is this session's, whatever route put it
  // there: only those are added to what the file holds at close.
  for (QComboBox* List : {cbHistory, cbResults})
    connect(List->model(), &QAbstractItemModel::rowsInserted, this,
            [this, List](const QModelIndex&, int First, int Last) {
              if (FHistoryLoading) return;
              for (int I = First; I <= Last; ++I) List->setItemData(I, true, NewEntryRole);
            });
}

void TfmCalc::ShowHistory(const THistoryLists& Lists) {
  const TFlagGuard Filling(FHistoryLoading);
  cbHistory->clear();
  cbResults->clear();
  cbHistory->addItems(Lists.Expressions);
  cbResults->addItems(Lists.Results);
  cbHistory->setCurrentIndex(-1);
  cbResults->setCurrentIndex(-1);
}

void TfmCalc::LoadHistory() {
  const QString Name = BasePath() + ".HST";
  FHistoryRead = {};
  FHistoryWritable = true;
  FHistoryMissing = false;
  QStringList Lines;
  TReadStatus Status;
  if (!ReadListLines(Name, Lines, nullptr, &Status, TFileList::History)) {
    // No file is a first start; any other failure keeps the file as it is, and the user hears it
    // now rather than find the session's entries missing later.
    FHistoryWritable = FHistoryMissing = Status.Missing();
  } else if (const qsizetype Bad = ParseHistoryLines(Lines, FHistoryRead)) {
    // A damaged file shows the lists that were read whole, and is kept as it is.
    FHistoryWritable = false;
    NoteUnreadFile(Name, Status.State, TFileList::History);
    Status = {TFileError::BadContents, TFileOp::Read, Name, 0,
              QStringLiteral("it is damaged at line %1").arg(Bad)};
  } else {
    NoteFileRead(Name, Status.State, TFileList::History);
  }
  ShowHistory(FHistoryRead);
  if (!FHistoryWritable)
    ShowWarning(FileFailureText(Status, "Can't read file") +
                ". The history of this session will not be saved.");
}

TFileStatus TfmCalc::SaveHistory() {
  const QString Name = BasePath() + ".HST";
  if (!FHistoryWritable) return UnreadFileKept(Name);
  const THistorySession Session{Entries(cbHistory), Entries(cbResults)};
  // An unchanged history leaves the file as it is, whoever wrote it since.
  if (!FHistoryMissing && !HistoryChanged(Session, FHistoryRead)) return {};
  // Read again: another window or program may have written it since. What it holds now is kept
  // beside this session's entries; what cannot be read now is not replaced.
  return WriteMerged(Name, [&]() -> TFileStatus {
    THistoryLists Now = FHistoryRead;
    QStringList Lines;
    TReadStatus Status;
    if (ReadListLines(Name, Lines, nullptr, &Status, TFileList::History)) {
      if (ParseHistoryLines(Lines, Now) != 0) {
        NoteUnreadFile(Name, Status.State, TFileList::History);
        return UnreadFileKept(Name);
      }
      NoteFileRead(Name, Status.State, TFileList::History);
    } else if (!Status.Missing()) {
      Status.Op = TFileOp::Write;  // the reason it cannot be written now
      return Status;
    }
    const THistoryLists Merged = MergedHistory(Session, FHistoryRead, Now);
    TFileStatus S = WriteTextLines(Name, HistoryFileLines(Merged), TFileList::History);
    if (S.Ok()) {
      // The lists now are what the file holds, so that a later save adds only what comes after.
      FHistoryRead = Merged;
      FHistoryMissing = false;
      ShowHistory(Merged);
    }
    return S;
  });
}

QString TfmCalc::LoadConstants(bool AtStart) {
  lbConst->setSortingEnabled(false);
  lbConst->clear();
  QStringList Lines;
  TReadStatus Status;
  const QString Name = BasePath() + ".CON";
  const bool Ok = ReadListLines(Name, Lines, nullptr, &Status, TFileList::Constants);
  // Sorted before the list gets them, ignoring case as the Windows list does; the list's own
  // sort compares through variants, would take seconds for a large file, and minds the case.
  if (Ok) {
    std::stable_sort(Lines.begin(), Lines.end(), [](const QString& A, const QString& B) {
      return QString::compare(A, B, Qt::CaseInsensitive) < 0;
    });
    lbConst->addItems(Lines);
  }
  if (Ok) {
    NoteFileRead(Name, Status.State, TFileList::Constants);
    return QString();
  }
  const QString Text = Status.Missing() ? "File <" + Name + "> not found"
                                        : "Can't read file <" + Name + ">: " + Status.Why;
  // Nothing saves the constants: a refusal promises nothing about saving.
  return AtStart ? RefusedAtStart(Text, false) : Text;
}

void TfmCalc::bbEditClick() {
  const QString Name = BasePath() + ".CON";
  if (!StartTextEditor(Name)) {
    ShowInformation("There is no program to open the file " + Name);
    return;
  }
  bbReload->setEnabled(true);
}

void TfmCalc::bbReloadClick() {
  const QString Problem = LoadConstants();
  if (!Problem.isEmpty()) ShowWarning(Problem);
  bbReload->setEnabled(false);
}

void TfmCalc::FormShow() {
  if (Edit1->text().isEmpty() && cbHistory->count() > 0) {
    Edit1->setText(cbHistory->itemText(0));
    Edit1->selectAll();
  }
  if (Edit2->text().isEmpty() && cbResults->count() > 0) Edit2->setText(cbResults->itemText(0));
  const QString F = "f(" + FromCp1252(EngineState.ExprStr) + ")";
  Graphics->Opened(F);
  InputModified = true;
  const QDateTime At = Now();
  if (GreetTime == 0) {
    GreetTime = At.time().msecsSinceStartOfDay() / 86400000.0;
    GreetDate = At.date();
    TimerTask = 2;
    Timer1->start();
  } else if (!GreetDate.isValid() || GreetDate.daysTo(At.date()) >= 1 ||
             GreetDate.daysTo(At.date()) <= -1) {
    TimerTask = 2;
    GreetDate = At.date();
    Timer1->start();
  }
}

QString TfmCalc::GreetingText(double T) {
  const QString Name = "Sir/Madam";
  if (T > 0 && T < 0.2) return "Oh... Good ... night ... " + Name + "!";
  if (T >= 0.2 && T < 0.5) return "Good morning " + Name + "!";
  if (T >= 0.5 && T < 0.75) return "Good afternoon " + Name + "!";
  if (T >= 0.75 && T < 1) return "Good evening " + Name + "!";
  return "What is the time?";
}

void TfmCalc::Timer1Timer() {
  if (TimerTask == 1) Pages->Pages().AssistantTick();
  if (TimerTask == 2) ShowAssistantText(GreetingText(GreetTime));
  Timer1->stop();
}

void TfmCalc::FormCloseQuery(bool& CanClose) {
  // The engine's break check ends the evaluation; the window closes once it has returned.
  if (CloseWhenIdle(this)) {
    CanClose = false;
    return;
  }
  if (!SaveUnsavedLists()) {
    CanClose = false;
    return;
  }
  // The files exist as a rule (a closed folder has them rewritten in place): the box says that
  // they could not be written, and why.
  SaveFiles([](const QString& Text) { ShowError(Text); });
}

void TfmCalc::SaveFiles(const std::function<void(const QString&)>& Report) {
  // Said for what it is: the window is going, and what it could not write goes with it.
  if (const TFileStatus S = SaveSettings(); !S.Ok())
    Report(FileFailureText(S, {}, QStringLiteral("The settings of this session are lost."),
                           TWayOut::Gone));
  // A history that could not be read stays as it is; a failed write leaves the old file.
  if (!HistoryWritable()) return;
  if (const TFileStatus S = SaveHistory(); !S.Ok())
    Report(FileFailureText(S, {}, QStringLiteral("The history of this session is lost."),
                           TWayOut::Gone));
}

void TfmCalc::SaveAtSessionEnd() {
  // Not before the files were read, nor again after a close saved them. No box: nobody may be
  // there to answer it, so a failure goes to the error output.
  if (!FSettingsLoaded || FClosed) return;
  const auto Report = [](const QString& Text) {
    std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
  };
  // The question a close asks about unsaved user functions and variables (open now, perhaps)
  // has nobody to answer it: this window's changes go into the files as they are now, beside
  // what another window saved there meanwhile; an entry both changed keeps the file's, and is
  // named here.
  const auto Save = [&Report](auto* Page, const QString& Lost) {
    if (!Page->Unsaved()) return;
    std::vector<TListConflict> Kept;
    const TFileStatus S = Page->SaveToOwnFileUnasked(Kept);
    if (!S.Ok()) Report(FileFailureText(S, {}, Lost, TWayOut::Gone));
    for (const TListConflict& C : Kept) Report(ConflictText(S.FileName, C));
  };
  TCalcPages& P = Pages->Pages();
  Save(P.UserFuncs, QStringLiteral("The user functions changed in this session are lost."));
  Save(P.UserVars, QStringLiteral("The user variables changed in this session are lost."));
  SaveFiles(Report);
}

bool TfmCalc::SaveUnsavedLists() {
  TUserFuncsPage* Funcs = Pages->Pages().UserFuncs;
  TUserVarsPage* Vars = Pages->Pages().UserVars;
  const bool FuncsUnsaved = Funcs->Unsaved(), VarsUnsaved = Vars->Unsaved();
  if (!FuncsUnsaved && !VarsUnsaved) return true;
  // The question names the files a yes writes.
  const QString What = FuncsUnsaved && VarsUnsaved
                           ? QStringLiteral("User functions and user variables")
                       : FuncsUnsaved ? QStringLiteral("User functions")
                                      : QStringLiteral("User variables");
  const QString Where = FuncsUnsaved && VarsUnsaved ? UserFuncFile + " and " + UserVarFile
                        : FuncsUnsaved              ? UserFuncFile
                                                    : UserVarFile;
  switch (MessageDlg(What + " not saved!\nSave them to " + Where + "?", mtWarning,
                     mbYes | mbNo | mbCancel)) {
    case mrYes: {
      // Saved by the one rule, as Save saves them; one that was not saved keeps the window open.
      bool Saved = !FuncsUnsaved || Funcs->SaveToOwnFile();
      if (VarsUnsaved) Saved = Vars->SaveToOwnFile() && Saved;
      return Saved;
    }
    case mrNo:
      return true;
    default:
      return false;
  }
}

void TfmCalc::FormClose(TCloseAction& /*Action*/) {
  if (FClosed) return;
  FClosed = true;
  emit Closed();
}

void TfmCalc::pcCalcChange(int Page) {
  // The engine's text belongs to a running evaluation (of another window) until it ends.
  SetInputText(ToCp1252(Edit1->text()));
  Graphics->Left();
  switch (Page) {
    case 0:
    case 1:
      if (Edit1->isEnabled() && Edit1->isVisible()) Edit1->setFocus();
      break;
    case 2:
      if (btPrint->isEnabled()) btPrint->setFocus();
      break;
    case 3:
      edFind->setFocus();
      break;
    case 4:
      Graphics->Entered(Edit1->text());
      break;
    case 5:
      if (auto* E = tsVariables->findChild<QLineEdit*>("edXVar")) E->setFocus();
      break;
    default:
      break;
  }
}
