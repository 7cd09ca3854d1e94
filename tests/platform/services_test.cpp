/*
 * Tests the platform services by what they do, not by showing windows: a TScriptedDialogService,
 * put in place by TScopedDialogService for one scope, records every box and file dialog a call
 * raises and hands back prepared answers. Errors that escape a handler wrapped by Guarded or
 * RunGuarded, or sent through the application's event dispatch, become error boxes. Other tests
 * cover the cursor tables and busy-cursor guard, the clipboard, help and URLs sent through a
 * replaceable opener, and printing to PDF with its prompts and failure reports. The last test
 * checks how often PumpWindowMessages processes queued calls.
 */
#include "platform/app_services.h"
#include "platform/clipboard.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printer.h"
#include "platform/printer_settings.h"
#include "platform/program_error.h"
#include "platform/string_list.h"
#include "small_disk.h"
#include "test_util.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

TEST(HandlerGuard, EscapingExceptionsBecomeErrorBoxes) {
  TScriptedDialogService Script;
  TScopedDialogService Use(Script);
  // The program's own messages are shown; a library's texts never reach a box.
  auto Handler = Guarded([](int n) {
    if (n == 1) throw EProgramError("Matrix is singular");
    // Reading index 3 of an empty list throws the program's own error, shown with its index.
    if (n == 2) TStringList().Strings(3);
    if (n == 3) throw 42;
    // The library's text is expected to stay hidden behind "Unexpected error".
    if (n == 4) throw std::out_of_range("vector::_M_range_check");
    // Reserving past max_size throws std::length_error, which the expected list reports like
    // bad_alloc.
    if (n == 5) std::string().reserve(std::string().max_size() + 1);
  });
  // The call with n = 0 throws nothing and raises no box, so the five throwing calls and the
  // bad_alloc below give the six messages expected.
  for (int n = 0; n <= 5; ++n) Handler(n);
  // RunGuarded returns false when its call threw and true when it ran through.
  EXPECT_FALSE(RunGuarded([] { throw std::bad_alloc(); }));
  EXPECT_TRUE(RunGuarded([] {}));
  EXPECT_EQ(Script.Messages(),
            (QStringList{"Matrix is singular", "List index out of bounds (3)", "Unexpected error",
                         "Unexpected error", "Not enough memory", "Not enough memory"}));
  for (const auto& R : Script.Requests) EXPECT_EQ(R.Type, mtError);
}

TEST(Cursors, TableScreenCursorAndBusyGuard) {
  EXPECT_EQ(CursorShape(crHourGlass).shape(), Qt::WaitCursor);
  // A number with no cursor behind it falls back to the arrow.
  EXPECT_EQ(CursorShape(12345).shape(), Qt::ArrowCursor);
  RegisterCursor(14000, OwnCursor("NX_HANDCUR"));
  RegisterCursor(10, OwnCursor("ZOOMIN"));
  EXPECT_TRUE(CursorRegistered(14000));
  EXPECT_EQ(CursorShape(14000).shape(), Qt::BitmapCursor);
  EXPECT_FALSE(CursorShape(10).pixmap().isNull());
  for (const char* Name : {"NX_DRAGCUR", "AIM", "ERAZE", "CHART_CURSOR_HAND"}) {
    QImage Img = OwnCursor(Name).pixmap().toImage();
    ASSERT_FALSE(Img.isNull()) << Name;
    int Black = 0, White = 0;  // an outline and a filling, so it shows on any background
    for (int y = 0; y < Img.height(); ++y)
      for (int x = 0; x < Img.width(); ++x) {
        QColor c = Img.pixelColor(x, y);
        // Only fully opaque pixels count, dark ones as outline and the rest as filling.
        if (c.alpha() == 255) (c.lightness() < 50 ? Black : White)++;
      }
    EXPECT_GT(Black, 20) << Name;
    EXPECT_GT(White + Black, 60) << Name;
  }
  UnregisterCursor(14000);
  EXPECT_FALSE(CursorRegistered(14000));
  EXPECT_EQ(CursorToIdent(crHandPoint), "crHandPoint");
  TCursor C = 0;
  // IdentToCursor matches the name regardless of case and writes the cursor into C.
  EXPECT_TRUE(IdentToCursor("crsizeall", C));
  EXPECT_EQ(C, crSizeAll);

  EXPECT_EQ(ScreenCursor(), crDefault);
  // TBusyCursor sets the screen cursor and the application's override cursor and puts back the
  // previous ones when destroyed; the nested guard and the throw show this holds for nesting and
  // for unwinding.
  try {
    TBusyCursor Busy;
    EXPECT_EQ(ScreenCursor(), crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      TBusyCursor Cross(crCross);
      EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    }
    EXPECT_EQ(ScreenCursor(), crHourGlass);
    throw std::runtime_error("early exit");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ScreenCursor(), crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Clipboard, TextAndImages) {
  SetClipboardText("1\t2\r3\t4\r");
  EXPECT_TRUE(ClipboardHasText());
  EXPECT_EQ(ClipboardText(), "1\t2\r3\t4\r");
  QImage Img(4, 3, QImage::Format_RGB32);
  Img.fill(Qt::red);
  SetClipboardImage(Img);
  EXPECT_TRUE(ClipboardHasImage());
  EXPECT_EQ(ClipboardImage().size(), QSize(4, 3));
  // Clearing must remove the text as well as the image set last.
  ClearClipboard();
  EXPECT_FALSE(ClipboardHasText());
}

TEST(HelpAndShell, MissingHelpFileInformsAndLinksGoToTheDesktop) {
  TScriptedDialogService Script;
  TScopedDialogService Use(Script);
  std::vector<QUrl> Opened;
  // The stub records each URL instead of starting a desktop program and reports success.
  SetUrlOpener([&](const QUrl& U) {
    Opened.push_back(U);
    return true;
  });
  QTemporaryDir Dir;
  // The file does not exist in the fresh directory, so help fails with one information box naming
  // it and opens nothing.
  SetHelpFile(Dir.filePath("Numyx.hlp"));
  EXPECT_FALSE(ShowHelpContext(21));
  ASSERT_EQ(Script.Requests.size(), 1u);
  EXPECT_EQ(Script.Requests[0].Type, mtInformation);
  EXPECT_TRUE(Script.Requests[0].Text.contains("Numyx.hlp"));
  EXPECT_TRUE(Opened.empty());

  // Help opens in the program's own window (help_test.cpp); mail and the editor go out.
  EXPECT_TRUE(OpenMailLink("mailto:support@example.org?subject=Techsupport"));
  EXPECT_TRUE(StartTextEditor(Dir.filePath("Numyx.CON")));
  ASSERT_EQ(Opened.size(), 2u);
  EXPECT_EQ(Opened[0].scheme(), "mailto");
  EXPECT_EQ(Opened[0].query(), "subject=Techsupport");
  EXPECT_EQ(Opened[1].toLocalFile(), Dir.filePath("Numyx.CON"));
  SetUrlOpener(nullptr);
  SetHelpFile({});
}

TEST(Printer, PrintsTextToPdfWhereNoPrinterIsGiven) {
  QTemporaryDir Dir;
  SetPrinterPdfOutput(Dir.filePath("tape.pdf"));
  QStringList Lines;
  for (int i = 0; i < 200; ++i) Lines << QStringLiteral("line %1 = %2").arg(i).arg(i * i);
  QString Error;
  ASSERT_TRUE(PrintTextLines(Lines, "Tape", &Error)) << Error.toStdString();
  QByteArray Pdf = ReadBytes(Dir.filePath("tape.pdf"));
  EXPECT_TRUE(Pdf.startsWith("%PDF"));
  // A page object may be followed by a newline, a carriage return or a space; at least one must
  // appear.
  EXPECT_GE(Pdf.count("/Type /Page\n") + Pdf.count("/Type /Page\r") + Pdf.count("/Type /Page "), 1);

  // Without a fixed file, every job asks for one (a cancel prints nothing), offers the last
  // one, replaces a file only when the user says so, and says where the page went.
  SetPrinterPdfOutput({});
  // With no fixed file, each job asks for one.
  SelectPdfOutput();
  {
    TScriptedDialogService Script;
    TScopedDialogService Use(Script);
    // The script holds no file answer, so the save dialog counts as cancelled and nothing is
    // printed.
    EXPECT_FALSE(PrintTextLines({"x"}, "Tape", &Error));
    ASSERT_EQ(Script.Requests.size(), 1u);
    EXPECT_EQ(Script.Requests[0].Kind, TDialogRequest::rkSave);
    const QString Chosen = Dir.filePath("chosen.PDF");
    // Answered without an extension, the file written is "chosen.PDF".
    Script.AnswerFile(Dir.filePath("chosen"));
    EXPECT_TRUE(PrintTextLines({"x"}, "Tape", &Error));
    const QByteArray First = ReadBytes(Chosen);
    EXPECT_TRUE(First.startsWith("%PDF"));
    EXPECT_TRUE(Script.Messages().last().contains(Chosen));
    Script.Requests.clear();
    // Second job: the save dialog offers the last file, the overwrite question gets "No", and a
    // second save dialog picks another file, making four requests with the closing message.
    Script.AnswerFile(Chosen);
    Script.Answer(mrNo);
    Script.AnswerFile(Dir.filePath("other.pdf"));
    EXPECT_TRUE(PrintTextLines({"y"}, "Tape", &Error));
    ASSERT_EQ(Script.Requests.size(), 4u);
    EXPECT_EQ(Script.Requests[0].File.FileName, Chosen);
    EXPECT_TRUE(Script.Requests[1].Text.contains("already exists"));
    EXPECT_EQ(Script.Requests[2].Kind, TDialogRequest::rkSave);
    EXPECT_EQ(ReadBytes(Chosen), First);
    EXPECT_TRUE(ReadBytes(Dir.filePath("other.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(Script.Messages().last().contains("other.pdf"));
  }
  SetPrinterPdfOutput({});
}

// A PDF that cannot come out whole leaves the old one as it was and says which file and why.
TEST(Printer, APdfThatCannotBeWrittenKeepsTheOldOne) {
  const QByteArray Old = "%PDF-1.4 old\n%%EOF\n";
  QStringList Lines;
  for (int i = 0; i < 300; ++i) Lines << QStringLiteral("line %1").arg(i);
  // Prints to File expecting failure, checks the old bytes survived and the error names the file,
  // and returns the reason after that prefix.
  const auto Why = [&](const QString& File) {
    SetPrinterPdfOutput(File);
    QString Error;
    EXPECT_FALSE(PrintTextLines(Lines, "Tape", &Error));
    EXPECT_EQ(ReadBytes(File), Old);
    const QString Said = "The file " + File + " could not be written: ";
    EXPECT_TRUE(Error.startsWith(Said)) << Error.toStdString();
    return Error.mid(Said.size());
  };
  QTemporaryDir Dir;
  const QString Locked = Dir.filePath("locked.pdf"), Mine = Dir.filePath("mine.pdf");
  ASSERT_TRUE(PutBytes(Locked, Old) && PutBytes(Mine, Old));
  QFile::setPermissions(Locked, QFile::ReadOwner);
  EXPECT_EQ(Why(Locked),
            "it is read-only. Nothing was written to it. Make it writable, or save under another "
            "name.");
  // A job left without its end, its drawing cut short, writes nothing.
  SetPrinterPdfOutput(Mine);
  {
    // The job goes out of scope after BeginDoc without ending the document.
    TPrintJob Job("Tape");
    ASSERT_TRUE(Job.BeginDoc());
    Job.Painter()->drawText(0, 20, "x");
  }
  EXPECT_EQ(ReadBytes(Mine), Old);

  TSmallDisk Disk;
  SKIP_WITHOUT_SMALL_DISK(Disk);
  ASSERT_TRUE(PutBytes(Disk.Path("keep.pdf"), Old));
  Disk.Fill();
  EXPECT_EQ(Why(Disk.Path("keep.pdf")),
            "No space left on device. Nothing was written to it. Free some space on its disk, or "
            "save in a folder on another disk.");
  // The page itself cut short on the way.
  const QByteArray Temp = qgetenv("TMPDIR");
  // The target file sits on an ordinary disk while TMPDIR points at the full one, so the page
  // breaks off on the way and the old file must still stand.
  qputenv("TMPDIR", QFile::encodeName(Disk.Path("")));
  Why(Mine);
  qputenv("TMPDIR", Temp);
  Disk.Free();
  QString Error;
  EXPECT_TRUE(PrintTextLines(Lines, "Tape", &Error)) << Error.toStdString();
  EXPECT_TRUE(ReadBytes(Mine).trimmed().endsWith("%%EOF"));
  // Only keep.pdf is left on the small disk, hidden files included, so no failed attempt left a
  // file behind.
  EXPECT_EQ(QDir(Disk.Path("")).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.pdf"});
  SetPrinterPdfOutput({});
}

TEST(HandlerGuard, TheApplicationCatchesWhatAHandlerLetsOut) {
  struct TThrower : QObject {
    bool event(QEvent* E) override {
      if (E->type() == QEvent::User) throw EProgramError("Overflow");
      return QObject::event(E);
    }
  };
  TScriptedDialogService Script;
  TScopedDialogService Use(Script);
  TThrower T;
  QEvent E(QEvent::User);
  // The exception does not leave sendEvent; its message appears as the only box.
  EXPECT_TRUE(QCoreApplication::sendEvent(&T, &E));
  EXPECT_EQ(Script.Messages(), QStringList{"Overflow"});
}

TEST(MessagePump, FastCallersArePumpedAtTheIntervalAndASlowingOneSoon) {
  using namespace std::chrono;
  SetPumpInterval(-1);
  // A queued call that queues itself again counts the times the messages were processed.
  int Pumps = 0;
  // The call queues itself again, so each time queued calls are processed Pumps rises by one.
  std::function<void()> Count = [&] {
    ++Pumps;
    QMetaObject::invokeMethod(qApp, Count, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(qApp, Count, Qt::QueuedConnection);
  PumpWindowMessages();
  Pumps = 0;
  const auto Start = steady_clock::now();
  while (steady_clock::now() - Start < milliseconds(10 * PumpInterval)) PumpWindowMessages();
  EXPECT_GE(Pumps, 3);
  EXPECT_LE(Pumps, 11);

  // The calls slow down: the messages are processed after a few of them, not after a long
  // stretch of slow calls nobody looks at the clock for.
  Pumps = 0;
  int Calls = 0;
  // Each call now waits 2 ms; the loop stops at the first pump or after 1000 calls.
  while (Pumps == 0 && Calls < 1000) {
    std::this_thread::sleep_for(milliseconds(2));
    PumpWindowMessages();
    ++Calls;
  }
  EXPECT_EQ(Pumps, 1);
  // For example, with PumpInterval at 100 the pump must come within 114 calls.
  EXPECT_LE(Calls, 64 + PumpInterval / 2);
  // From here the call queued again is the empty one, so the chain ends; processEvents runs what
  // is left while Count and Pumps still exist.
  Count = [] {};
  QCoreApplication::processEvents();
}
