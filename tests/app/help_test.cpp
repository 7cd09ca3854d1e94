// Help: every topic the program opens leads into the manual the build puts beside the program,
// every link of the manual leads somewhere, every built-in has its entry, and the windows open the
// help window at their topics.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <set>

#include "app/common/help_topics.h"
#include "app/graphics/graphics_page.h"
#include "app/matrix/fm_mult.h"
#include "calc_test_support.h"
#include "chart/editors/chart_editor.h"
#include "engine/builtin_table.h"
#include "platform/controls.h"
#include "platform/help.h"
#include "platform/help_window.h"
#include "plot/core/graph_help.h"

namespace {
const QString Installed = QStringLiteral(NUMYX_INSTALLED_MANUAL);

// The pages the contents lists; the last three are the language reference.
const QStringList ManualPages = {"index.html",        "main-window.html", "matrix.html",
                                 "converter.html",    "graphics.html",    "plot-window.html",
                                 "chart-window.html", "files.html",       "keyboard.html",
                                 "language.html",     "functions.html",   "errors.html"};

QStringList Matches(const QString& Text, const char* Pattern) {
  QStringList L;
  QRegularExpressionMatchIterator It = QRegularExpression(QLatin1String(Pattern)).globalMatch(Text);
  while (It.hasNext()) L << It.next().captured(1);
  return L;
}
// The anchors a link can scroll the help window to.
std::set<QString> Anchors(const QString& Html) {
  const QStringList L = Matches(Html, "<a\\s[^>]*name=\"([^\"]*)\"");
  return {L.begin(), L.end()};
}

// Every page of the installed manual by name.
std::map<QString, QString> InstalledPages() {
  std::map<QString, QString> Pages;
  for (const QString& Name : QDir(Installed).entryList({"*.html"}, QDir::Files)) {
    QFile F(Installed + '/' + Name);
    EXPECT_TRUE(F.open(QIODevice::ReadOnly)) << Name.toStdString();
    Pages[Name] = QString::fromUtf8(F.readAll());
  }
  return Pages;
}

std::string Str(const QString& S) { return S.toStdString(); }
}  // namespace

TEST(Manual, EveryTopicTheProgramOpensLeadsToAnAnchorOfTheInstalledManual) {
  // The help files as the windows name them, with the manual beside the program.
  SetProgramDir(QFileInfo(Installed).path());
  std::vector<std::pair<QString, int>> Topics;
  for (int T : AppHelpTopics) Topics.emplace_back(AppHelpFile(), T);
  Topics.emplace_back(PlotHelpFile(), PlotHelpContents);
  Topics.emplace_back(PlotHelpFile(), PlotHelpPrintPreview);
  for (int P = 0; P < PlotHelpPropertiesPages; ++P)
    Topics.emplace_back(PlotHelpFile(), PlotHelpProperties + P);
  Topics.emplace_back(ChartHelpFile(), ChartEditorHelpTopic);
  const std::map<QString, QString> Pages = InstalledPages();
  for (const auto& [File, Topic] : Topics) {
    const THelpTarget T = FindHelpTopic(File, Topic);
    ASSERT_TRUE(T.Ok()) << Str(T.Error);
    if (T.Page.hasFragment()) {
      const QString Page = QFileInfo(T.Page.toLocalFile()).fileName();
      EXPECT_TRUE(Anchors(Pages.at(Page)).count(T.Page.fragment()))
          << Str(File) << " " << Topic << " leads to " << Str(T.Page.toString());
    }
  }
  SetProgramDir({});
}

TEST(Manual, EveryLinkLeadsToAPageAndAnchorAndEveryPageBackToTheContents) {
  const std::map<QString, QString> Pages = InstalledPages();
  ASSERT_TRUE(Pages.count("index.html"));
  for (const QString& P : ManualPages)
    EXPECT_TRUE(Pages.at("index.html").contains("href=\"" + P)) << "contents lacks " << Str(P);
  for (const auto& [Name, Html] : Pages) {
    EXPECT_TRUE(Html.contains("href=\"index.html\"")) << Str(Name) << " has no way back";
    // A heading's id is there for other readers; the help window scrolls to the name beside it.
    const std::set<QString> Named = Anchors(Html);
    for (const QString& Id : Matches(Html, "<h[1-6][^>]*\\sid=\"([^\"]*)\""))
      EXPECT_TRUE(Named.count(Id)) << Str(Name) << "#" << Str(Id) << " has no <a name>";
    for (const QString& Link : Matches(Html, "href=\"([^\"]*)\"")) {
      const QUrl Url(Link);
      EXPECT_TRUE(Url.scheme().isEmpty()) << Str(Name) << " links out: " << Str(Link);
      const QString Target = Url.path().isEmpty() ? Name : Url.path();
      // The language reference comes with its own branch: until it is there, links to it wait.
      if (!Pages.count(Target) && ManualPages.contains(Target)) continue;
      ASSERT_TRUE(Pages.count(Target)) << Str(Name) << " links to a missing " << Str(Link);
      if (Url.hasFragment()) {
        EXPECT_TRUE(Anchors(Pages.at(Target)).count(Url.fragment()))
            << Str(Name) << " links to a missing anchor " << Str(Link);
      }
    }
  }
}

// Complete only with the language reference in place.
TEST(Manual, HasEveryPageAndAnEntryForEveryBuiltIn) {
  const std::map<QString, QString> Pages = InstalledPages();
  for (const QString& P : ManualPages) EXPECT_TRUE(Pages.count(P)) << "no " << Str(P);
  ASSERT_TRUE(Pages.count("functions.html"));
  const std::set<QString> Entries = Anchors(Pages.at("functions.html"));
  for (const TBuiltinEntry& B : BuiltinTable) {
    // "fn-" and the name without its "(", in lower case, with "-" for every other character.
    QString Name = QString::fromLatin1(B.Name.data(), qsizetype(B.Name.size())).toLower();
    if (Name.endsWith('(')) Name.chop(1);
    for (QChar& C : Name)
      if (!((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9'))) C = '-';
    QString Trimmed = Name;
    while (Trimmed.endsWith('-')) Trimmed.chop(1);
    EXPECT_TRUE(Entries.count("fn-" + Name) || Entries.count("fn-" + Trimmed))
        << "no entry fn-" << Str(Name) << " for built-in " << B.Id;
  }
}

class HelpRoutesTest : public CalcWindowTest {
 protected:
  void TearDown() override {
    FreeHelpWindow();
    SetHelpFile({});
    CalcWindowTest::TearDown();
  }
  // What the help window shows: the page's name and its anchor.
  static std::string Shown() {
    THelpWindow* W = HelpWindow();
    if (!W || !W->isVisible()) return {};
    const QUrl U = W->Source();
    return Str(QFileInfo(U.toLocalFile()).fileName() + (U.hasFragment() ? "#" + U.fragment() : ""));
  }
};

TEST_F(HelpRoutesTest, TheWindowsOpenTheManualAtTheirTopicsAndAMissingOneIsNamed) {
  ASSERT_TRUE(QFile::link(Installed, Path("manual")));
  WriteFile("Numyx.CON", "c = 299792458\n");
  TfmCalc& W = Open();
  QTest::keyClick(W.Edit1, Qt::Key_F1);
  EXPECT_EQ(Shown(), "index.html");
  W.btTapeHelp->click();
  EXPECT_EQ(Shown(), "main-window.html#tape");
  // A polar plot's help, which had none, and the matrix prompt's, which opened the letter
  // variables, lead to their own topics.
  W.Graphics->rgPlot->SetItemIndex(4);
  W.Graphics->Button1->click();
  EXPECT_EQ(Shown(), "graphics.html#polar");
  TfmMult Prompt;
  Prompt.HelpBtn->click();
  EXPECT_EQ(Shown(), "matrix.html#prompts");
  EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Str(Dialogs.Messages().join("; "));

  HelpWindow()->close();
  ASSERT_TRUE(QFile::remove(Path("manual")));
  QTest::keyClick(W.Edit1, Qt::Key_F1);
  EXPECT_EQ(Dialogs.Messages(),
            QStringList{"Help file <" + Path("manual/index.html") + "> not found."});
  EXPECT_EQ(Shown(), "");
}
