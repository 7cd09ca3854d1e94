#pragma once
// The surface and polar windows driven offscreen: a temporary program directory for the
// settings file, scripted dialogs, a fresh engine, and a host whose message pump can press Stop.
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/engine/chart.h"
#include "engine/engine_host.h"
#include "engine/engine_state.h"
#include "engine/variables.h"
#include "platform/app_services.h"
#include "platform/canvas_targets.h"
#include "platform/dialogs.h"
#include "tests/chart/engine/text_boxes.h"
#include "tests/support/metafile_svg.h"

// Presses Stop at the StopAt-th pass through the pump (0: never) and answers the break question.
struct TStopHost : TEngineHost {
  int Pumps = 0, StopAt = 0, Asked = 0;
  bool Answer = true;
  void PumpMessages() override {
    if (++Pumps == StopAt) EngineSettings.BreakRequested = true;
  }
  bool AskBreak() override {
    ++Asked;
    return Answer;
  }
};

class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application comes from the test program's environment.
    ASSERT_TRUE(Dir.isValid());
    SetProgramDir(Dir.path());
    SetDialogService(&Dialogs);
    SetEngineHost(&Host);
    EngineInitialize();
    EngineState = TEngineState{};
    EngineSettings = TEngineSettings{};
  }
  void TearDown() override {
    SetEngineHost(nullptr);
    SetDialogService(nullptr);
    SetProgramDir(QString());
  }
  QString Path(const QString& Name) const { return Dir.path() + "/" + Name; }

  QTemporaryDir Dir;
  TScriptedDialogService Dialogs;
  TStopHost Host;
};

// Draws Chart W by H as its pictures are drawn, and checks that what the view turns (walls,
// axes, series and all their labels) lies inside the picture and below the title, which is
// written last, and that no two of its labels meet. The panel's background and bevel and the
// legend lie where they always do.
inline void ExpectPictureBelowTitleLabelsApart(TCustomChart& Chart, int W, int H,
                                               const std::string& Case) {
  TRecordingTarget Target(W, H);
  TCanvas Canvas(&Target);
  Chart.DrawToMetaCanvas(&Canvas, {0, 0, W, H});
  const std::vector<TCanvasOp>& Ops = Target.Ops();
  const auto Title =
      std::find_if(Ops.rbegin(), Ops.rend(), [](const TCanvasOp& O) { return O.Kind == coText; });
  ASSERT_NE(Title, Ops.rend()) << Case;
  ASSERT_TRUE(Chart.Title()->Text().contains(Title->Text)) << Case;
  const QRectF TitleBox = TextBox(*Title, 96);
  const TRect L = Chart.Legend()->Visible() ? Chart.Legend()->RectLegend() : TRect{};
  std::vector<QRectF> Labels;
  for (const TCanvasOp& O : Ops) {
    // Nothing shows of a shape with neither pen nor brush (the polar chart's back wall).
    const bool Unseen =
        O.State.Pen.Style == psClear && (O.State.Brush.Style == bsClear || O.Kind == coLine);
    if (&O == &*Title || O.Kind == coFillRect || Unseen) continue;
    QRectF Box;
    if (O.Kind == coText) {
      Box = TextBox(O, 96);
    } else if (O.Points.empty()) {
      Box = QRectF(O.Rect.Left, O.Rect.Top, O.Rect.Right - O.Rect.Left, O.Rect.Bottom - O.Rect.Top);
    } else {
      for (const TPoint& P : O.Points) Box |= QRectF(P.X, P.Y, 1, 1);
    }
    const bool Bevel =
        Box.bottom() <= 2 || Box.top() >= H - 2 || Box.right() <= 2 || Box.left() >= W - 2;
    const bool Legend = Box.left() >= L.Left && Box.right() <= L.Right + 1 && Box.top() >= L.Top &&
                        Box.bottom() <= L.Bottom + 1;
    if (Bevel || Legend) continue;
    EXPECT_TRUE(Box.top() >= TitleBox.bottom() && Box.bottom() <= H && Box.left() >= 0 &&
                Box.right() <= W)
        << Case << ": " << O.Kind << " " << O.Text.toStdString() << " at " << Box.left() << ","
        << Box.top() << " " << Box.width() << "x" << Box.height() << ", title ends at "
        << TitleBox.bottom();
    if (O.Kind == coText) Labels.push_back(Box);
  }
  ExpectApart(Labels, Case);
}
