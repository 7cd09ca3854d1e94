/*
 * Builds the format pages for several chart series kinds: point markers, lines, areas, bars, pies,
 * fast lines, shapes, Gantt bars and arrows. Each constructor lays its controls out in a grid,
 * then binds them through Edit<S>, EditNumber<S> or EditReal<S> to lambdas taken against S&, the
 * series type of that page, so a user action goes straight to a setter on the series. LoadControls
 * copies the series state into the controls. CheckEnabled, RefreshColor and EnableOther run after
 * loading and after edits to keep enabled and visible states in step. Most combo and radio indices
 * map directly to the series' enums.
 */
#include "chart/editors/series_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "chart/editors/pen_dialogs.h"
#include "chart/engine/axis_panel.h"
#include "chart/engine/bar_series.h"
#include "chart/engine/custom_series.h"
#include "chart/engine/pie_series.h"
#include "chart/engine/point_types.h"
#include "chart/engine/shape_series.h"
#include "platform/controls.h"
#include "platform/edit.h"

namespace {
const QStringList BrushStyles = {QStringLiteral("Solid"),      QStringLiteral("Clear"),
                                 QStringLiteral("Horizontal"), QStringLiteral("Vertical"),
                                 QStringLiteral("Diagonal"),   QStringLiteral("B.Diagonal"),
                                 QStringLiteral("Cross"),      QStringLiteral("Diag.Cross")};

// Builds a plain text edit capped at 100 pixels wide; the pie page uses it for the grouped slice's
// label.
QLineEdit* LineEdit(QWidget* Parent, const char* Name) {
  auto* E = new TEdit(Parent);
  E->setObjectName(QLatin1String(Name));
  E->setMaximumWidth(100);
  return E;
}

// A series with no parent chart counts as not 3D.
bool Is3DChart(const TChartSeries& S) {
  const TCustomAxisPanel* C = S.ParentChart();
  return C && C->View3D();
}
}  // namespace

// --- Point marker ------------------------------------------------------------------------------

TSeriesPointerEditor::TSeriesPointerEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("SeriesPointerEditor"));
  auto* Grid = new QGridLayout(this);
  CBPoiVisible = CheckBox(this, QStringLiteral("&Visible"), "CBPoiVisible");
  CB3dPoint = CheckBox(this, QStringLiteral("&3D"), "CB3dPoint");
  CBPoiDark = CheckBox(this, QStringLiteral("Dar&k 3D"), "CBPoiDark");
  CBInflate = CheckBox(this, QStringLiteral("Inflate &Margins"), "CBInflate");
  Grid->addWidget(CBPoiVisible, 0, 0);
  Grid->addWidget(CB3dPoint, 1, 0);
  Grid->addWidget(CBPoiDark, 2, 0);
  Grid->addWidget(CBInflate, 3, 0);
  // Marker width and height each run from 1 to 1000 in steps of 1. LWidth and LHeight are kept so
  // that CheckEnabled can disable the labels along with the spin boxes.
  SEPointHorizSize = SpinEdit(this, "SEPointHorizSize", 1, 1000, 1);
  SEPointVertSize = SpinEdit(this, "SEPointVertSize", 1, 1000, 1);
  LWidth = AddLabelled(Grid, 4, QStringLiteral("&Width:"), SEPointHorizSize);
  LHeight = AddLabelled(Grid, 5, QStringLiteral("&Height:"), SEPointVertSize);
  CBStyle = ComboBox(
      this, "CBStyle",
      {QStringLiteral("Square"), QStringLiteral("Circle"), QStringLiteral("Triangle"),
       QStringLiteral("Down Triangle"), QStringLiteral("Cross"), QStringLiteral("Diagonal Cross"),
       QStringLiteral("Star"), QStringLiteral("Diamond"), QStringLiteral("Small Dot")});
  AddLabelled(Grid, 6, QStringLiteral("St&yle:"), CBStyle);
  BPoiPen = Button(this, QStringLiteral("B&order..."), "BPoiPen");
  BPoiBack = Button(this, QStringLiteral("B&ackground..."), "BPoiBack");
  CBDefBrushColor = CheckBox(this, QStringLiteral("&Default"), "CBDefBrushColor");
  Grid->addWidget(BPoiPen, 0, 2);
  Grid->addWidget(BPoiBack, 1, 2);
  Grid->addWidget(CBDefBrushColor, 2, 2);
  Grid->setRowStretch(7, 1);
  Grid->setColumnStretch(3, 1);

  using S = TChartSeries;
  // P fetches the series' point marker, and every handler below goes through it.
  auto P = [](S& X) { return PointerOf(&X); };
  // Visibility decides which other controls may be used, so CheckEnabled reruns.
  Edit<S>(CBPoiVisible, &QCheckBox::clicked, [this, P](S& X, bool On) {
    P(X)->SetVisible(On);
    CheckEnabled();
  });
  Edit<S>(CB3dPoint, &QCheckBox::clicked, [P](S& X, bool On) { P(X)->SetDraw3D(On); });
  Edit<S>(CBPoiDark, &QCheckBox::clicked, [P](S& X, bool On) { P(X)->SetDark3D(On); });
  Edit<S>(CBInflate, &QCheckBox::clicked, [P](S& X, bool On) { P(X)->SetInflateMargins(On); });
  EditNumber<S>(
      SEPointHorizSize, [P](S& X, int V) { P(X)->SetHorizSize(V); },
      [P](S& X) { return P(X)->HorizSize(); });
  EditNumber<S>(
      SEPointVertSize, [P](S& X, int V) { P(X)->SetVertSize(V); },
      [P](S& X) { return P(X)->VertSize(); });
  // The style decides whether 3D can be offered, hence the CheckEnabled call; index -1 (no
  // selection) is skipped.
  Edit<S>(CBStyle, &QComboBox::activated, [this, P](S& X, int I) {
    if (I < 0) return;
    P(X)->SetStyle(TSeriesPointerStyle(I));
    CheckEnabled();
  });
  Edit<S>(BPoiPen, &QPushButton::clicked, [this, P](S& X) { EditChartPen(this, *P(X)->Pen()); });
  Edit<S>(BPoiBack, &QPushButton::clicked, [this, P](S& X) {
    TChartBrush* B = P(X)->Brush();
    // An automatic brush colour has no colour of its own, so the picker starts from the series
    // colour; for example, an automatic brush on a red series opens at red.
    const TColor Old = B->Color() == clChartAuto ? X.SeriesColor() : B->Color();
    B->SetColor(EditColor(this, Old));
    // The "Default" box follows whether the brush is still clChartAuto after the pick.
    CBDefBrushColor->setChecked(B->Color() == clChartAuto);
    X.Repaint();
  });
  Edit<S>(CBDefBrushColor, &QCheckBox::clicked, [P](S& X, bool On) {
    // Unchecking "Default" does nothing; the brush stays automatic until a colour is picked.
    if (!On) return;
    P(X)->Brush()->SetColor(clChartAuto);
    X.Repaint();
  });
}

// Reads every marker setting into its control, then lets CheckEnabled apply the rules that depend
// on visibility, style and the chart's 3D view.
void TSeriesPointerEditor::LoadControls() {
  TSeriesPointer* P = PointerOf(Series());
  // A series without a point marker gets an empty page and no enable checks.
  if (!P) {
    Empty();
    return;
  }
  CBPoiVisible->setChecked(P->Visible());
  CB3dPoint->setChecked(P->Draw3D());
  CBPoiDark->setChecked(P->Dark3D());
  CBInflate->setChecked(P->InflateMargins());
  SEPointHorizSize->ShowValue(P->HorizSize());
  SEPointVertSize->ShowValue(P->VertSize());
  CBStyle->setCurrentIndex(int(P->Style()));
  CBDefBrushColor->setChecked(P->Brush()->Color() == clChartAuto);
  CheckEnabled();
}

// Works from the marker's Visible and Style and the chart's 3D state; it returns early when the
// series has no marker.
void TSeriesPointerEditor::CheckEnabled() {
  TChartSeries* S = Series();
  TSeriesPointer* P = PointerOf(S);
  if (!P) return;
  const bool Visible = P->Visible();
  const TSeriesPointerStyle St = P->Style();
  // Only these three styles can be drawn 3D; for example, a Circle marker on a 3D chart leaves
  // "3D" and "Dark 3D" disabled.
  const bool Solid = St == psRectangle || St == psTriangle || St == psDownTriangle;
  CB3dPoint->setEnabled(Visible && Is3DChart(*S) && Solid);
  // "Dark 3D" is usable exactly when "3D" is.
  CBPoiDark->setEnabled(CB3dPoint->isEnabled());
  // A hidden marker disables everything on the page except the Visible box itself.
  EnableControls(Visible, {CBInflate, SEPointHorizSize, SEPointVertSize, BPoiBack, CBStyle, BPoiPen,
                           CBDefBrushColor});
  // Bubbles take their size from their radius values.
  if (!P->AllowChangeSize)
    EnableControls(false, {LWidth, LHeight, SEPointHorizSize, SEPointVertSize});
}

// --- Line --------------------------------------------------------------------------------------

TCustomSeriesEditor::TCustomSeriesEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("CustomSeriesEditor"));
  auto* Outer = new QVBoxLayout(this);
  // LoadControls clears this title for series that are not lines.
  GroupBox1 = new QGroupBox(QStringLiteral("Line:"), this);
  Outer->addWidget(GroupBox1);
  Outer->addStretch();
  auto* Grid = new QGridLayout(GroupBox1);
  SHColor = Swatch(GroupBox1, "SHColor");
  BColor = Button(GroupBox1, QStringLiteral("&Color..."), "BColor");
  BLinePen = Button(GroupBox1, QStringLiteral("&Border..."), "BLinePen");
  Grid->addWidget(SHColor, 0, 0);
  Grid->addWidget(BColor, 0, 1);
  Grid->addWidget(BLinePen, 1, 1);
  CBLineBrush = ComboBox(GroupBox1, "CBLineBrush", BrushStyles);
  AddLabelled(Grid, 2, QStringLiteral("&Pattern:"), CBLineBrush);
  CBStairs = CheckBox(GroupBox1, QStringLiteral("&Stairs"), "CBStairs");
  CBInverted = CheckBox(GroupBox1, QStringLiteral("&Inverted"), "CBInverted");
  CBColorEach = CheckBox(GroupBox1, QStringLiteral("Color &Each"), "CBColorEach");
  CBDark3D = CheckBox(GroupBox1, QStringLiteral("&Dark 3D"), "CBDark3D");
  Grid->addWidget(CBStairs, 3, 0);
  Grid->addWidget(CBInverted, 3, 1);
  Grid->addWidget(CBColorEach, 4, 0);
  Grid->addWidget(CBDark3D, 4, 1);

  using S = TCustomSeries;
  // The swatch and the button share this lambda; after the pick the swatch is read back from the
  // series, so it shows the colour the series holds.
  auto PickSeriesColor = [this](S& X) {
    PickColor(this, X.SeriesColor(), [&X](TColor C) { X.SetSeriesColor(C); });
    SHColor->SetColor(X.SeriesColor());
  };
  Edit<S>(SHColor, &TColorSwatch::Clicked, PickSeriesColor);
  Edit<S>(BColor, &QPushButton::clicked, PickSeriesColor);
  Edit<S>(BLinePen, &QPushButton::clicked, [this](S& X) { EditChartPen(this, *X.LinePen()); });
  // -1 (no selection) is ignored, and other indices are cast straight to TBrushStyle.
  Edit<S>(CBLineBrush, &QComboBox::activated, [](S& X, int I) {
    if (I >= 0) X.SetLineBrush(TBrushStyle(I));
  });
  // "Inverted" means something only with stairs, so it is enabled only while stairs are on.
  Edit<S>(CBStairs, &QCheckBox::clicked, [this](S& X, bool On) {
    X.SetStairs(On);
    CBInverted->setEnabled(On);
  });
  Edit<S>(CBInverted, &QCheckBox::clicked, [](S& X, bool On) { X.SetInvertedStairs(On); });
  Edit<S>(CBColorEach, &QCheckBox::clicked, [](S& X, bool On) { X.SetColorEachPoint(On); });
  Edit<S>(CBDark3D, &QCheckBox::clicked, [](S& X, bool On) { X.SetDark3D(On); });
}

// When As yields no TCustomSeries, the page is left as it was.
void TCustomSeriesEditor::LoadControls() {
  auto* S = As<TCustomSeries>();
  if (!S) return;
  SHColor->SetColor(S->SeriesColor());
  CBLineBrush->setCurrentIndex(int(S->LineBrush()));
  CBStairs->setChecked(S->Stairs());
  CBInverted->setChecked(S->InvertedStairs());
  // This is the same rule as in the Stairs handler.
  CBInverted->setEnabled(S->Stairs());
  CBColorEach->setChecked(S->ColorEachPoint());
  CBDark3D->setChecked(S->Dark3D());
  // Only a line has a line to style; the other kinds share the page for colours.
  if (!dynamic_cast<TLineSeries*>(S)) {
    GroupBox1->setTitle(QString());
    // Only the colour swatch, its button and "Color Each" stay usable.
    EnableControls(false, {CBLineBrush, BLinePen, CBStairs, CBInverted, CBDark3D});
  }
}

// --- Area --------------------------------------------------------------------------------------

TAreaSeriesEditor::TAreaSeriesEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("AreaSeriesEditor"));
  auto* Grid = new QGridLayout(this);
  // The item index is cast to TMultiArea, so None, Stacked, Stacked 100% must follow that enum's
  // order.
  RGMultiArea = RadioGroup(
      this, "RGMultiArea", QStringLiteral("&Multiple Areas:"),
      {QStringLiteral("None"), QStringLiteral("Stacked"), QStringLiteral("Stacked 100%")});
  Grid->addWidget(RGMultiArea, 0, 0, 3, 1);
  CBAreaBrush = ComboBox(this, "CBAreaBrush", BrushStyles);
  auto* LPattern = new QLabel(QStringLiteral("&Pattern:"), this);
  LPattern->setBuddy(CBAreaBrush);
  Grid->addWidget(LPattern, 0, 1);
  Grid->addWidget(CBAreaBrush, 0, 2);
  CBStairs = CheckBox(this, QStringLiteral("&Stairs"), "CBStairs");
  CBInvStairs = CheckBox(this, QStringLiteral("Inverted"), "CBInvStairs");
  Grid->addWidget(CBStairs, 1, 1);
  Grid->addWidget(CBInvStairs, 1, 2);
  BAreaLinesPen = Button(this, QStringLiteral("Area &Lines..."), "BAreaLinesPen");
  BAreaLinePen = Button(this, QStringLiteral("&Border..."), "BAreaLinePen");
  Grid->addWidget(BAreaLinesPen, 2, 1);
  Grid->addWidget(BAreaLinePen, 2, 2);
  CBColorEach = CheckBox(this, QStringLiteral("Color &Each Point"), "CBColorEach");
  SHAreaColor = Swatch(this, "SHAreaColor");
  BAreaColor = Button(this, QStringLiteral("&Color..."), "BAreaColor");
  Grid->addWidget(CBColorEach, 3, 0);
  Grid->addWidget(SHAreaColor, 3, 1);
  Grid->addWidget(BAreaColor, 3, 2);
  Grid->setRowStretch(4, 1);
  Grid->setColumnStretch(3, 1);

  using S = TAreaSeries;
  Edit<S>(RGMultiArea, &TRadioGroup::Click, [this](S& X) {
    if (RGMultiArea->ItemIndex() >= 0) X.SetMultiArea(TMultiArea(RGMultiArea->ItemIndex()));
  });
  Edit<S>(CBAreaBrush, &QComboBox::activated, [](S& X, int I) {
    if (I >= 0) X.SetAreaBrush(TBrushStyle(I));
  });
  Edit<S>(CBStairs, &QCheckBox::clicked, [this](S& X, bool On) {
    X.SetStairs(On);
    CBInvStairs->setEnabled(On);
  });
  Edit<S>(CBInvStairs, &QCheckBox::clicked, [](S& X, bool On) { X.SetInvertedStairs(On); });
  Edit<S>(BAreaLinesPen, &QPushButton::clicked,
          [this](S& X) { EditChartPen(this, *X.AreaLinesPen()); });
  Edit<S>(BAreaLinePen, &QPushButton::clicked, [this](S& X) { EditChartPen(this, *X.LinePen()); });
  // Per-point colours hide the single colour swatch, so RefreshColor reruns.
  Edit<S>(CBColorEach, &QCheckBox::clicked, [this](S& X, bool On) {
    X.SetColorEachPoint(On);
    RefreshColor();
  });
  auto PickAreaColor = [this](S& X) {
    // As with the marker background, an automatic area colour makes the picker start from the
    // series colour.
    const TColor Old = X.AreaColor() == clChartAuto ? X.SeriesColor() : X.AreaColor();
    PickColor(this, Old, [&X](TColor C) { X.SetAreaColor(C); });
    RefreshColor();
  };
  Edit<S>(SHAreaColor, &TColorSwatch::Clicked, PickAreaColor);
  Edit<S>(BAreaColor, &QPushButton::clicked, PickAreaColor);
}

void TAreaSeriesEditor::LoadControls() {
  auto* S = As<TAreaSeries>();
  if (!S) return;
  RGMultiArea->SetItemIndex(int(S->MultiArea()));
  CBAreaBrush->setCurrentIndex(int(S->AreaBrush()));
  CBStairs->setChecked(S->Stairs());
  CBInvStairs->setChecked(S->InvertedStairs());
  CBInvStairs->setEnabled(S->Stairs());
  CBColorEach->setChecked(S->ColorEachPoint());
  RefreshColor();
}

// The swatch shows the area colour in use, which is the series colour when AreaColor is
// clChartAuto. With per-point colours the swatch is hidden and its button disabled.
void TAreaSeriesEditor::RefreshColor() {
  auto* S = As<TAreaSeries>();
  if (!S) return;
  SHAreaColor->SetColor(S->AreaColor() == clChartAuto ? S->SeriesColor() : S->AreaColor());
  SHAreaColor->setVisible(!S->ColorEachPoint());
  BAreaColor->setEnabled(!S->ColorEachPoint());
}

// --- Bar ---------------------------------------------------------------------------------------

TBarSeriesEditor::TBarSeriesEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("BarSeriesEditor"));
  auto* Grid = new QGridLayout(this);
  CBBarStyle = ComboBox(
      this, "CBBarStyle",
      {QStringLiteral("Rectangle"), QStringLiteral("Pyramid"), QStringLiteral("Invert. Pyramid"),
       QStringLiteral("Cylinder"), QStringLiteral("Ellipse"), QStringLiteral("Arrow"),
       QStringLiteral("Rect.Gradient")});
  AddLabelled(Grid, 0, QStringLiteral("St&yle:"), CBBarStyle);
  // The width is a percentage from 1 to 100 in steps of 5; RangeMessage is the text shown for
  // values outside it.
  SEBarwidth = SpinEdit(this, "SEBarwidth", 1, 100, 5);
  ChartRule(SEBarwidth).RangeMessage = QLatin1String(BarMessages::WidthPercent);
  AddLabelled(Grid, 1, QStringLiteral("% Bar &Width:"), SEBarwidth);
  // The offset may be negative, from -100 to 100 percent.
  SEBarOffset = SpinEdit(this, "SEBarOffset", -100, 100, 5);
  ChartRule(SEBarOffset).RangeMessage = QLatin1String(BarMessages::OffsetPercent);
  AddLabelled(Grid, 2, QStringLiteral("% Bar O&ffset:"), SEBarOffset);
  CBYOrigin = CheckBox(this, QStringLiteral("Use &Origin:"), "CBYOrigin");
  EYOrigin = RealEdit(this, "EYOrigin");
  Grid->addWidget(CBYOrigin, 3, 0);
  Grid->addWidget(EYOrigin, 3, 1);
  RGMultiBar = RadioGroup(this, "RGMultiBar", QStringLiteral("&Multiple Bar:"),
                          {QStringLiteral("None"), QStringLiteral("Side"),
                           QStringLiteral("Stacked"), QStringLiteral("Stacked 100%")});
  Grid->addWidget(RGMultiBar, 0, 2, 4, 1);
  BBarPen = Button(this, QStringLiteral("&Border..."), "BBarPen");
  BBarBrush = Button(this, QStringLiteral("&Pattern..."), "BBarBrush");
  Grid->addWidget(BBarPen, 4, 0);
  Grid->addWidget(BBarBrush, 4, 1);
  CBDarkBar = CheckBox(this, QStringLiteral("&Dark Bar 3D Sides"), "CBDarkBar");
  CBBarSideMargins = CheckBox(this, QStringLiteral("Bar S&ide Margins"), "CBBarSideMargins");
  CBMarkBarPos = CheckBox(this, QStringLiteral("&Auto Mark Position"), "CBMarkBarPos");
  CBColorEach = CheckBox(this, QStringLiteral("Color &Each"), "CBColorEach");
  Grid->addWidget(CBDarkBar, 5, 0);
  Grid->addWidget(CBBarSideMargins, 5, 1);
  Grid->addWidget(CBMarkBarPos, 6, 0);
  Grid->addWidget(CBColorEach, 6, 1);
  SHBarColor = Swatch(this, "SHBarColor");
  BBarColor = Button(this, QStringLiteral("&Color..."), "BBarColor");
  Grid->addWidget(SHBarColor, 7, 0);
  Grid->addWidget(BBarColor, 7, 1);
  Grid->setRowStretch(8, 1);
  Grid->setColumnStretch(3, 1);

  using S = TCustomBarSeries;
  Edit<S>(CBBarStyle, &QComboBox::activated, [](S& X, int I) {
    if (I >= 0) X.SetBarStyle(ChartBar::TBarStyle(I));
  });
  EditNumber<S>(
      SEBarwidth, [](S& X, int V) { X.SetBarWidthPercent(V); },
      [](S& X) { return X.BarWidthPercent(); });
  EditNumber<S>(
      SEBarOffset, [](S& X, int V) { X.SetOffsetPercent(V); },
      [](S& X) { return X.OffsetPercent(); });
  // The origin edit is usable only while "Use Origin" is on. Focus moves to it only if it is on
  // screen.
  Edit<S>(CBYOrigin, &QCheckBox::clicked, [this](S& X, bool On) {
    X.SetUseYOrigin(On);
    EYOrigin->setEnabled(On);
    if (On && EYOrigin->isVisible()) EYOrigin->setFocus();
  });
  EditReal<S>(
      EYOrigin, [](S& X, double V) { X.SetYOrigin(V); }, [](const S& X) { return X.YOrigin(); });
  Edit<S>(RGMultiBar, &TRadioGroup::Click, [this](S& X) {
    if (RGMultiBar->ItemIndex() >= 0) X.SetMultiBar(TMultiBar(RGMultiBar->ItemIndex()));
  });
  // The border and pattern dialogs edit the bar pen and brush in place.
  Edit<S>(BBarPen, &QPushButton::clicked, [this](S& X) { EditChartPen(this, *X.BarPen()); });
  Edit<S>(BBarBrush, &QPushButton::clicked, [this](S& X) { EditChartBrush(this, *X.BarBrush()); });
  Edit<S>(CBDarkBar, &QCheckBox::clicked, [](S& X, bool On) { X.SetDark3D(On); });
  Edit<S>(CBBarSideMargins, &QCheckBox::clicked, [](S& X, bool On) { X.SetSideMargins(On); });
  Edit<S>(CBMarkBarPos, &QCheckBox::clicked, [](S& X, bool On) { X.SetAutoMarkPosition(On); });
  Edit<S>(CBColorEach, &QCheckBox::clicked, [](S& X, bool On) { X.SetColorEachPoint(On); });
  // Picking one colour for the whole series turns per-point colouring off on both the checkbox and
  // the series.
  auto PickBarColor = [this](S& X) {
    PickColor(this, X.SeriesColor(), [&X](TColor C) { X.SetSeriesColor(C); });
    SHBarColor->SetColor(X.SeriesColor());
    CBColorEach->setChecked(false);
    X.SetColorEachPoint(false);
  };
  Edit<S>(SHBarColor, &TColorSwatch::Clicked, PickBarColor);
  Edit<S>(BBarColor, &QPushButton::clicked, PickBarColor);
}

void TBarSeriesEditor::LoadControls() {
  auto* S = As<TCustomBarSeries>();
  if (!S) return;
  CBBarStyle->setCurrentIndex(int(S->BarStyle()));
  SEBarwidth->ShowValue(S->BarWidthPercent());
  SEBarOffset->ShowValue(S->OffsetPercent());
  CBYOrigin->setChecked(S->UseYOrigin());
  EYOrigin->ShowValue(S->YOrigin());
  // EYOrigin is filled even while disabled, so turning "Use Origin" on shows the stored origin.
  EYOrigin->setEnabled(S->UseYOrigin());
  RGMultiBar->SetItemIndex(int(S->MultiBar()));
  CBDarkBar->setChecked(S->Dark3D());
  CBBarSideMargins->setChecked(S->SideMargins());
  CBMarkBarPos->setChecked(S->AutoMarkPosition());
  CBColorEach->setChecked(S->ColorEachPoint());
  SHBarColor->SetColor(S->SeriesColor());
}

// --- Pie ---------------------------------------------------------------------------------------

TPieSeriesEditor::TPieSeriesEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("PieSeriesEditor"));
  auto* Grid = new QGridLayout(this);
  CBCircled = CheckBox(this, QStringLiteral("&Circled Pie"), "CBCircled");
  CB3D = CheckBox(this, QStringLiteral("&3 Dimensions"), "CB3D");
  CBDark3D = CheckBox(this, QStringLiteral("&Dark 3D"), "CBDark3D");
  CBPatterns = CheckBox(this, QStringLiteral("Pa&tterns"), "CBPatterns");
  Grid->addWidget(CBCircled, 0, 0);
  Grid->addWidget(CB3D, 1, 0);
  Grid->addWidget(CBDark3D, 2, 0);
  Grid->addWidget(CBPatterns, 3, 0);
  // The rotation angle runs from 0 to 360 in steps of 5; RangeMessage covers values outside that
  // range.
  SERotation = SpinEdit(this, "SERotation", 0, 360, 5);
  ChartRule(SERotation).RangeMessage = QLatin1String(PieMessages::RotationAngle);
  AddLabelled(Grid, 4, QStringLiteral("&Rotation:"), SERotation);
  SEExpBig = SpinEdit(this, "SEExpBig", 0, 100, 5);
  AddLabelled(Grid, 5, QStringLiteral("&Explode biggest:"), SEExpBig);
  BPiePen = Button(this, QStringLiteral("&Pie Border..."), "BPiePen");
  BBackPieColor = Button(this, QStringLiteral("&Back Color..."), "BBackPieColor");
  Grid->addWidget(BPiePen, 6, 0);
  Grid->addWidget(BBackPieColor, 6, 1);

  auto* Radius = new QGroupBox(QStringLiteral("Custom Pie Radius:"), this);
  auto* RGrid = new QGridLayout(Radius);
  // A radius of 0 is what the Auto boxes stand for; custom radii go up to 2000.
  SEXRadius = SpinEdit(Radius, "SEXRadius", 0, 2000, 5);
  SEYRadius = SpinEdit(Radius, "SEYRadius", 0, 2000, 5);
  AddLabelled(RGrid, 0, QStringLiteral("&X Radius:"), SEXRadius);
  AddLabelled(RGrid, 1, QStringLiteral("&Y Radius:"), SEYRadius);
  CBAutoX = CheckBox(Radius, QStringLiteral("&Auto"), "CBAutoX");
  CBAutoY = CheckBox(Radius, QStringLiteral("A&uto"), "CBAutoY");
  RGrid->addWidget(CBAutoX, 0, 2);
  RGrid->addWidget(CBAutoY, 1, 2);
  Grid->addWidget(Radius, 0, 2, 3, 1);

  auto* Other = new QGroupBox(QStringLiteral("Group slices:"), this);
  auto* OGrid = new QGridLayout(Other);
  CBOther =
      ComboBox(Other, "CBOther",
               {QStringLiteral("None"), QStringLiteral("Below %"), QStringLiteral("Below Value")});
  EOtherValue = RealEdit(Other, "EOtherValue");
  EOtherLabel = LineEdit(Other, "EOtherLabel");
  // This is only an initial text; LoadControls replaces it with the series' own label.
  EOtherLabel->setText(QStringLiteral("Other"));
  AddLabelled(OGrid, 0, QStringLiteral("&Style:"), CBOther);
  AddLabelled(OGrid, 1, QStringLiteral("&Value:"), EOtherValue);
  AddLabelled(OGrid, 2, QStringLiteral("&Label:"), EOtherLabel);
  Grid->addWidget(Other, 3, 2, 3, 1);
  CBOrder = ComboBox(
      this, "CBOrder",
      {QStringLiteral("Default"), QStringLiteral("Ascending"), QStringLiteral("Descending")});
  auto* LOrder = new QLabel(QStringLiteral("&Order:"), this);
  LOrder->setBuddy(CBOrder);
  Grid->addWidget(LOrder, 7, 0);
  Grid->addWidget(CBOrder, 7, 1);
  Grid->setRowStretch(8, 1);
  Grid->setColumnStretch(3, 1);

  using S = TPieSeries;
  Edit<S>(CBCircled, &QCheckBox::clicked, [](S& X, bool On) { X.SetCircled(On); });
  // The 3D box switches View3D on the whole parent chart, not just this series; with no chart it
  // does nothing.
  Edit<S>(CB3D, &QCheckBox::clicked, [](S& X, bool On) {
    if (TCustomAxisPanel* C = X.ParentChart()) C->SetView3D(On);
  });
  Edit<S>(CBDark3D, &QCheckBox::clicked, [](S& X, bool On) { X.SetDark3D(On); });
  // The back colour button is usable only while patterns are on.
  Edit<S>(CBPatterns, &QCheckBox::clicked, [this](S& X, bool On) {
    X.SetUsePatterns(On);
    BBackPieColor->setEnabled(On);
  });
  EditNumber<S>(
      SERotation, [](S& X, int V) { X.SetRotationAngle(V); },
      [](S& X) { return X.RotationAngle(); });
  EditNumber<S>(
      SEExpBig, [](S& X, int V) { X.SetExplodeBiggest(V); },
      [](S& X) { return X.ExplodeBiggest(); });
  // Typing 0 checks Auto, and any other radius clears it; for example, 150 gives a fixed X radius
  // and an unchecked Auto.
  EditNumber<S>(
      SEXRadius,
      [this](S& X, int V) {
        X.SetCustomXRadius(V);
        CBAutoX->setChecked(V == 0);
      },
      [](S& X) { return X.CustomXRadius(); });
  EditNumber<S>(
      SEYRadius,
      [this](S& X, int V) {
        X.SetCustomYRadius(V);
        CBAutoY->setChecked(V == 0);
      },
      [](S& X) { return X.CustomYRadius(); });
  // Checking Auto resets the radius to 0 in both the spin box and the series. Unchecking leaves
  // the radius at 0 until a value is typed.
  Edit<S>(CBAutoX, &QCheckBox::clicked, [this](S& X, bool On) {
    if (!On) return;
    SEXRadius->ShowValue(0);
    X.SetCustomXRadius(0);
  });
  Edit<S>(CBAutoY, &QCheckBox::clicked, [this](S& X, bool On) {
    if (!On) return;
    SEYRadius->ShowValue(0);
    X.SetCustomYRadius(0);
  });
  Edit<S>(BPiePen, &QPushButton::clicked, [this](S& X) { EditChartPen(this, *X.PiePen()); });
  Edit<S>(BBackPieColor, &QPushButton::clicked, [this](S& X) {
    PickColor(this, X.CircleBackColor(), [&X](TColor C) { X.SetCircleBackColor(C); });
  });
  // The grouping style decides whether the value and label fields can be used, so EnableOther
  // reruns.
  Edit<S>(CBOther, &QComboBox::activated, [this](S& X, int I) {
    if (I < 0) return;
    X.OtherSlice()->SetStyle(TPieOtherStyle(I));
    EnableOther();
  });
  EditReal<S>(
      EOtherValue, [](S& X, double V) { X.OtherSlice()->SetValue(V); },
      [](S& X) { return X.OtherSlice()->Value(); });
  // textEdited fires only when the user types, so the setText calls in the constructor and
  // LoadControls do not write the label back.
  Edit<S>(EOtherLabel, &QLineEdit::textEdited,
          [](S& X, const QString& T) { X.OtherSlice()->SetText(T); });
  Edit<S>(CBOrder, &QComboBox::activated, [](S& X, int I) {
    // "Default" leaves the values in the order they are in now.
    if (I < 1) return;
    // Index 1 sorts ascending and 2 descending; the values are sorted and repainted at once.
    X.PieValues()->SetOrder(I == 1 ? loAscending : loDescending);
    X.PieValues()->Sort();
    X.Repaint();
  });
}

void TPieSeriesEditor::LoadControls() {
  auto* S = As<TPieSeries>();
  if (!S) return;
  CBCircled->setChecked(S->Circled());
  // Without a parent chart there is no View3D to switch, so the box is disabled and shown
  // unchecked.
  CB3D->setEnabled(S->ParentChart() != nullptr);
  CB3D->setChecked(S->ParentChart() && S->ParentChart()->View3D());
  CBDark3D->setChecked(S->Dark3D());
  CBPatterns->setChecked(S->UsePatterns());
  BBackPieColor->setEnabled(S->UsePatterns());
  SERotation->ShowValue(S->RotationAngle());
  SEExpBig->ShowValue(S->ExplodeBiggest());
  SEXRadius->ShowValue(S->CustomXRadius());
  SEYRadius->ShowValue(S->CustomYRadius());
  // The Auto boxes mirror a zero radius, the same rule the radius handlers keep.
  CBAutoX->setChecked(S->CustomXRadius() == 0);
  CBAutoY->setChecked(S->CustomYRadius() == 0);
  CBOther->setCurrentIndex(int(S->OtherSlice()->Style()));
  EOtherValue->ShowValue(S->OtherSlice()->Value());
  EOtherLabel->setText(S->OtherSlice()->Text());
  // The index shown is int(Order()) as it stands, while the handler maps indices to orders itself.
  CBOrder->setCurrentIndex(int(S->PieValues()->Order()));
  EnableOther();
}

// The value and label apply only when slices are grouped, so they are disabled while the style is
// poNone.
void TPieSeriesEditor::EnableOther() {
  if (auto* S = As<TPieSeries>())
    EnableControls(S->OtherSlice()->Style() != poNone, {EOtherValue, EOtherLabel});
}

// --- Fast line ---------------------------------------------------------------------------------

TFastLineSeriesEditor::TFastLineSeriesEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("FastLineSeriesEditor"));
  auto* Grid = new QGridLayout(this);
  SHColor = Swatch(this, "SHColor");
  BLinePen = Button(this, QStringLiteral("&Border..."), "BLinePen");
  Grid->addWidget(SHColor, 0, 0);
  Grid->addWidget(BLinePen, 0, 1);
  Grid->setRowStretch(1, 1);
  Grid->setColumnStretch(2, 1);
  using S = TFastLineSeries;
  Edit<S>(SHColor, &TColorSwatch::Clicked, [this](S& X) {
    PickColor(this, X.SeriesColor(), [&X](TColor C) { X.SetSeriesColor(C); });
    SHColor->SetColor(X.SeriesColor());
  });
  Edit<S>(BLinePen, &QPushButton::clicked, [this](S& X) {
    // The pen dialog starts from the series colour, and its result becomes the series colour, so
    // the line pen and the series keep one colour.
    X.LinePen()->SetColor(X.SeriesColor());
    EditChartPen(this, *X.LinePen());
    X.SetSeriesColor(X.LinePen()->Color());
    SHColor->SetColor(X.SeriesColor());
  });
}

// Only the swatch holds state here; the pen is read when its dialog opens.
void TFastLineSeriesEditor::LoadControls() {
  if (auto* S = As<TFastLineSeries>()) SHColor->SetColor(S->SeriesColor());
}

// --- Shape -------------------------------------------------------------------------------------

TChartShapeEditor::TChartShapeEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("ChartShapeEditor"));
  auto* Grid = new QGridLayout(this);
  CBStyle = ComboBox(
      this, "CBStyle",
      {QStringLiteral("Rectangle"), QStringLiteral("Circle"), QStringLiteral("Vertical Line"),
       QStringLiteral("Horiz. Line"), QStringLiteral("Triangle"),
       QStringLiteral("Invert. Triangle"), QStringLiteral("Line"), QStringLiteral("Diamond"),
       QStringLiteral("Cube"), QStringLiteral("Cross"), QStringLiteral("Diagonal Cross"),
       QStringLiteral("Star"), QStringLiteral("Pyramid"), QStringLiteral("Invert. Pyramid")});
  AddLabelled(Grid, 0, QStringLiteral("&Style:"), CBStyle);
  EX0 = RealEdit(this, "EX0");
  EY0 = RealEdit(this, "EY0");
  EX1 = RealEdit(this, "EX1");
  EY1 = RealEdit(this, "EY1");
  AddLabelled(Grid, 1, QStringLiteral("&Left:"), EX0);
  AddLabelled(Grid, 2, QStringLiteral("&Top:"), EY0);
  AddLabelled(Grid, 3, QStringLiteral("&Right:"), EX1);
  AddLabelled(Grid, 4, QStringLiteral("&Bottom:"), EY1);
  MText = new QPlainTextEdit(this);
  MText->setObjectName(QStringLiteral("MText"));
  auto* LText = new QLabel(QStringLiteral("Te&xt:"), this);
  LText->setBuddy(MText);
  Grid->addWidget(LText, 0, 2);
  Grid->addWidget(MText, 1, 2, 3, 2);
  RGAlign = RadioGroup(this, "RGAlign", QStringLiteral("&Alignment"),
                       {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
  Grid->addWidget(RGAlign, 4, 2, 3, 1);
  BFont = Button(this, QStringLiteral("F&ont..."), "BFont");
  CBTransparent = CheckBox(this, QStringLiteral("Tra&nsparent"), "CBTransparent");
  BBrushColor = Button(this, QStringLiteral("Bac&kground..."), "BBrushColor");
  SHBrushColor = Swatch(this, "SHBrushColor");
  BBrush = Button(this, QStringLiteral("&Pattern..."), "BBrush");
  BPen = Button(this, QStringLiteral("Bor&der..."), "BPen");
  auto* Buttons = new QVBoxLayout;
  for (QWidget* W : std::initializer_list<QWidget*>{BFont, CBTransparent, BBrushColor, SHBrushColor,
                                                    BBrush, BPen})
    Buttons->addWidget(W);
  Grid->addLayout(Buttons, 4, 3, 4, 1);
  Grid->setRowStretch(8, 1);

  using S = TChartShape;
  Edit<S>(CBStyle, &QComboBox::activated, [](S& X, int I) {
    if (I >= 0) X.SetStyle(TChartShapeStyle(I));
  });
  EditReal<S>(
      EX0, [](S& X, double V) { X.SetX0(V); }, [](const S& X) { return X.X0(); });
  EditReal<S>(
      EY0, [](S& X, double V) { X.SetY0(V); }, [](const S& X) { return X.Y0(); });
  EditReal<S>(
      EX1, [](S& X, double V) { X.SetX1(V); }, [](const S& X) { return X.X1(); });
  EditReal<S>(
      EY1, [](S& X, double V) { X.SetY1(V); }, [](const S& X) { return X.Y1(); });
  // Each line of the text box becomes one string; for example, "A\nB" is stored as {"A", "B"}, and
  // LoadControls joins them back with '\n'.
  Edit<S>(MText, &QPlainTextEdit::textChanged,
          [this](S& X) { X.SetText(MText->toPlainText().split(QLatin1Char('\n'))); });
  Edit<S>(RGAlign, &TRadioGroup::Click, [this](S& X) {
    // Indices 0, 1 and 2 map to left, centre and right justify; LoadControls maps them back the
    // same way.
    const TAlignment A[] = {taLeftJustify, taCenter, taRightJustify};
    if (RGAlign->ItemIndex() >= 0) X.SetAlignment(A[RGAlign->ItemIndex()]);
  });
  Edit<S>(BFont, &QPushButton::clicked, [this](S& X) {
    EditChartFont(this, *X.Font());
    // The text box takes the shape's new font, so the text is shown in that font.
    MText->setFont(ToQFont(X.Font()->Data()));
    X.Repaint();
  });
  Edit<S>(CBTransparent, &QCheckBox::clicked, [](S& X, bool On) { X.SetTransparent(On); });
  // Background picks go through SetShapeColor, and the swatch then reads the brush colour back.
  auto PickBack = [this](S& X) {
    PickColor(this, X.Brush()->Color(), [&X](TColor C) { X.SetShapeColor(C); });
    SHBrushColor->SetColor(X.Brush()->Color());
  };
  Edit<S>(BBrushColor, &QPushButton::clicked, PickBack);
  Edit<S>(SHBrushColor, &TColorSwatch::Clicked, PickBack);
  Edit<S>(BBrush, &QPushButton::clicked, [this](S& X) {
    EditChartBrush(this, *X.Brush());
    SHBrushColor->SetColor(X.Brush()->Color());
  });
  Edit<S>(BPen, &QPushButton::clicked, [this](S& X) {
    EditPen(this, *X.Pen());
    X.Repaint();
  });
}

void TChartShapeEditor::LoadControls() {
  auto* S = As<TChartShape>();
  if (!S) return;
  CBStyle->setCurrentIndex(int(S->Style()));
  // The corners are the shape's two points; a shape that has others has no corners to show.
  if (S->Count() == 2) {
    EX0->ShowValue(S->X0());
    EY0->ShowValue(S->Y0());
    EX1->ShowValue(S->X1());
    EY1->ShowValue(S->Y1());
  }
  MText->setFont(ToQFont(S->Font()->Data()));
  MText->setPlainText(S->Text().join(QLatin1Char('\n')));
  // Any alignment other than centre or right justify shows as Left.
  RGAlign->SetItemIndex(S->Alignment() == taCenter ? 1 : S->Alignment() == taRightJustify ? 2 : 0);
  CBTransparent->setChecked(S->Transparent());
  SHBrushColor->SetColor(S->Brush()->Color());
}

// --- Gantt -------------------------------------------------------------------------------------

TGanttSeriesEditor::TGanttSeriesEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("GanttSeriesEditor"));
  auto* Grid = new QGridLayout(this);
  SEPointVertSize = SpinEdit(this, "SEPointVertSize", 1, 1000, 1);
  AddLabelled(Grid, 0, QStringLiteral("&Height:"), SEPointVertSize);
  BConnLines = Button(this, QStringLiteral("Co&nnecting Lines..."), "BConnLines");
  Grid->addWidget(BConnLines, 1, 0, 1, 2);
  CBColorEach = CheckBox(this, QStringLiteral("Color &Each"), "CBColorEach");
  Grid->addWidget(CBColorEach, 2, 0, 1, 2);
  SHColor = Swatch(this, "SHColor");
  BColor = Button(this, QStringLiteral("&Color..."), "BColor");
  Grid->addWidget(SHColor, 3, 0);
  Grid->addWidget(BColor, 3, 1);
  Grid->setRowStretch(4, 1);
  Grid->setColumnStretch(2, 1);
  using S = TGanttSeries;
  // The bar height is the pointer's vertical size, from 1 to 1000.
  EditNumber<S>(
      SEPointVertSize, [](S& X, int V) { X.Pointer()->SetVertSize(V); },
      [](S& X) { return X.Pointer()->VertSize(); });
  Edit<S>(BConnLines, &QPushButton::clicked,
          [this](S& X) { EditChartPen(this, *X.ConnectingPen()); });
  // With per-point colours the single colour swatch is hidden.
  Edit<S>(CBColorEach, &QCheckBox::clicked, [this](S& X, bool On) {
    X.SetColorEachPoint(On);
    SHColor->setVisible(!On);
  });
  // Picking one colour for the series turns per-point colours off in both the series and the
  // checkbox, and shows the swatch again.
  auto PickGanttColor = [this](S& X) {
    PickColor(this, X.SeriesColor(), [&X](TColor C) { X.SetSeriesColor(C); });
    X.SetColorEachPoint(false);
    CBColorEach->setChecked(false);
    SHColor->SetColor(X.SeriesColor());
    SHColor->setVisible(true);
  };
  Edit<S>(SHColor, &TColorSwatch::Clicked, PickGanttColor);
  Edit<S>(BColor, &QPushButton::clicked, PickGanttColor);
}

void TGanttSeriesEditor::LoadControls() {
  auto* S = As<TGanttSeries>();
  if (!S) return;
  SEPointVertSize->ShowValue(S->Pointer()->VertSize());
  CBColorEach->setChecked(S->ColorEachPoint());
  SHColor->SetColor(S->SeriesColor());
  // This is the same visibility rule as in the "Color Each" handler.
  SHColor->setVisible(!S->ColorEachPoint());
}

// --- Arrow -------------------------------------------------------------------------------------

TArrowSeriesEditor::TArrowSeriesEditor(QWidget* Owner) : TSeriesFormatPage(Owner) {
  setObjectName(QStringLiteral("ArrowSeriesEditor"));
  auto* Grid = new QGridLayout(this);
  // Arrow width and height each run from 1 to 1000 in steps of 1.
  SEArrowWidth = SpinEdit(this, "SEArrowWidth", 1, 1000, 1);
  SEArrowHeight = SpinEdit(this, "SEArrowHeight", 1, 1000, 1);
  AddLabelled(Grid, 0, QStringLiteral("&Width:"), SEArrowWidth);
  AddLabelled(Grid, 1, QStringLiteral("&Height:"), SEArrowHeight);
  BArrowPen = Button(this, QStringLiteral("&Border..."), "BArrowPen");
  BArrowBrush = Button(this, QStringLiteral("&Pattern..."), "BArrowBrush");
  Grid->addWidget(BArrowPen, 0, 2);
  Grid->addWidget(BArrowBrush, 1, 2);
  CBColorEach = CheckBox(this, QStringLiteral("Color &Each Arrow"), "CBColorEach");
  Grid->addWidget(CBColorEach, 2, 0, 1, 2);
  SHArrowColor = Swatch(this, "SHArrowColor");
  BArrowColor = Button(this, QStringLiteral("&Color..."), "BArrowColor");
  Grid->addWidget(SHArrowColor, 3, 0);
  Grid->addWidget(BArrowColor, 3, 1);
  Grid->setRowStretch(4, 1);
  Grid->setColumnStretch(3, 1);
  using S = TArrowSeries;
  EditNumber<S>(
      SEArrowWidth, [](S& X, int V) { X.SetArrowWidth(V); }, [](S& X) { return X.ArrowWidth(); });
  EditNumber<S>(
      SEArrowHeight, [](S& X, int V) { X.SetArrowHeight(V); },
      [](S& X) { return X.ArrowHeight(); });
  // The border and pattern are the pen and brush of the series' pointer.
  Edit<S>(BArrowPen, &QPushButton::clicked,
          [this](S& X) { EditChartPen(this, *X.Pointer()->Pen()); });
  Edit<S>(BArrowBrush, &QPushButton::clicked,
          [this](S& X) { EditChartBrush(this, *X.Pointer()->Brush()); });
  Edit<S>(CBColorEach, &QCheckBox::clicked, [this](S& X, bool On) {
    X.SetColorEachPoint(On);
    // Turning per-point colours on also resets the pointer brush to clChartAuto and repaints;
    // turning them off leaves the brush as it is.
    if (On) {
      X.Pointer()->Brush()->SetColor(clChartAuto);
      X.Repaint();
    }
    RefreshColor();
  });
  auto PickArrowColor = [this](S& X) {
    PickColor(this, X.SeriesColor(), [&X](TColor C) { X.SetSeriesColor(C); });
    RefreshColor();
  };
  Edit<S>(SHArrowColor, &TColorSwatch::Clicked, PickArrowColor);
  Edit<S>(BArrowColor, &QPushButton::clicked, PickArrowColor);
}

// RefreshColor then shows or hides the colour controls to match the loaded ColorEachPoint.
void TArrowSeriesEditor::LoadControls() {
  auto* S = As<TArrowSeries>();
  if (!S) return;
  SEArrowWidth->ShowValue(S->ArrowWidth());
  SEArrowHeight->ShowValue(S->ArrowHeight());
  CBColorEach->setChecked(S->ColorEachPoint());
  RefreshColor();
}

// Shows the series colour. While each arrow has its own colour, the swatch is hidden and its
// button disabled.
void TArrowSeriesEditor::RefreshColor() {
  auto* S = As<TArrowSeries>();
  if (!S) return;
  SHArrowColor->SetColor(S->SeriesColor());
  SHArrowColor->setVisible(!S->ColorEachPoint());
  BArrowColor->setEnabled(!S->ColorEachPoint());
}
