// The chart editor dialog: tabs, caption, the series buttons and what they do to the chart.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>

#include "chart/editors/chart_gallery.h"
#include "chart/editors/chart_general_pages.h"
#include "chart/editors/chart_list_box.h"
#include "chart/editors/series_tab.h"
#include "chart/engine/pie_series.h"
#include "chart/engine/series_types.h"
#include "platform/app_services.h"
#include "platform/controls.h"
#include "platform/help_window.h"
#include "tests/chart/editors/editor_test_support.h"

namespace {
// dynamic_cast on a reference throws std::bad_cast if the form that opened is not a chart editor,
// so a wrong dialog fails the test at once instead of being read as the editor.
TChartEditForm& Editor(TForm& F) { return dynamic_cast<TChartEditForm&>(F); }

// Holds the enabled state of the seven series buttons in one row, so a single EXPECT_EQ compares
// them all; the defaulted == compares the fields in order.
struct TButtons {
  bool Add, Delete, Title, Clone, Change, Up, Down;
  friend bool operator==(const TButtons&, const TButtons&) = default;
};
TButtons Enabled(const TChartEditForm& E) {
  // The values go in the same order as TButtons' fields (Add, Delete, Title, Clone, Change, Up,
  // Down), since aggregate initialisation follows field order.
  return {E.BAddSeries->isEnabled(),        E.BDeleteSeries->isEnabled(),
          E.BRenameSeries->isEnabled(),     E.BCloneSeries->isEnabled(),
          E.BChangeTypeSeries->isEnabled(), E.BMoveUP->isEnabled(),
          E.BMoveDown->isEnabled()};
}
}  // namespace

TEST_F(ChartEditorTest, CaptionTabsAndTheActivePage) {
  Then([](TForm& F) {
    TChartEditForm& E = Editor(F);
    // The default caption is built from the chart's name, here "Chart1".
    EXPECT_EQ(E.windowTitle(), QStringLiteral("Editing Chart1"));
    // Every page of the chart shows, and the series form.
    for (int T = cetSeries; T < ChartEditorTabCount; ++T)
      EXPECT_TRUE(E.Notebook1->TabVisible(T)) << T;
    // MainPage index 1 holds the series form; every test below reaches it through
    // setCurrentIndex(1).
    EXPECT_TRUE(E.MainPage->TabVisible(1));
    // The third argument of EditChartPage picks the tab the dialog opens on, so the 3D page is
    // created and the General page is not.
    EXPECT_EQ(E.Notebook1->ActivePageIndex(), cet3D);
    EXPECT_NE(E.Page(cet3D), nullptr);
    EXPECT_EQ(E.Page(cetGeneral), nullptr);  // made when first shown
  });
  // The Then callbacks are registered before the call that opens the dialog, and they check the
  // form that call opens.
  EditChartPage(nullptr, Chart.get(), cet3D);

  // A hidden tab asked for opens the default tab.
  {
    // Kept in its own block, so this editor is destroyed before the next one is created for the
    // same chart.
    std::unique_ptr<TChartEditForm> Hidden(CreateChartEditor(nullptr, Chart.get()));
    // HiddenTabs is a bitmask with one bit per tab constant.
    Hidden->HiddenTabs = 1 << cetAxis;
    Hidden->TheActivePageIndex = cetAxis;
    Then([](TForm& F) { EXPECT_EQ(Editor(F).Notebook1->ActivePageIndex(), cetSeries); });
    RunChartModal(*Hidden);
  }

  std::unique_ptr<TChartEditForm> E(CreateChartEditor(nullptr, Chart.get()));
  // Here the default tab is hidden as well, so the fallback has to skip past it.
  E->HiddenTabs = 1 << cetGeneral | 1 << cetSeries;
  E->TheActivePageIndex = cetGeneral;
  // A caption set before the dialog runs must still be there once it opens, instead of the
  // "Editing Chart1" default.
  E->setWindowTitle(QStringLiteral("Mine"));
  Then([](TForm& F) {
    TChartEditForm& Ed = Editor(F);
    EXPECT_EQ(Ed.windowTitle(), QStringLiteral("Mine"));
    EXPECT_FALSE(Ed.Notebook1->TabVisible(cetGeneral));
    EXPECT_FALSE(Ed.Notebook1->TabVisible(cetSeries));
    EXPECT_EQ(Ed.Notebook1->ActivePageIndex(), cetAxis);  // the first tab left
  });
  RunChartModal(*E);

  // A series to edit is selected at once.
  AddLine("A", clRed);
  TChartSeries* B = AddLine("B", clBlue);
  Then([&](TForm& F) { EXPECT_EQ(Editor(F).LBSeries->SelectedSeries(), B); });
  // B is the second series, so the selection comes from the series passed to EditSeries, not from
  // the list's first row.
  EditSeries(nullptr, B);
}

TEST_F(ChartEditorTest, HiddenTabsOpenTheFirstPageLeftAndHideSeriesTabs) {
  AddLine("A", clRed);
  std::unique_ptr<TChartEditForm> E(CreateChartEditor(nullptr, Chart.get()));
  // No TheActivePageIndex is given; with only the series tab hidden, the editor opens on General,
  // and that page has to be created and shown.
  E->HiddenTabs = 1 << cetSeries;
  Then([](TForm& F) {
    TChartEditForm& Ed = Editor(F);
    EXPECT_EQ(Ed.Notebook1->ActivePageIndex(), cetGeneral);
    ASSERT_NE(Ed.Page(cetGeneral), nullptr);
    EXPECT_TRUE(Ed.Page(cetGeneral)->isVisibleTo(&Ed));
  });
  RunChartModal(*E);

  // Bits 9 and 10 hide the series form's "Data Source" and "General"; the option hides the first
  // too.
  struct {
    // Each case gives the HiddenTabs mask, the EditorOptions and the expected visibility of the
    // series form's General, Marks and Data Source tabs.
    int Hidden, Options;
    bool General, Marks, Source;
  } const Cases[] = {{1 << cetSeriesGeneral, ChartEditorAllOptions, false, true, true},
                     {1 << cetSeriesData, ChartEditorAllOptions, true, true, false},
                     {0, ChartEditorAllOptions & ~ceDataSource, true, true, false}};
  for (const auto& C : Cases) {
    std::unique_ptr<TChartEditForm> Ed(CreateChartEditor(nullptr, Chart.get()));
    Ed->HiddenTabs = C.Hidden;
    Ed->EditorOptions = C.Options;
    Then([&C](TForm& F) {
      // Switching to the series page is what makes SeriesForm() return the form whose tabs are
      // checked.
      Editor(F).MainPage->setCurrentIndex(1);
      auto* S = dynamic_cast<TFormChartSeries*>(Editor(F).SeriesForm());
      ASSERT_NE(S, nullptr);
      // TabVisible takes an index, so each tab widget is first turned into its position with
      // indexOf.
      auto Shown = [S](QWidget* Tab) {
        return S->PageSeries->TabVisible(S->PageSeries->indexOf(Tab));
      };
      EXPECT_EQ(Shown(S->TabGeneral), C.General) << C.Hidden;
      EXPECT_EQ(Shown(S->TabMarks), C.Marks) << C.Hidden;
      EXPECT_EQ(Shown(S->TabDataSource), C.Source) << C.Hidden;
    });
    RunChartModal(*Ed);
  }
}

TEST_F(ChartEditorTest, OpensBigEnoughForEveryTabAndPageWithinTheScreen) {
  TChartSeries* S = AddLine("A", clRed);
  // A long title makes the series list ask for more width when the dialog's opening size is worked
  // out.
  S->SetTitle(QStringLiteral("A rather long series title"));
  Then([](TForm& F) {
    TChartEditForm& E = Editor(F);
    const QSize Opened = E.size();
    const QRect Screen = E.screen()->availableGeometry();
    // frameGeometry includes the window decoration, so the whole window, not only its client area,
    // must fit the available screen.
    EXPECT_TRUE(Screen.contains(E.frameGeometry()))
        << E.frameGeometry().width() << "x" << E.frameGeometry().height();
    QTabBar* Bar = E.Notebook1->tabBar();
    // Every tab in sight, without scroll arrows.
    EXPECT_GE(Bar->tabRect(0).left(), 0);
    // The first tab and the cet3D tab both lie inside the bar's width, which is what rules out
    // scroll arrows.
    EXPECT_LE(Bar->tabRect(cet3D).right(), Bar->width());
    // Visiting each tab creates the pages that are only made when first shown; processEvents then
    // lets their layouts settle before the size is compared.
    for (int T = cetGeneral; T < ChartEditorTabCount; ++T) E.Notebook1->setCurrentIndex(T);
    E.MainPage->setCurrentIndex(1);
    QCoreApplication::processEvents();
    // No page made the dialog grow.
    EXPECT_EQ(E.size(), Opened);
  });
  EditChart(nullptr, Chart.get());
}

TEST_F(ChartEditorTest, TheSeriesFormOpensAnAddedSeriesAtFormatAndAsksBeforeItIsLeft) {
  TChartSeries* A = AddLine("A", clRed);
  Then([&](TForm& F) {
    TChartEditForm& E = Editor(F);
    E.MainPage->setCurrentIndex(1);
    auto* S = dynamic_cast<TFormChartSeries*>(E.SeriesForm());
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->Series(), A);
    // The Data Source tab holds CBFunctions, the combo used to leave a change pending.
    S->PageSeries->setCurrentIndex(S->PageSeries->indexOf(S->TabDataSource));
    auto Pend = [S] {
      // setCurrentIndex alone does not emit activated in Qt, so the signal is sent by hand to run
      // the handler that sets FunctionChanged.
      S->CBFunctions->setCurrentIndex(1);
      emit S->CBFunctions->activated(1);
      ASSERT_TRUE(S->FunctionChanged);
    };
    // Cancel stays on the series form; No leaves without the change; Yes applies it.
    Pend();
    // The prepared answer replies to the "Apply Changes?" question that leaving the series page
    // raises.
    Dialogs.Answer(mrCancel);
    E.MainPage->setCurrentIndex(0);
    EXPECT_EQ(E.MainPage->ActivePageIndex(), 1);
    EXPECT_TRUE(S->FunctionChanged);
    // No is the second reply: the page can be left, but the function is not applied.
    Dialogs.Answer(mrNo);
    E.MainPage->setCurrentIndex(0);
    EXPECT_EQ(E.MainPage->ActivePageIndex(), 0);
    EXPECT_EQ(A->Function(), nullptr);
    // Back on the series form, the same change is left pending again so that Yes can apply it.
    E.MainPage->setCurrentIndex(1);
    Pend();
    Dialogs.Answer(mrYes);
    E.MainPage->setCurrentIndex(0);
    EXPECT_EQ(E.MainPage->ActivePageIndex(), 0);
    EXPECT_NE(A->Function(), nullptr);
    // One question per attempt to leave: Cancel, No and Yes make three.
    EXPECT_EQ(Dialogs.Messages(), QStringList(3, QStringLiteral("Apply Changes?")));

    // A series just added opens at its first tab.
    E.BAddSeries->click();
    EXPECT_EQ(E.MainPage->ActivePageIndex(), 1);
    EXPECT_EQ(S->Series(), Chart->GetSeries(1));
    EXPECT_EQ(S->PageSeries->ActivePageIndex(), 0);
  });
  Then([](TForm& F) {
    auto& G = dynamic_cast<TChartGallery&>(F);
    G.ChartGalleryPanel1->SelectChart(1);
    G.BOk->click();
  });
  EditChart(nullptr, Chart.get());
}

TEST_F(ChartEditorTest, EachTabShowsWhatIsInForceWhenItComesBack) {
  TChartSeries* A = AddLine("A", clRed);
  Then([&](TForm& F) {
    TChartEditForm& E = Editor(F);
    // The 3D page exists already because EditChartPage opened the dialog on it.
    auto* P3 = dynamic_cast<TFormChart3D*>(E.Page(cet3D));
    ASSERT_NE(P3, nullptr);
    E.MainPage->setCurrentIndex(1);
    auto* S = dynamic_cast<TFormChartSeries*>(E.SeriesForm());
    S->PageSeries->setCurrentIndex(S->PageSeries->indexOf(S->TabMarks));
    // Changed while the other tab is open, as the other pages do.
    Chart->SetChart3DPercent(40);
    E.MainPage->setCurrentIndex(0);
    // Returning to page 0 makes the 3D page reread the chart, so its edit shows the 40 set while
    // the series page was on screen.
    EXPECT_EQ(P3->SE3d->text(), QStringLiteral("40"));
    A->Marks()->SetArrowLength(17);
    E.MainPage->setCurrentIndex(1);
    // The same holds in reverse: the Marks tab picks up the arrow length set while page 0 was on
    // screen.
    EXPECT_EQ(S->SEArrowLength->text(), QStringLiteral("17"));
  });
  EditChartPage(nullptr, Chart.get(), cet3D);
}

TEST_F(ChartEditorTest, ButtonsFollowTheStyleFlagsTheOwnerAndTheSelection) {
  std::unique_ptr<TChartEditForm> E(CreateChartEditor(nullptr, Chart.get()));
  // The editor is shown without a modal loop, so its buttons can be read straight after each
  // change.
  E->show();
  // Without series only "Add..." works.
  EXPECT_EQ(Enabled(*E), (TButtons{true, false, false, false, false, false, false}));

  TChartSeries* A = AddLine("A", clRed);
  TChartSeries* B = AddLine("B", clBlue);
  // FillSeries fills the list and selects the series given: A is first, so Up is off; B is last,
  // so Down is off.
  E->LBSeries->FillSeries(A);
  EXPECT_EQ(Enabled(*E), (TButtons{true, true, true, true, true, false, true}));
  E->LBSeries->FillSeries(B);
  EXPECT_EQ(Enabled(*E), (TButtons{true, true, true, true, true, true, false}));

  // Each flag value turns particular buttons off against the B row {on, on, on, on, on, on, off}:
  // 1 turns off Delete and Clone, 2 Change, 4 Delete, 8 Clone.
  struct {
    int Flags;
    TButtons Expect;
  } const Cases[] = {
      {1, {true, false, true, false, true, true, false}},
      {2, {true, true, true, true, false, true, false}},
      {4, {true, false, true, true, true, true, false}},
      {8, {true, true, true, false, true, true, false}},
  };
  for (const auto& C : Cases) {
    B->SetStyleFlags(C.Flags);
    // RefreshButtons is called after each flag change, so the row matches the new flags.
    E->RefreshButtons();
    EXPECT_EQ(Enabled(*E), C.Expect) << "flags " << C.Flags;
  }
  // Flags are cleared so the multi-selection check below sees B without restrictions.
  B->SetStyleFlags(0);

  // Two selected: no title, clone or moves.
  E->LBSeries->selectAll();
  EXPECT_EQ(E->LBSeries->SelectedCount(), 2);
  // With two rows selected, only Add, Delete and Change stay on.
  EXPECT_EQ(Enabled(*E), (TButtons{true, true, false, false, true, false, false}));

  // A series its window keeps cannot be deleted or replaced here, only cloned.
  TLineSeries Kept;
  // Kept lives on the stack and is only added, not adopted, so it is removed before the end of the
  // test, before it is destroyed while the chart still lists it.
  Chart->AddSeries(&Kept);
  E->LBSeries->FillSeries(&Kept);
  // Kept is the last row, so Up is on and Down is off.
  EXPECT_EQ(Enabled(*E), (TButtons{true, false, true, true, false, true, false}));
  // Clearing ceAdd and ceClone turns those two buttons off whatever the selection, which leaves
  // only Title and Up on.
  E->EditorOptions = ChartEditorAllOptions & ~(ceAdd | ceClone);
  E->RefreshButtons();
  EXPECT_EQ(Enabled(*E), (TButtons{false, false, true, false, false, true, false}));
  Chart->RemoveSeries(&Kept);
}

TEST_F(ChartEditorTest, DeleteRenameCloneAndMoveChangeTheChart) {
  TChartSeries* A = AddLine("A", clRed);
  TChartSeries* B = AddLine("B", clBlue);
  // The handle is kept to see whether A is really freed: once A is deleted it tests false.
  const TSeriesHandle HA = A->Handle();
  const QImage Both = Picture();
  EXPECT_GT(CountColor(Both, clRed), 0);

  Then([&](TForm& F) {
    TChartEditForm& E = Editor(F);
    E.LBSeries->FillSeries(A);
    // Refused first, then confirmed.
    Dialogs.Answer(mrNo);
    E.BDeleteSeries->click();
    EXPECT_EQ(Chart->SeriesCount(), 2);
    Dialogs.Answer(mrYes);
    E.BDeleteSeries->click();
    EXPECT_EQ(Chart->SeriesCount(), 1);
    EXPECT_FALSE(HA);
    EXPECT_EQ(E.LBSeries->count(), 1);
    // After the delete, the selection moves to the series that is left.
    EXPECT_EQ(E.LBSeries->SelectedSeries(), B);

    // The text given here is what the title input dialog returns.
    Dialogs.AnswerText(QStringLiteral("Renamed"));
    E.BRenameSeries->click();
    EXPECT_EQ(B->Title(), QStringLiteral("Renamed"));
    EXPECT_EQ(E.LBSeries->item(0)->text(), QStringLiteral("Renamed"));

    E.BCloneSeries->click();
    ASSERT_EQ(Chart->SeriesCount(), 2);
    // The clone is added after B, at index 1; it belongs to the chart and is selected in the list.
    TChartSeries* Copy = Chart->GetSeries(1);
    EXPECT_TRUE(Chart->OwnsSeries(Copy));
    EXPECT_EQ(Copy->Count(), B->Count());
    EXPECT_EQ(Copy->ClassName(), B->ClassName());
    EXPECT_EQ(E.LBSeries->SelectedSeries(), Copy);
    // Up and then Down bring the clone back to where it was, checking both directions.
    E.BMoveUP->click();
    EXPECT_EQ(Chart->GetSeries(0), Copy);
    E.BMoveDown->click();
    EXPECT_EQ(Chart->GetSeries(1), Copy);

    // Several selected are deleted after one question.
    E.LBSeries->selectAll();
    Dialogs.Answer(mrYes);
    E.BDeleteSeries->click();
    EXPECT_EQ(Chart->SeriesCount(), 0);
    // With no series left, the buttons return to the empty-chart row.
    EXPECT_EQ(Enabled(E), (TButtons{true, false, false, false, false, false, false}));
  });
  EditChart(nullptr, Chart.get());
  const QStringList Asked = Dialogs.Messages();
  // Messages lists only the questions; the title input is kept in Requests, in its place between
  // the first two delete questions and the last one, at index 2.
  EXPECT_EQ(Asked, (QStringList{"Delete A?", "Delete A?", "Delete (Selected Series)?"}));
  ASSERT_EQ(Dialogs.Requests[2].Kind, TDialogRequest::rkInput);
  EXPECT_EQ(Dialogs.Requests[2].Caption, QStringLiteral("Change Series Title"));
  EXPECT_EQ(Dialogs.Requests[2].Text, QStringLiteral("New Series Title:"));
  // Red was the colour of A only, so none of it is left in the picture.
  EXPECT_EQ(CountColor(Picture(), clRed), 0);
}

TEST_F(ChartEditorTest, EveryTypeThroughTheGalleryReplacesTheSeriesInPlace) {
  AddLine("First", clRed);
  TChartSeries* S = AddLine("Changed", clBlue);
  const TChartSeriesTypes& Types = ChartSeriesTypes();
  int Changed = 0;
  for (int i = 0; i < Types.Count(); ++i) {
    const TChartSeriesType& T = Types.GetSeriesType(i);
    // Only plain series types are used; entries without a series class, and those that carry a
    // function class, are skipped.
    if (T.SeriesClass.IsNull() || !T.FunctionClass.IsNull()) continue;
    // Each pass registers two callbacks, one for the editor and one for the gallery that Change
    // opens; T and S are captured by reference and are used before the pass ends.
    Then([&](TForm& F) {
      TChartEditForm& E = Editor(F);
      E.LBSeries->FillSeries(S);
      E.BChangeTypeSeries->click();
    });
    Then([&](TForm& F) {
      auto& G = dynamic_cast<TChartGallery&>(F);
      EXPECT_EQ(G.windowTitle(), QStringLiteral("RodIvaze Gallery"));
      for (int t = 0; t < G.TabControl->count(); ++t)
        if (G.TabControl->tabText(t) == T.GalleryPage) G.TabControl->setCurrentIndex(t);
      G.ChartGalleryPanel1->SelectType(&T);
      ASSERT_EQ(G.ChartGalleryPanel1->SelectedType(), &T);
      G.BOk->click();
    });
    EditChart(nullptr, Chart.get());
    ASSERT_EQ(Chart->SeriesCount(), 2);
    // The replacement is a new object at the same index, so S is read again; the old pointer is
    // not used after the change.
    S = Chart->GetSeries(1);
    EXPECT_EQ(S->ClassName(), T.SeriesClass.Name);
    EXPECT_EQ(S->Title(), QStringLiteral("Changed"));
    EXPECT_TRUE(Chart->OwnsSeries(S));
    // The chart draws what it holds now.
    EXPECT_EQ(Picture().size(), QSize(400, 300));
    ++Changed;
  }
  // The count is the number of registered types that pass the filter above.
  EXPECT_EQ(Changed, 15);
}

TEST_F(ChartEditorTest, AddingThroughTheGalleryAndCancelling) {
  Then([&](TForm& F) {
    TChartEditForm& E = Editor(F);
    // The first Add is cancelled by the second Then; the second Add opens the gallery that the
    // third Then handles.
    E.BAddSeries->click();  // cancelled
    EXPECT_EQ(Chart->SeriesCount(), 0);
    E.BAddSeries->click();
  });
  Then([](TForm& F) { dynamic_cast<TChartGallery&>(F).BCancel->click(); });
  Then([](TForm& F) {
    auto& G = dynamic_cast<TChartGallery&>(F);
    EXPECT_EQ(G.TabControl->tabText(1), QStringLiteral("Functions"));
    // With nothing selected, the first arrow key selects the first chart.
    EXPECT_EQ(G.ChartGalleryPanel1->SelectedIndex(), -1);
    QKeyEvent Right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(G.ChartGalleryPanel1, &Right);
    EXPECT_EQ(G.ChartGalleryPanel1->SelectedIndex(), 0);
    // View3D is switched on before the dialog opens, so unchecking CB3D is what turns 3D off in
    // the chart.
    G.CB3D->setChecked(false);
    G.ChartGalleryPanel1->SelectChart(1);
    G.BOk->click();
  });
  Chart->SetView3D(true);
  EditChart(nullptr, Chart.get());
  ASSERT_EQ(Chart->SeriesCount(), 1);
  EXPECT_EQ(Chart->GetSeries(0)->ClassName(), QStringLiteral("TBarSeries"));
  // A series added through the gallery gets a generated name and belongs to the chart.
  EXPECT_EQ(Chart->GetSeries(0)->Name(), QStringLiteral("Series1"));
  EXPECT_TRUE(Chart->OwnsSeries(Chart->GetSeries(0)));
  EXPECT_FALSE(Chart->View3D());
}

TEST_F(ChartEditorTest, TheListKeepsHandlesSoASeriesDeletedElsewhereEmptiesItsRow) {
  TChartSeries* A = AddLine("A", clRed);
  AddLine("B", clBlue);
  TChartListBox Box;
  Box.SetChart(Chart.get());
  Box.resize(300, 100);
  Box.FillSeries(A);
  // A is freed behind the list's back; the list's handle for that row becomes empty and no longer
  // points at it.
  Chart->FreeSeries(A);
  EXPECT_EQ(Box.SeriesAt(0), nullptr);
  EXPECT_EQ(Box.SelectedSeries(), nullptr);
  Box.grab();  // paints the emptied row
  Box.AskDelete = false;
  Box.DeleteSeries();  // nothing left to delete under the selection
  // Only B is left; DeleteSeries found nothing to remove.
  EXPECT_EQ(Chart->SeriesCount(), 1);
  // The chart going takes the list's rows with it.
  Chart.reset();
  // Row 1 held B; destroying the chart empties that row too.
  EXPECT_EQ(Box.SeriesAt(1), nullptr);
  // With the chart gone, filling with nullptr leaves an empty list.
  Box.FillSeries(nullptr);
  EXPECT_EQ(Box.count(), 0);
}

TEST_F(ChartEditorTest, TheThreeDTabForbidsRotationInFrontOfAPie) {
  auto Pie = std::make_unique<TPieSeries>();
  Pie->AddY(3);
  Pie->AddY(5);
  Chart->AdoptSeries(std::move(Pie));
  // Perspective is on, yet the pie still disables rotation and the Orthogonal switch, while
  // elevation stays on.
  Chart->View3DOptions()->SetOrthogonal(false);
  Then([](TForm& F) {
    auto* P = dynamic_cast<TFormChart3D*>(Editor(F).Page(cet3D));
    ASSERT_NE(P, nullptr);
    EXPECT_FALSE(P->AllowRotation);
    EXPECT_FALSE(P->SBRotation->isEnabled());
    EXPECT_FALSE(P->CBOrthogonal->isEnabled());
    EXPECT_TRUE(P->SBElevation->isEnabled());
  });
  EditChartPage(nullptr, Chart.get(), cet3D);
}

TEST_F(ChartEditorTest, TheHelpButtonShowsWithTheChartsHelpPageAndOpensTheEditorsTopic) {
  QTemporaryDir Dir;
  // An empty program directory has no manual, so the Help button stays hidden.
  SetProgramDir(Dir.path());
  Then([](TForm& F) { EXPECT_FALSE(Editor(F).BHelp->isVisibleTo(&F)); });
  EditChart(nullptr, Chart.get());

  // Linking the installed manual as "manual" in that directory is enough to show the button.
  ASSERT_TRUE(QFile::link(QStringLiteral(NUMYX_INSTALLED_MANUAL), Dir.filePath("manual")));
  Then([](TForm& F) {
    ASSERT_TRUE(Editor(F).BHelp->isVisibleTo(&F));
    Editor(F).BHelp->click();
  });
  EditChart(nullptr, Chart.get());
  ASSERT_NE(HelpWindow(), nullptr);
  EXPECT_EQ(HelpWindow()->Source().toLocalFile(), ChartHelpFile());
  EXPECT_EQ(HelpWindow()->Source().fragment(), "editor");
  // Opening the help raises no error message.
  EXPECT_TRUE(Dialogs.Messages().isEmpty());

  // A caller that does not want it has none.
  std::unique_ptr<TChartEditForm> E(CreateChartEditor(nullptr, Chart.get()));
  // Clearing ceHelp hides the button even though the manual is now found.
  E->EditorOptions &= ~ceHelp;
  Then([](TForm& F) { EXPECT_FALSE(Editor(F).BHelp->isVisibleTo(&F)); });
  RunChartModal(*E);
  // The help window and the program directory are global, so both are reset for the tests that
  // follow.
  FreeHelpWindow();
  SetProgramDir({});
}
