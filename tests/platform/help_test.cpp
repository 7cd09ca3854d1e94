// Help by topic: the topics table, what a missing or damaged manual says, and the help window.
#include "platform/help.h"
#include "platform/dialogs.h"
#include "platform/help_window.h"
#include "test_util.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>

namespace {
struct HelpFolder {
  QTemporaryDir Dir;
  HelpFolder() {
    QByteArray Long;
    for (int I = 0; I < 200; ++I) Long += "<p>Line " + QByteArray::number(I) + "</p>\n";
    PutBytes(Path("index.html"),
             "<html><head><title>Contents</title></head><body>"
             "<p><a href=\"page.html#far\">far</a></p></body></html>");
    PutBytes(Path("page.html"),
             "<html><head><title>A page</title></head><body>"
             "<p>Gr\xC3\xB6\xC3\x9F"
             "e in \xC2\xB5m</p>" +
                 Long +
                 "<h2 id=\"far\"><a name=\"far\"></a>Far away</h2>"
                 "<p>the end</p></body></html>");
    Table("# topic, page\nindex.html 0 index.html\n\nindex.html 5 page.html#far\n");
  }
  QString Path(const char* Name) const { return Dir.filePath(QLatin1String(Name)); }
  void Table(const QByteArray& Text) const { PutBytes(Path(HelpTopicsName), Text); }
};
}  // namespace

TEST(HelpTopics, TheTableLeadsToPageAndAnchorAndAnyFaultIsNamed) {
  HelpFolder F;
  const QString Index = F.Path("index.html");
  THelpTarget T = FindHelpTopic(Index, 5);
  ASSERT_TRUE(T.Ok()) << T.Error.toStdString();
  EXPECT_EQ(T.Page.toLocalFile(), F.Path("page.html"));
  EXPECT_EQ(T.Page.fragment(), "far");
  EXPECT_EQ(FindHelpTopic(Index, 0).Page.toLocalFile(), Index);

  const auto Error = [&](const QString& File, int Topic) {
    return FindHelpTopic(File, Topic).Error;
  };
  EXPECT_EQ(Error(F.Path("none.html"), 0), "Help file <" + F.Path("none.html") + "> not found.");
  EXPECT_EQ(Error(Index, 7),
            "Help topic 7 of <" + Index + "> is not listed in <" + F.Path("topics.txt") + ">.");
  // Damage anywhere in the table is told, also for a topic on a sound line before it.
  F.Table("index.html 5 page.html#far\nindex.html five page.html\n");
  EXPECT_EQ(Error(Index, 5), "Help file <" + F.Path("topics.txt") + "> is damaged at line 2.");
  F.Table("index.html 5 ../elsewhere.html\n");
  EXPECT_TRUE(Error(Index, 5).contains("damaged at line 1"));
  F.Table("index.html 5 gone.html#x\n");
  EXPECT_EQ(Error(Index, 5), "Help file <" + F.Path("gone.html") + "> not found.");
  QFile::remove(F.Path("topics.txt"));
  EXPECT_EQ(Error(Index, 0), "Help file <" + F.Path("topics.txt") + "> not found.");

  // Through the service the fault is an information box, and no window opens.
  TScriptedDialogService Script;
  TScopedDialogService Use(Script);
  SetHelpFile(Index);
  EXPECT_FALSE(ShowHelpContext(0));
  ASSERT_EQ(Script.Requests.size(), 1u);
  EXPECT_EQ(Script.Requests[0].Type, mtInformation);
  EXPECT_TRUE(Script.Requests[0].Text.contains(F.Path("topics.txt")));
  EXPECT_EQ(HelpWindow(), nullptr);
  SetHelpFile({});
}

TEST(HelpWindow, OpensAtTheTopicGoesBackAndForthFindsAndComesBackAsOne) {
  HelpFolder F;
  TScriptedDialogService Script;
  TScopedDialogService Use(Script);
  ASSERT_TRUE(ShowHelpTopic(F.Path("index.html"), 5));
  THelpWindow* W = HelpWindow();
  ASSERT_NE(W, nullptr);
  EXPECT_TRUE(W->isVisible());
  EXPECT_EQ(W->windowTitle(), "A page");
  EXPECT_TRUE(W->btContents->isEnabled());
  EXPECT_EQ(W->Source().fragment(), "far");
  EXPECT_GT(W->Browser->verticalScrollBar()->value(), 0) << "not at the anchor";
  // The pages are UTF-8 whatever they declare.
  EXPECT_TRUE(
      W->Browser->toPlainText().contains(QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                                           "e in \xC2\xB5m")));

  // A second request brings the same window, at the new topic.
  ASSERT_TRUE(ShowHelpTopic(F.Path("index.html"), 0));
  EXPECT_EQ(HelpWindow(), W);
  EXPECT_EQ(W->Source().toLocalFile(), F.Path("index.html"));
  ASSERT_TRUE(W->btBack->isEnabled());
  W->btBack->click();
  EXPECT_EQ(W->Source().fragment(), "far");
  ASSERT_TRUE(W->btForward->isEnabled());
  W->btForward->click();
  EXPECT_EQ(W->Source().toLocalFile(), F.Path("index.html"));

  // Links between pages; one to a page that is not there, or that is no file to read (a pipe
  // would never end), is told with its name and the page stays.
  emit W->Browser->anchorClicked(QUrl("page.html#far"));
  EXPECT_EQ(W->Source().toLocalFile(), F.Path("page.html"));
  emit W->Browser->anchorClicked(QUrl("missing.html"));
  ASSERT_EQ(::mkfifo(F.Path("pipe.html").toLocal8Bit().constData(), 0600), 0);
  emit W->Browser->anchorClicked(QUrl("pipe.html"));
  ASSERT_EQ(Script.Requests.size(), 2u);
  EXPECT_EQ(Script.Requests[0].Text, "Help file <" + F.Path("missing.html") + "> not found.");
  EXPECT_TRUE(Script.Requests[1].Text.startsWith("Help file <" + F.Path("pipe.html") +
                                                 "> could not be read"));
  EXPECT_EQ(W->Source().toLocalFile(), F.Path("page.html"));

  // Find in page: from the part shown, on round the end; what is not there is said.
  EXPECT_TRUE(W->Find("Line 1"));
  const int First = W->Browser->textCursor().position();
  EXPECT_TRUE(W->Find("Line 1"));
  EXPECT_GT(W->Browser->textCursor().position(), First);
  EXPECT_TRUE(W->Find("Line 1", true));
  EXPECT_EQ(W->Browser->textCursor().position(), First);
  EXPECT_TRUE(W->Find("Far away"));
  EXPECT_EQ(W->Browser->textCursor().selectedText(), "Far away");
  EXPECT_FALSE(W->Find("nowhere"));
  EXPECT_TRUE(W->lbNotFound->isVisibleTo(W));

  W->btContents->click();
  EXPECT_EQ(W->Source().toLocalFile(), F.Path("index.html"));
  EXPECT_FALSE(W->lbNotFound->isVisibleTo(W));
  FreeHelpWindow();
}

TEST(HelpWindow, FindingStartsWhereTheReaderIs) {
  HelpFolder F;
  TScriptedDialogService Script;
  TScopedDialogService Use(Script);
  // Opened at a topic far down the page, a word typed in Find is looked for from the part shown,
  // not from the page's top, which would take the reader away from the topic.
  ASSERT_TRUE(ShowHelpTopic(F.Path("index.html"), 5));
  THelpWindow* W = HelpWindow();
  ASSERT_NE(W, nullptr);
  const int AtTopic = W->Browser->verticalScrollBar()->value();
  ASSERT_GT(AtTopic, 0);
  W->edFind->setText("Line 1");
  emit W->edFind->textEdited(W->edFind->text());
  const QTextCursor Hit = W->Browser->textCursor();
  EXPECT_EQ(Hit.selectedText(), "Line 1");
  EXPECT_GT(Hit.position(), W->Browser->document()->find("Line 150").position());
  EXPECT_EQ(W->Browser->verticalScrollBar()->value(), AtTopic);
  FreeHelpWindow();
}
