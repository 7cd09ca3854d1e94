// The one rule for saving a list over a file, through the main window's pages, its save dialogs,
// its settings file and its close: a file no list could read is refused before any question,
// whichever list read it since; one changed since it was read or written is replaced only on the
// user's yes; unsaved user functions and variables are asked about at close.
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/calc/fm_calc_pages.h"
#include "app/calc/user_funcs_page.h"
#include "app/calc/user_vars_page.h"
#include "app/common/dm.h"
#include "calc_test_support.h"
#include "platform/text_file.h"
#include "widgets/text_list_box.h"

TEST_F(CalcWindowTest, ASaveReplacesOnlyWhatItsListReadUnchangedOrWhatTheUserAgreedTo) {
  const QByteArray Usr = "alpha = 1.5\nbeta = -2\ngamma = 3\njunk line\ndelta = 4\n";
  WriteFile("Numyx.USR", Usr);
  WriteFile("Numyx.FNC", "f(x)=x+1\n");
  WriteFile("Numyx.INI", "[Mine]\nkeep=me\n");
  Open();
  TUserVarsPage& Vars = *Window->Pages->Pages().UserVars;
  TUserFuncsPage& Funcs = *Window->Pages->Pages().UserFuncs;
  const QString U = Path("Numyx.USR"), Ini = Path("Numyx.INI");
  const QString Kept = ": it could not be read, and saving would replace it. ";
  TFileStatus Found;
  Found.FileName = U;
  Found.Since = TSince::Read;
  const QString Asked = ReplaceQuestion(Found);

  // Read whole as functions, the refused file is still not the variables' to replace.
  Dialogs.AnswerFile(U);
  Funcs.btFuncLoadClick();
  Dialogs.Requests.clear();
  Vars.btSaveClick();
  EXPECT_EQ(Dialogs.Messages(), QStringList{"Can't create file " + U + Kept + UserVariablesUnsaved +
                                            " Load it again once it is repaired, or use Save As."});
  // The settings file, refused by the variables, is refused by their Save As before any question,
  // and stays the settings' own to save at close.
  Dialogs.AnswerFile(Ini);
  Vars.btLoadClick();
  Dialogs.Requests.clear();
  Dialogs.AnswerFile(Ini);
  Dialogs.AnswerCancel();
  Vars.btSaveAsClick();
  EXPECT_EQ(Dialogs.Messages(),
            QStringList{Ini + " could not be read, and saving would replace it. Load it again once "
                              "it is repaired, or choose another name."});

  // A new time stamp: the program has not read what is there now, so it asks.
  struct stat St {};
  ASSERT_EQ(::stat(QFile::encodeName(U).constData(), &St), 0);
  const timespec Times[2] = {St.st_atim, {St.st_mtim.tv_sec + 1, St.st_mtim.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(U).constData(), Times, 0), 0);
  Vars.edName->setText("mine");
  Vars.edValue->setText("7");
  Vars.btAddClick();
  Dialogs.Requests.clear();
  Dialogs.Answer(mrNo);
  Vars.btSaveClick();
  EXPECT_EQ(Dialogs.Messages(), QStringList{Asked});
  EXPECT_EQ(ReadFile("Numyx.USR"), Usr);
  // Another writer's lines: asked again; Yes replaces them, and the file is then the list's own.
  WriteFile("Numyx.USR", "other = 1\n");
  Dialogs.Answer(mrYes);
  Vars.btSaveClick();
  Vars.btSaveClick();
  EXPECT_EQ(Dialogs.Messages(), QStringList({Asked, Asked}));
  EXPECT_EQ(ReadFile("Numyx.USR"), "mine = 7\n");

  // Closing with a function added: Cancel stays, Yes saves it by the same rule.
  Funcs.edFuncName->setText("hyp(a,b)");
  Funcs.edFuncExpres->setText("sqrt(a^2+b^2)");
  Funcs.btFuncAddClick();
  QByteArray Fnc;
  for (int I = 0; I < Funcs.lbFuncs->count(); ++I)
    Fnc += Funcs.lbFuncs->item(I)->text().toUtf8() + "\n";
  Dialogs.Requests.clear();
  Dialogs.Answer(mrCancel);
  EXPECT_FALSE(Window->close());
  Dialogs.Answer(mrYes);
  CloseWindow();
  const QString Close = "User functions not saved!\nSave them to " + Path("Numyx.FNC") + "?";
  EXPECT_EQ(Dialogs.Messages(), QStringList({Close, Close}));
  EXPECT_TRUE(Fnc.startsWith("hyp(a,b) = sqrt(a^2+b^2)\n")) << Fnc.toStdString();
  EXPECT_EQ(ReadFile("Numyx.FNC"), Fnc);
  const QByteArray Settings = ReadFile("Numyx.INI");
  EXPECT_TRUE(Settings.startsWith("[Mine]\nkeep=me\n") && Settings.contains("[Calc Settings]"))
      << Settings.toStdString();
}

// Every question whose yes replaces a file has No for its default, and says what happened to the
// file: made by another program where this window found none, changed since this window saved
// it, or there already when a save dialog names it.
TEST_F(CalcWindowTest, ReplaceQuestionsDefaultToNoAndSayWhatHappened) {
  Open();
  TUserVarsPage& Vars = *Window->Pages->Pages().UserVars;
  const QString U = Path("Numyx.USR");
  const auto Asked = [&](const QString& Text) {
    Dialogs.Requests.clear();
    Dialogs.Answer(mrNo);
    Vars.btSaveClick();
    ASSERT_EQ(Dialogs.Messages(), QStringList{U + " " + Text +
                                              ". Replace it?\nTo keep both, answer No and save "
                                              "this list under another name."});
    EXPECT_EQ(Dialogs.Requests[0].Default, unsigned(mbNo));
  };
  Vars.edName->setText("a");
  Vars.edValue->setText("1");
  Vars.btAddClick();
  WriteFile("Numyx.USR", "theirs = 1\n");
  Asked("has been made by another program since this window found no file there");
  Dialogs.Answer(mrYes);
  Vars.btSaveClick();
  EXPECT_EQ(ReadFile("Numyx.USR"), "a = 1\n");
  WriteFile("Numyx.USR", "theirs = 2\n");
  Asked("has been changed on disk since this window saved it");
  EXPECT_EQ(ReadFile("Numyx.USR"), "theirs = 2\n");
  // A file that may not be written is refused before any question: a yes would not write it.
  ASSERT_TRUE(QFile::setPermissions(U, QFile::ReadOwner));
  Dialogs.Requests.clear();
  Vars.btSaveClick();
  EXPECT_EQ(Dialogs.Messages(),
            QStringList{"Can't create file " + U + ": it is read-only. " + UserVariablesUnsaved +
                        " Make it writable, or save under another name."});
  Dialogs.Requests.clear();
  Dialogs.AnswerFile(Path("other.USR"));
  WriteFile("other.USR", "x = 1\n");
  Dialogs.AnswerCancel();
  Vars.btSaveAsClick();
  ASSERT_EQ(Dialogs.Messages(),
            QStringList{Path("other.USR") + " already exists.\nDo you want to replace it?"});
  EXPECT_EQ(Dialogs.Of(TDialogRequest::rkMessage)[0].Default, unsigned(mbNo));
}

// Nobody answers at a session's end: this window's changes go into the files as another window
// left them, and an entry both changed keeps the file's and is named on the error output.
TEST_F(CalcWindowTest, ASessionThatEndsMergesTheUserListsIntoTheFilesAsTheyAreNow) {
  WriteFile("Numyx.USR", "a = 1\nc = 5\n");
  Open();
  Dialogs.Requests.clear();
  TUserVarsPage& Vars = *Window->Pages->Pages().UserVars;
  TUserFuncsPage& Funcs = *Window->Pages->Pages().UserFuncs;
  Funcs.edFuncName->setText("hyp(a,b)");
  Funcs.edFuncExpres->setText("sqrt(a^2+b^2)");
  Funcs.btFuncAddClick();
  for (const char* Added : {"b=2", "c=6"}) {
    Vars.edName->setText(QString(Added).section('=', 0, 0));
    Vars.edValue->setText(QString(Added).section('=', 1));
    Vars.btAddClick();
  }
  Vars.lbVars->setCurrentRow(1);  // a
  Vars.btDeleteClick();
  // Another window saved meanwhile; the functions' file it made where this one found none.
  WriteFile("Numyx.USR", "a = 1\nc = 7\nother = 3\njunk\n");
  WriteFile("Numyx.FNC", "g(x)=x*2\n");
  testing::internal::CaptureStderr();
  Window->SaveAtSessionEnd();
  const std::string Told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFile("Numyx.FNC"), "hyp(a,b) = sqrt(a^2+b^2)\ng(x)=x*2\n");
  EXPECT_EQ(ReadFile("Numyx.USR"), "b = 2\nc = 7\nother = 3\njunk\n");
  EXPECT_EQ(Told, (Path("Numyx.USR") +
                   ": c was changed in this window and, since it read the file, by another window "
                   "or program too: the file keeps its own, and this window's \"c = 6\" is not "
                   "saved.\n")
                      .toStdString());
  EXPECT_FALSE(Funcs.Unsaved());
  EXPECT_FALSE(Vars.Unsaved());
  EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join('|').toStdString();
  // The file holds entries the list does not show: a Save asks before it replaces them.
  Dialogs.Answer(mrNo);
  Vars.btSaveClick();
  EXPECT_EQ(Dialogs.Messages().size(), 1);
  EXPECT_EQ(ReadFile("Numyx.USR"), "b = 2\nc = 7\nother = 3\njunk\n");
}

// At a session's end the window is gone: a refusal offers no Load and no second save.
TEST_F(CalcWindowTest, ASessionEndsRefusalOffersNothingTheGoneWindowWouldDo) {
  WriteFile("Numyx.USR", "a = 1\nbad\n");
  Open();
  Dialogs.Requests.clear();
  TUserVarsPage& Vars = *Window->Pages->Pages().UserVars;
  Vars.edName->setText("b");
  Vars.edValue->setText("2");
  Vars.btAddClick();
  // Another window holds the history's lock past the wait.
  const int Held = ::open(QFile::encodeName(Path(".Numyx.HST.lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_TRUE(Held >= 0 && ::flock(Held, LOCK_EX | LOCK_NB) == 0);
  SetLockWait(1);
  testing::internal::CaptureStderr();
  Window->SaveAtSessionEnd();
  const QString Told = QString::fromStdString(testing::internal::GetCapturedStderr());
  SetLockWait(5000);
  ::close(Held);
  const QString Lead = "The file %1 could not be written: it ";
  EXPECT_EQ(Told.toStdString(),
            (Lead.arg(Path("Numyx.USR")) +
             "could not be read, and saving would replace it. The user variables changed in this "
             "session are lost. The next start reads it once it is repaired.\n" +
             Lead.arg(Path("Numyx.HST")) +
             "is being saved by another window, which has held it for more than 1 second. The "
             "history of this session is lost.\n")
                .toStdString());
  EXPECT_EQ(ReadFile("Numyx.USR"), "a = 1\nbad\n");
}
