// The manual's examples against the program: every expression that a page of the manual shows
// with its result is typed into the main window of a fresh start and must give that result, so
// that the manual cannot drift from what the program does.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <string>
#include <string_view>
#include <vector>

#include "app/calc/calc_pages.h"
#include "app/calc/fm_calc_pages.h"
#include "app/calc/set_var.h"
#include "app/calc/user_funcs_page.h"
#include "app/common/calc_controls.h"
#include "calc_test_support.h"
#include "engine/builtin_table.h"
#include "engine/complex_eval.h"
#include "engine/numeric_procedures.h"
#include "engine/variables.h"
#include "platform/codepage.h"
#include "platform/controls.h"

namespace {

// An example as written: <p class="example"><code class="in MODES">EXPR</code> gives
// <code class="out">RESULT</code></p>, with "out error" for a result that is an error message.
struct TExample {
  QString Page;
  int Line = 0;
  QStringList Modes;
  QString Input;
  QString Expected;
};

// The text an element shows, its entities resolved as the help window resolves them.
QString Shown(const QString& Html) { return QTextDocumentFragment::fromHtml(Html).toPlainText(); }

struct TPage {
  QString Name;
  QString Html;
  std::vector<TExample> Examples;
  QStringList Definitions;  // user functions the page's examples call: "f(x) = x^2"
  QStringList Problems;     // example markup that could not be read
};

TPage ReadPage(const QString& Path) {
  TPage P;
  P.Name = QFileInfo(Path).fileName();
  QFile F(Path);
  if (!F.open(QIODevice::ReadOnly)) {
    P.Problems << P.Name + ": cannot be read";
    return P;
  }
  P.Html = QString::fromUtf8(F.readAll());
  static const QRegularExpression Example(
      R"re(<p class="example"><code class="in([^"]*)">([^<]*)</code> gives <code class="out( error)?">([^<]*)</code></p>)re");
  static const QRegularExpression Definition(R"re(<code class="define">([^<]*)</code>)re");
  const auto LineOf = [&](qsizetype Offset) {
    return static_cast<int>(P.Html.left(Offset).count('\n')) + 1;
  };
  for (auto It = Example.globalMatch(P.Html); It.hasNext();) {
    const auto M = It.next();
    P.Examples.push_back({P.Name, LineOf(M.capturedStart()),
                          M.captured(1).split(' ', Qt::SkipEmptyParts), Shown(M.captured(2)),
                          Shown(M.captured(4))});
  }
  for (auto It = Definition.globalMatch(P.Html); It.hasNext();)
    P.Definitions << Shown(It.next().captured(1));
  // An example written any other way would go untested.
  const qsizetype Marked = P.Html.count(QStringLiteral("class=\"example\""));
  if (Marked != static_cast<qsizetype>(P.Examples.size()))
    P.Problems << QString("%1: %2 paragraphs of class \"example\", %3 of them in the example form")
                      .arg(P.Name)
                      .arg(Marked)
                      .arg(P.Examples.size());
  return P;
}

// The anchor of a built-in's entry: its name in lower case without the closing "(", every other
// character than a-z and 0-9 a "-".
QString FunctionAnchor(std::string_view Name) {
  QString A = FromCp1252(Name).toLower();
  if (A.endsWith('(')) A.chop(1);
  for (QChar& C : A)
    if (!((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9'))) C = '-';
  return "fn-" + A;
}

// The text of the section that holds the anchor: from the heading before it to the next heading.
QString SectionOf(const QString& Html, const QString& Anchor) {
  const qsizetype At = Html.indexOf("name=\"" + Anchor + "\"");
  if (At < 0) return {};
  static const QRegularExpression Heading("<h[1-6][ >]");
  const qsizetype Next = Html.indexOf(Heading, At);
  return Html.mid(At, Next < 0 ? -1 : Next - At);
}

class ManualExamplesTest : public CalcWindowTest {
 protected:
  // The window of a fresh start, its files absent, with the page's user functions added.
  TfmCalc& FreshStart(const QStringList& Definitions) {
    Window.reset();
    TfmCalc& W = Open();
    // The dialog for a letter without a value is cancelled: the example then shows "User break"
    // rather than a value typed by nobody.
    W.Pages->Pages().RunModal = [](TSetVar&) { return int(mrCancel); };
    TUserFuncsPage& Functions = *W.Pages->Pages().UserFuncs;
    for (const QString& D : Definitions) {
      const qsizetype Equal = D.indexOf('=');
      Functions.edFuncName->setText(D.left(Equal).trimmed());
      Functions.edFuncExpres->setText(D.mid(Equal + 1).trimmed());
      Functions.btFuncAddClick();
    }
    return W;
  }

  // Back to the settings and values of a fresh start, between two examples of a page (a window
  // for each example would take most of the test's time).
  static void Reset(TfmCalc& W) {
    W.rgReal->SetItemIndex(0);
    W.rgComplexForm->SetItemIndex(1);
    W.rgNotation->SetItemIndex(0);
    W.rgBase->SetItemIndex(0);
    W.rgAngle->SetItemIndex(1);
    StepTo(W.udDigits, 12);
    StepTo(W.udPrecision, 9);
    EngineState.Ans = 0;
    ComplexAnswer = ComplexZero;
    VarValues.fill(UndefinedValue);
    for (auto& Text : VarExprs) Text.clear();
    UserVariables.clear();
    ResetIntervalBounds();
  }

  static bool StepTo(TUpDown* U, int N) {
    for (int Steps = 0; U->Position() != N && Steps < 40; ++Steps)
      U->Step(U->Position() < N ? btNext : btPrev);
    return U->Position() == N;
  }

  // Sets what the example's classes ask for, through the window's own controls where it has
  // them; false for a class that means nothing here.
  static bool ApplyModes(TfmCalc& W, const QStringList& Modes) {
    QStringList Left = Modes;
    const auto Take = [&](const QString& Mode) { return Left.removeAll(Mode) > 0; };
    if (Take("complex")) W.rgReal->SetItemIndex(1);
    if (Take("polar")) W.rgComplexForm->SetItemIndex(0);
    if (Take("fix")) W.rgNotation->SetItemIndex(1);
    if (Take("eng")) W.rgNotation->SetItemIndex(2);
    if (Take("sxg")) W.rgNotation->SetItemIndex(3);
    if (Take("hex")) W.rgBase->SetItemIndex(1);
    if (Take("rad")) W.rgAngle->SetItemIndex(0);
    if (Take("grad")) W.rgAngle->SetItemIndex(1);
    for (const QString& Mode : QStringList(Left)) {
      const QStringList Parts = Mode.split('-');
      bool Ok = false;
      if (Parts.size() == 2 && (Parts[0] == "digits" || Parts[0] == "precision")) {
        const int N = Parts[1].toInt(&Ok);
        Ok = Ok && StepTo(Parts[0] == "digits" ? W.udDigits : W.udPrecision, N);
      } else if (Parts.size() >= 3 && Parts[0] == "let" && Parts[1].size() == 1) {
        // A letter given a value beforehand, as the Variables page gives it.
        const qsizetype K = QString(Letters).indexOf(Parts[1]);
        const QString Value = Mode.section('-', 2);
        Value.toDouble(&Ok);
        if (Ok && K >= 0 && K < 10) {
          VarExprs[static_cast<size_t>(K + 1)] = Value.toStdString();
          VarValues[static_cast<size_t>(K + 1)] = std::stold(Value.toStdString());
        }
        Ok = Ok && K >= 0 && K < 10;
      } else if (Parts.size() >= 2 && Parts[0] == "ans") {
        // The previous result "?" reads.
        const QString Value = Mode.section('-', 1);
        Value.toDouble(&Ok);
        if (Ok) EngineState.Ans = std::stold(Value.toStdString());
      }
      if (!Ok) return false;
      Left.removeAll(Mode);
    }
    return Left.isEmpty();
  }
};

TEST_F(ManualExamplesTest, EveryExampleGivesTheResultItShows) {
  const QDir Folder(NUMYX_MANUAL_DIR);
  const QStringList Files = Folder.entryList({"*.html"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(Files.isEmpty()) << "no manual in " << NUMYX_MANUAL_DIR;

  QStringList Problems;
  int Count = 0;
  for (const QString& File : Files) {
    const TPage Page = ReadPage(Folder.filePath(File));
    Problems << Page.Problems;
    TfmCalc* W = Page.Examples.empty() ? nullptr : &FreshStart(Page.Definitions);
    for (const TExample& E : Page.Examples) {
      ++Count;
      Reset(*W);
      const QString Where = QString("%1:%2: %3").arg(E.Page).arg(E.Line).arg(E.Input);
      if (!ApplyModes(*W, E.Modes)) {
        Problems << Where + ": unknown setting in \"" + E.Modes.join(' ') + "\"";
        continue;
      }
      Enter(E.Input);
      if (W->Edit2->text() != E.Expected)
        Problems << Where + "\n    shows: " + E.Expected + "\n    gives: " + W->Edit2->text();
    }

    // Every built-in has its entry, and every entry shows the built-in at work.
    if (File != "functions.html") continue;
    for (const TBuiltinEntry& Row : BuiltinTable) {
      const QString Anchor = FunctionAnchor(Row.Name);
      if (!SectionOf(Page.Html, Anchor).contains("class=\"example\""))
        Problems << File + ": no entry with an example at " + Anchor;
    }
  }
  EXPECT_GT(Count, 0);
  EXPECT_TRUE(Problems.isEmpty()) << Problems.join('\n').toStdString();
}

}  // namespace
