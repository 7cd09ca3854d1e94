/*
 * Tabulates the formula in the host's input line into one of five pictures: a curve, contours, a
 * colour shading, a surface or a polar plot, each with its own window. The radio group's item
 * index is the plot kind, 0 to 4, and it indexes the per-kind step counts, help topics and hints.
 * Build lays out the fields and CreateChecks then ties validators to them; rgPlotClick fits the
 * captions and visible fields to the kind. OK validates the fields, locks the host's pages and
 * hands a request to the routine for that kind; settings go to and from the "Graphics" section of
 * an ini file.
 */
#include "app/graphics/graphics_page.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "app/common/calc_controls.h"
#include "app/common/dm.h"
#include "app/common/engine_text.h"
#include "app/common/help_topics.h"
#include "app/graphics/fm_contour_plot.h"
#include "app/graphics/fm_plot2d.h"
#include "app/graphics/fm_surface_chart.h"
#include "app/graphics/graphics_page_host.h"
#include "app/graphics/plot_pictures.h"
#include "app/graphics/polar_form.h"
#include "app/graphics/surface_polar_plot.h"
#include "engine/engine_state.h"
#include "engine/side_eval.h"
#include "platform/app_services.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/help.h"
#include "platform/ini_file.h"
#include "plot/ui/plot.h"
#include "plot/ui/plot_properties.h"
#include "widgets/nx_label.h"

namespace {

// The bound on either side of zero that every from- and to-field accepts.
constexpr double CoordinateLimit = 115425.2;
const QString GraphicsSection = "Graphics";
// Default step counts by plot kind, index as in rgPlot; the Y count is 0 for the curve and polar
// kinds, which take no Y interval.
constexpr std::array<int, 5> DefaultStepsX{200, 40, 40, 40, 360};
constexpr std::array<int, 5> DefaultStepsY{0, 40, 40, 40, 0};

// Both bounds are inclusive, and anything outside them gives Default, not the nearer bound:
// InRange(7, 0, 4, 0) is 0.
int InRange(int Value, int Low, int High, int Default) {
  return Value >= Low && Value <= High ? Value : Default;
}

// A number field that does not read as a number (empty, or a sign alone) counts as 0.
double NumberOr0(const QString& Text) {
  double V = 0;
  // A parse that yields infinity or NaN counts as 0 too.
  return GraphValidates::ParseReal(Text.trimmed(), V) && std::isfinite(V) ? V : 0;
}

// The pages stay locked while a plot is made, also when the making ends early.
class TPagesLock {
 public:
  // Each lock is paired with one unlock; copying is deleted so that no copy could unlock a second
  // time.
  explicit TPagesLock(TGraphicsPageHost& H) : FHost(H) { H.LockPages(); }
  ~TPagesLock() { FHost.UnlockPages(); }
  TPagesLock(const TPagesLock&) = delete;
  TPagesLock& operator=(const TPagesLock&) = delete;

 private:
  TGraphicsPageHost& FHost;
};

}  // namespace

// Build must run first, because CreateChecks binds its validators to the edits that Build makes.
TGraphicsPage::TGraphicsPage(TGraphicsPageHost& Host, QWidget* Parent)
    : QWidget(Parent), FHost(Host) {
  setObjectName("GraphicsPage");
  Build();
  CreateChecks();
}

TGraphicsPage::~TGraphicsPage() = default;

void TGraphicsPage::Build() {
  auto* L = new QGridLayout(this);
  rgPlot = NewRadioGroup(
      "rgPlot", {"Plot f(x)", "Contour plot f(x,y)", "Colorshading f(x,y)", "Surface", "Polar"},
      this, 1);
  // No Click handler is connected yet at this point, since CreateChecks runs after Build.
  SetItemIndexQuietly(rgPlot, 0);
  L->addWidget(rgPlot, 0, 0, 3, 1);

  // Makes a group box holding the from, to and step edits and returns them through the references;
  // object names end in the axis letter, e.g. "edFromX".
  auto RangeBox = [this](const QString& Name, const QString& Title, QLineEdit*& From,
                         QLineEdit*& To, QLineEdit*& Steps, const QString& Axis) {
    auto* G = new QGroupBox(Title, this);
    G->setObjectName(Name);
    auto* F = new QFormLayout(G);
    From = NewEdit("edFrom" + Axis, G);
    To = NewEdit("edTo" + Axis, G);
    Steps = NewEdit("edSteps" + Axis, G);
    F->addRow(NewLabel("lbFrom" + Axis, "min", G), From);
    F->addRow(NewLabel("lbTo" + Axis, "max", G), To);
    F->addRow(NewLabel("lbSteps" + Axis, "Num.of Intrvals", G), Steps);
    return G;
  };
  gbX = RangeBox("gbX", "X", edFromX, edToX, edStepsX, "X");
  gbY = RangeBox("gbY", "Y", edFromY, edToY, edStepsY, "Y");
  L->addWidget(gbX, 0, 1);
  L->addWidget(gbY, 0, 2);

  auto* Texts = new QGridLayout;
  lbXAxis = NewLabel("lbXAxis", " X axis", this);
  edX = NewEdit("edX", this);
  lbYAxis = NewLabel("lbYAxis", " Y axis", this);
  edY = NewEdit("edY", this);
  lbTitle = NewLabel("lbTitle", "Title", this);
  edTitle = NewEdit("edTitle", this);
  lbLegend = NewLabel("lbLegend", "Legend", this);
  edLegend = NewEdit("edLegend", this);
  lbNC = NewLabel("lbNC", "Number of Contours", this);
  edNumCont = NewEdit("edNumCont", this);
  edNumCont->setText("10");
  lbExaggerate = NewLabel("lbExaggerate", "Exaggerate (0-maximize graphic area)", this);
  edExaggerate = NewEdit("edExaggerate", this);
  edExaggerate->setText("0");
  // Each pair becomes one grid row, with the label in column 0 and its edit in column 1.
  const std::array<std::pair<TNxLabel*, QLineEdit*>, 6> Rows = {{{lbXAxis, edX},
                                                                 {lbYAxis, edY},
                                                                 {lbTitle, edTitle},
                                                                 {lbLegend, edLegend},
                                                                 {lbNC, edNumCont},
                                                                 {lbExaggerate, edExaggerate}}};
  for (int R = 0; R < static_cast<int>(Rows.size()); ++R) {
    Texts->addWidget(Rows[static_cast<size_t>(R)].first, R, 0);
    Texts->addWidget(Rows[static_cast<size_t>(R)].second, R, 1);
  }
  L->addLayout(Texts, 1, 1, 1, 2);

  auto* Bottom = new QHBoxLayout;
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* GaugeL = new QHBoxLayout(Panel1);
  GaugeL->setContentsMargins(0, 0, 0, 0);
  Gauge = new QProgressBar(Panel1);
  Gauge->setObjectName("Gauge");
  Gauge->setRange(0, 100);
  Gauge->setValue(0);
  GaugeL->addWidget(Gauge);
  bbOK = NewButton("bbOK", "&OK", this);
  sbColor = NewButton("sbColor", "&Color", this);
  Button1 = NewButton("Button1", "Help", this);
  Bottom->addWidget(Panel1, 1);
  Bottom->addWidget(bbOK);
  Bottom->addWidget(sbColor);
  Bottom->addWidget(Button1);
  L->addLayout(Bottom, 2, 1, 1, 2);
  L->setColumnStretch(1, 1);
  L->setColumnStretch(2, 1);
  // Row 3 is empty and takes up spare height, so the rows above keep their size.
  L->setRowStretch(3, 1);
}

void TGraphicsPage::CreateChecks() {
  using GraphValidates::TIntValidate;
  using GraphValidates::TRealValidate;
  // A step count is an integer from 2 to MaxPlotSteps; the Y minimum is changed later by
  // rgPlotClick.
  vStepsX = std::make_unique<TIntValidate>(2, MaxPlotSteps, edStepsX, this, "Number of Steps");
  // Each range message names the field it refuses: the from-fields are the minimum ends.
  vFromX = std::make_unique<TRealValidate>(-CoordinateLimit, CoordinateLimit, edFromX, this,
                                           "Minimum X-coordinate");
  vToX = std::make_unique<TRealValidate>(-CoordinateLimit, CoordinateLimit, edToX, this,
                                         "Maximum X-coordinate");
  vStepsY = std::make_unique<TIntValidate>(2, MaxPlotSteps, edStepsY, this, "Number of Steps");
  vFromY = std::make_unique<TRealValidate>(-CoordinateLimit, CoordinateLimit, edFromY, this,
                                           "Minimum Y-coordinate");
  vToY = std::make_unique<TRealValidate>(-CoordinateLimit, CoordinateLimit, edToY, this,
                                         "Maximum Y-coordinate");
  vNumCont = std::make_unique<TIntValidate>(1, 1000, edNumCont, this, " Number of Cntours");
  vExaggerate = std::make_unique<TRealValidate>(0, 1E30, edExaggerate, this, "Vertical exaggerate");
  // OK with an empty number field would do nothing at all: the field is named instead.
  for (TRealValidate* V : {vFromX.get(), vToX.get(), vFromY.get(), vToY.get(), vExaggerate.get()})
    V->MessageWhenEmpty = true;

  // The from- and to-fields are checked while typing, except while the host loads settings, so
  // reading an ini file raises no messages.
  for (auto [Edit, Check] : {std::pair{edFromX, vFromX.get()}, std::pair{edToX, vToX.get()},
                             std::pair{edFromY, vFromY.get()}, std::pair{edToY, vToY.get()}})
    connect(Edit, &QLineEdit::textChanged, this, [this, Check] {
      if (!FHost.LoadingSettings()) Check->TextChanged();
    });
  connect(edNumCont, &QLineEdit::textChanged, this, [this] { vNumCont->TextChanged(); });
  connect(edExaggerate, &QLineEdit::textChanged, this, [this] { vExaggerate->TextChanged(); });
  for (QLineEdit* E : {edStepsX, edStepsY})
    connect(E, &QLineEdit::textChanged, this, [this, E] {
      if (FHost.LoadingSettings()) return;
      GraphValidates::TIntValidate* Check = E == edStepsX ? vStepsX.get() : vStepsY.get();
      Check->TextChanged();
      int V = 0, Pos = 0;
      // Text that does not read as an integer leaves the stored count as it was.
      if (!GraphValidates::ParseInt(E->text(), V, Pos)) return;
      const auto Kind = static_cast<size_t>(PlotKind());
      // Out-of-range counts are not kept: the next start would refuse them anyway.
      if (E == edStepsX) {
        if (V >= 2 && V <= MaxPlotSteps) StepsX[Kind] = V;
      } else if (V >= Check->Min && V <= MaxPlotSteps) {
        StepsY[Kind] = V;
      }
    });
  connect(rgPlot, &TRadioGroup::Click, this, Guarded([this] { rgPlotClick(); }));
  connect(bbOK, &QPushButton::clicked, this, Guarded([this] { bbOKClick(); }));
  connect(sbColor, &QPushButton::clicked, this, Guarded([this] { sbColorClick(); }));
  // Help is shown only for a kind that has an entry in HelpPlotKinds.
  connect(Button1, &QPushButton::clicked, this, [this] {
    const int Kind = PlotKind();
    if (Kind >= 0 && Kind < int(HelpPlotKinds.size())) ShowHelpContext(HelpPlotKinds[Kind]);
  });
}

// Contour and shading pictures carry the formula as their title, the other kinds as their legend;
// input x^2 gives "f(x^2)".
void TGraphicsPage::InputChanged(const QString& Text) {
  const int Kind = PlotKind();
  (Kind == 1 || Kind == 2 ? edTitle : edLegend)->setText("f(" + Text + ")");
}

// Both texts are set here, then rgPlotClick may set them again for the kind, and the gauge panel
// is shown.
void TGraphicsPage::Entered(const QString& Input) {
  rgPlot->setFocus();
  const QString F = "f(" + Input + ")";
  edLegend->setText(F);
  edTitle->setText(F);
  const auto Kind = static_cast<size_t>(PlotKind());
  edStepsX->setText(QString::number(StepsX[Kind]));
  edStepsY->setText(QString::number(StepsY[Kind]));
  rgPlotClick();
  Panel1->show();
}

void TGraphicsPage::Left() { Panel1->hide(); }

// The formula goes into the title for every kind but the curve, whose title is cleared instead.
void TGraphicsPage::Opened(const QString& Formula) {
  if (PlotKind() != 0) {
    edTitle->setText(Formula);
    edLegend->clear();
  } else {
    edLegend->setText(Formula);
    edTitle->clear();
  }
}

// Each window that exists gets the digit count and is repainted at once.
void TGraphicsPage::SetBubbleDigits(int Digits) {
  for (TPlotWindow* W : std::initializer_list<TPlotWindow*>{fmPlot2D, fmContourPlot})
    if (W) {
      W->Chart->Info->SetNumberOfGeneralDigits(Digits);
      W->Chart->PaintGraph();
    }
}

void TGraphicsPage::SetComplexKinds(bool Complex) {
  // A curve and a polar curve need a real value at each point; complex mode draws |f| over the
  // plane only, so those two kinds cannot be chosen there, by click, key or arrow.
  rgPlot->Buttons(0)->setEnabled(!Complex);
  rgPlot->Buttons(4)->setEnabled(!Complex);
  if (Complex) {
    rgPlot->SetItemText(1, "Contour Plot Z=|f(X+Yi)|");
    rgPlot->SetItemText(2, "Color Shading Z=|f(X+Yi)|");
    rgPlot->SetItemText(3, "Surface Z=|f(X+Yi)|");
    // Moves a selection off a disabled kind: curve to contour, polar to surface.
    if (rgPlot->ItemIndex() == 0) rgPlot->SetItemIndex(1);
    if (rgPlot->ItemIndex() == 4) rgPlot->SetItemIndex(3);
    return;
  }
  rgPlot->SetItemText(1, "Contour Plot f(X,Y)");
  rgPlot->SetItemText(2, "Color Shading f(X,Y)");
  rgPlot->SetItemText(3, "Surface");
}

// A stored plot type outside 0 to 4 reads as 0.
void TGraphicsPage::ReadSettings(const TIniFile& Ini) {
  SetItemIndexQuietly(rgPlot, InRange(Ini.ReadInteger(GraphicsSection, "Plot Type", 0), 0, 4, 0));
  edFromX->setText(Ini.ReadString(GraphicsSection, "Xx min", "-10"));
  // The key names stand as they are; WriteSettings uses the same keys, so each field comes back to
  // where it was.
  edToX->setText(Ini.ReadString(GraphicsSection, "Yx min", "10"));
  for (size_t K = 0; K < 5; ++K) {
    // An X count outside 2 to 16000 falls back to the kind's default, e.g. a StepX0 of 1 gives
    // 200.
    StepsX[K] =
        InRange(Ini.ReadInteger(GraphicsSection, QString("StepX%1").arg(K), DefaultStepsX[K]), 2,
                16000, DefaultStepsX[K]);
    // Only kinds 1 to 3 need a Y count of at least 2; the curve and polar kinds allow 0.
    const int LowY = (K >= 1 && K <= 3) ? 2 : 0;
    StepsY[K] =
        InRange(Ini.ReadInteger(GraphicsSection, QString("StepY%1").arg(K), DefaultStepsY[K]), LowY,
                16000, DefaultStepsY[K]);
  }
  edFromY->setText(Ini.ReadString(GraphicsSection, "Xy min", "-10"));
  edToY->setText(Ini.ReadString(GraphicsSection, "Yy min", "10"));
  edLegend->setText(Ini.ReadString(GraphicsSection, "Legend", ""));
  edTitle->setText(Ini.ReadString(GraphicsSection, "Title", "f()"));
  edX->setText(Ini.ReadString(GraphicsSection, "X axis", "X"));
  edY->setText(Ini.ReadString(GraphicsSection, "Y axis", "Y"));
  // The step fields show the counts of the kind that was just read.
  const auto Kind = static_cast<size_t>(PlotKind());
  edStepsY->setText(QString::number(StepsY[Kind]));
  edStepsX->setText(QString::number(StepsX[Kind]));
}

// Field texts are written as typed, not as the validators last read them.
void TGraphicsPage::WriteSettings(TIniFile& Ini) const {
  Ini.WriteInteger(GraphicsSection, "Plot Type", PlotKind());
  Ini.WriteString(GraphicsSection, "Xx min", edFromX->text());
  Ini.WriteString(GraphicsSection, "Yx min", edToX->text());
  Ini.WriteString(GraphicsSection, "Xy min", edFromY->text());
  Ini.WriteString(GraphicsSection, "Yy min", edToY->text());
  Ini.WriteString(GraphicsSection, "Legend", edLegend->text());
  Ini.WriteString(GraphicsSection, "Title", edTitle->text());
  Ini.WriteString(GraphicsSection, "X axis", edX->text());
  Ini.WriteString(GraphicsSection, "Y axis", edY->text());
  for (size_t K = 0; K < 5; ++K)
    Ini.WriteInteger(GraphicsSection, QString("StepX%1").arg(K), StepsX[K]);
  for (size_t K = 0; K < 5; ++K)
    Ini.WriteInteger(GraphicsSection, QString("StepY%1").arg(K), StepsY[K]);
}

// No selection, index -1, reads as kind 0.
int TGraphicsPage::PlotKind() const { return std::clamp(rgPlot->ItemIndex(), 0, 4); }

void TGraphicsPage::rgPlotClick() {
  const int Kind = PlotKind();
  const auto K = static_cast<size_t>(Kind);
  // Every kind sets every caption, so none is left as the kind before had it.
  lbLegend->SetCaption(Kind == 3 ? "Title" : "Legend");
  lbTitle->SetCaption(Kind == 3 ? " Z axis" : "Title");
  lbYAxis->SetCaption(Kind == 4 ? "" : " Y axis");
  if (Kind == 3) lbLegend->show();
  // The curve and polar kinds accept a Y count of 0.
  vStepsY->SetMin(Kind == 0 || Kind == 4 ? 0 : 2);
  edStepsX->setText(QString::number(StepsX[K]));
  edStepsY->setText(QString::number(StepsY[K]));

  // The legend and title text come from the engine's current expression, not from the input line.
  const QString F = "f(" + FromCp1252(EngineState.ExprStr) + ")";
  const bool UsesY = Kind >= 1 && Kind <= 3;
  // For the flat kinds, a Y title of "Z" or an empty one becomes "Y".
  if (Kind <= 2) {
    if (edY->text() == "Z" || edY->text().isEmpty()) edY->setText("Y");
    // An empty X title becomes "X" (the Y title has its own default just above).
    if (edX->text().isEmpty()) edX->setText("X");
  }
  sbColor->setVisible(Kind == 0 || Kind == 4);
  // The Y group's fields are enabled only for the kinds that take a Y interval.
  for (QWidget* W : gbY->findChildren<QWidget*>()) W->setEnabled(UsesY);
  lbNC->setVisible(Kind == 1);
  edNumCont->setVisible(Kind == 1);
  switch (Kind) {
    case 1:
    case 2:
      edTitle->setText(F);
      break;
    case 3:
      edTitle->setText("Z");
      break;
    default:
      edTitle->clear();
      break;
  }
  const bool Legend = Kind == 0 || Kind == 3 || Kind == 4;
  if (Legend) edLegend->setText(F);
  edLegend->setVisible(Legend);
  lbLegend->setVisible(Legend);
  edExaggerate->setVisible(Kind <= 2);
  // The exaggeration field shows the value the last OK stored, once the contour window exists.
  if (Kind == 1 && fmContourPlot) edExaggerate->setText(FromCp1252(FormatAside(8, Exaggeration)));
  lbExaggerate->setVisible(Kind != 3);
  static const char* const Hints[] = {
      "To plot F(X) type you function in input line and click OK",
      "To plot contours Z:=F(X,Y) type you function in input line and click OK",
      "To plot color shade Z:=F(X,Y) type you function in input line and click OK",
      "To plot Z:=F(X,Y) type you function in input line and click OK",
      "To plot F(X) type you function in input line and click OK"};
  // One hint per kind, indexed like rgPlot.
  FHost.ShowAssistantText(Hints[K]);
}

void TGraphicsPage::bbOKClick() {
  // One engine state: a plot never starts inside another evaluation.
  if (FHost.Busy() || !FitsTheEngine(FHost.InputText())) return;
  // The lock holds until this method returns, including every early return below.
  const TPagesLock Lock(FHost);
  const int Kind = PlotKind();
  const bool UsesY = Kind >= 1 && Kind <= 3;
  // X, step and exaggeration checks apply to every kind; the Y checks and the contour count apply
  // only to kinds 1 to 3.
  if (!vStepsX->IsInRange() || !vFromX->IsInRange() || !vToX->IsInRange() ||
      !vExaggerate->IsInRange())
    return;
  if (UsesY && (!vStepsY->IsInRange() || !vFromY->IsInRange() || !vToY->IsInRange() ||
                !vNumCont->IsInRange()))
    return;
  // The maximum end is the one refused: the user goes on there.
  if (vToX->Value <= vFromX->Value) {
    ShowError("Maximum X-coordinate must be more than minimum one");
    FocusRefused(edToX);
    return;
  }
  // A curve or a polar plot does not use Y: its fields, disabled, cannot refuse the plot.
  if (UsesY && vToY->Value <= vFromY->Value) {
    ShowError("Maximum Y-coordinate must be more than minimum one");
    FocusRefused(edToY);
    return;
  }
  // Kept for rgPlotClick, which shows it again when the contour kind is chosen.
  Exaggeration = NumberOr0(edExaggerate->text());
  FHost.PlotStarts();
  switch (Kind) {
    case 0:
      btGraphFxClick();
      break;
    case 1:
      // The sender tells btGraphFxyClick which picture to make: null for contours, bbOK for a
      // colour shading.
      btGraphFxyClick(nullptr);
      break;
    case 2:
      btGraphFxyClick(bbOK);
      break;
    default:
      PlotSurfaceOrPolar(Kind);
      break;
  }
}

void TGraphicsPage::PlotSurfaceOrPolar(int Kind) {
  const QString Input = FHost.InputText();
  TPlotRequest R = PlotRequest(Input);
  R.Radians = EngineSettings.AngleMode != 1;  // rgAngle "Rad"
  R.Legend = edLegend->text();
  // The outcome stays Refused when the window for the kind does not exist, so nothing enters the
  // history.
  TPlotOutcome Outcome = TPlotOutcome::Refused;
  if (Kind == 3 && fmSurfaceChart) Outcome = PlotSurface(R, *fmSurfaceChart);
  if (Kind == 4 && PolarForm) Outcome = PlotPolar(R, *PolarForm);
  // The gauge is reset whatever the outcome.
  Gauge->setValue(0);
  if (Outcome == TPlotOutcome::Plotted) FHost.PutIntoExpressionHistory(Input);
}

// Carries the validators' values from their last check, not the field texts; the Y values are
// included even for kinds that ignore them.
TPlotRequest TGraphicsPage::PlotRequest(const QString& Input) {
  TPlotRequest R;
  R.Input = ToCp1252(Input);
  R.ComplexMode = FHost.InComplexMode();
  R.XFrom = vFromX->Value;
  R.XTo = vToX->Value;
  R.XSteps = vStepsX->Value;
  R.YFrom = vFromY->Value;
  R.YTo = vToY->Value;
  R.YSteps = vStepsY->Value;
  R.Title = edTitle->text();
  R.XTitle = edX->text();
  R.YTitle = edY->text();
  R.Progress = GaugeSetter();
  R.ShowEvalError = [this](const TSideResult& E) { FHost.ShowEvalError(E); };
  return R;
}

std::function<void(int)> TGraphicsPage::GaugeSetter() {
  // Progress is a percentage, matching the gauge's range of 0 to 100.
  return [this](int Percent) { Gauge->setValue(Percent); };
}

// Done and Refused show nothing. NoMemory names the grid size, with NY 0 for a curve.
void TGraphicsPage::ShowTabulationError(const TTabulation& R, int NX, int NY) {
  switch (R.Outcome) {
    case TTabulationOutcome::Done:
    case TTabulationOutcome::Refused:
      return;
    case TTabulationOutcome::NoMemory:
      ShowError("Not enough memory for a " + QString::fromStdString(GridSizeText(NX, NY)));
      return;
    case TTabulationOutcome::Failed:
      // What the failing point reported, as it reported it: nothing is evaluated again.
      FHost.ShowEvalError(R.Error);
      // The general message is added only when the user did not break off the evaluation.
      if (!R.UserBreak()) ShowError("Cann't calculate this function");
      return;
  }
}

void TGraphicsPage::btGraphFxClick() {
  if (!fmPlot2D) return;
  const QString Input = FHost.InputText();
  // The legend is reset to f(input), overwriting any legend typed in.
  edLegend->setText("f(" + Input + ")");
  TCurvePicture P;
  P.Typed = ToCp1252(Input);
  P.Legend = edLegend->text();
  P.XTitle = edX->text();
  P.YTitle = edY->text();
  P.Title = edTitle->text();
  P.A = vFromX->Value;
  P.B = vToX->Value;
  P.N = vStepsX->Value;
  // The curve is tabulated into the 2D window's graph; on failure the window is not shown and the
  // input does not enter the history.
  const TTabulation R = PutCurve(fmPlot2D->Graph(), P, GaugeSetter());
  Gauge->setValue(0);
  if (!R.Ok()) {
    ShowTabulationError(R, P.N, 0);
    return;
  }
  fmPlot2D->ShowPlot();
  FHost.PutIntoExpressionHistory(Input);
}

void TGraphicsPage::btGraphFxyClick(QObject* Sender) {
  if (!fmContourPlot) return;
  const QString Input = FHost.InputText();
  // The busy cursor stays for the whole tabulation, until this method returns.
  const TBusyCursor Hourglass;
  TPlotRequest P = PlotRequest(Input);
  P.Shade = Sender == bbOK;
  P.Legend = Input;
  bool Ok = false;
  // A text that does not read as an integer gives 10 levels; " 25 " gives 25.
  P.Levels = edNumCont->text().trimmed().toInt(&Ok);
  if (!Ok) P.Levels = 10;
  P.Exaggerate = NumberOr0(edExaggerate->text());

  TContour* Layer = nullptr;
  // The window's graph is updated before PutGrid fills it and sets Layer.
  fmContourPlot->UpdateGraph();
  const TTabulation R = PutGrid(fmContourPlot->Graph(), P, PlotGrid, Layer);
  Gauge->setValue(0);
  if (!R.Ok()) {
    ShowTabulationError(R, P.XSteps, P.YSteps);
    return;
  }
  // The layer is handed to the window only after a successful tabulation.
  fmContourPlot->SetContour(Layer);
  fmContourPlot->SetShadeMode(P.Shade);
  fmContourPlot->setWindowTitle(P.Shade ? "Color Shade f(x,y)" : "Contour Plot f(x,y)");
  fmContourPlot->ShowPlot();
  FHost.PutIntoExpressionHistory(Input);
}

void TGraphicsPage::sbColorClick() {
  TColorDialog Own;
  // The shared dialog is used when DM exists, a local one otherwise.
  TColorDialog& D = DM ? DM->ColorDialog1 : Own;
  // Cancelling keeps the colour chosen before.
  if (!D.Execute()) return;
  PlotColor = D.Color;
  PlotColorSet = true;
}
