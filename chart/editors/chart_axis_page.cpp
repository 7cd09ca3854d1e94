/*
 * Builds the chart editor's page for one axis. A left column chooses which of the chart's five
 * axes is edited, and a tab control holds its scales, title, labels, ticks and position. FAxis is
 * the axis in hand, and every axis handler and binding reads it when it fires, so choosing another
 * axis re-aims them all without reconnecting anything. The Show functions fill only the tab in
 * view, each while Updating is set, so that handlers which test the flag ignore the changes made
 * as a tab is filled. Range ends and the increment go through the modal dialogs, after which the
 * tab is shown again.
 */
#include "chart/editors/chart_axis_page.h"

#include <functional>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "chart/editors/axis_dialogs.h"
#include "chart/editors/axis_texts.h"
#include "chart/editors/pen_dialogs.h"
#include "chart/engine/chart_exceptions.h"
#include "chart/engine/chart_format.h"
#include "chart/engine/chart_utils.h"
#include "platform/controls.h"
#include "platform/edit.h"
#include "platform/flag_guard.h"

namespace {
// What the spins hand the axis is held where drawing stays sensible: a tick, label or title room
// wider than any window would only squeeze the plot away, and every minor tick is drawn between
// every two labels.
constexpr int MaxAxisRoom = 500;
constexpr int MaxMinorTickCount = 100;
constexpr int MaxLabelsSeparation = 500;
// The axis line may be moved across the plot and as far again outside it.
constexpr int MaxPositionPercent = 100;

// Gives the value label a floor on its width, so a short value text does not shrink it inside its
// group row.
QLabel* Label(QWidget* Parent, const char* Name) {
  auto* L = new QLabel(Parent);
  L->setObjectName(QLatin1String(Name));
  L->setMinimumWidth(90);
  return L;
}

// Builds a TEdit but returns it as the QLineEdit that the fields and their textEdited connections
// use.
QLineEdit* LineEdit(QWidget* Parent, const char* Name) {
  auto* E = new TEdit(Parent);
  E->setObjectName(QLatin1String(Name));
  return E;
}

QWidget* Tab(TPageControl* Pages, const QString& Caption) {
  auto* W = new QWidget(Pages);
  Pages->AddPage(W, Caption);
  return W;
}

// An end of the range as the labels show it: date and time on a date-time axis (the time alone
// below one day), else the number in the axis' format.
QString EndText(const TChartAxis& A, bool DateTime, double Value) {
  // Below one day the date part would be the zero date, so only the time shows: 0.5 gives
  // 12:00:00, while 1.5 gives a date followed by 12:00:00.
  if (!DateTime) return FormatFloat(A.AxisValuesFormat(), Value);
  return Value >= 1 ? DateText(Value) + u' ' + TimeText(Value) : TimeText(Value);
}
}  // namespace

TFormChartAxis::TFormChartAxis(QWidget* Owner, TCustomChart* Chart, TChartAxis* Axis)
    : TChartEditorPage(Owner), FChart(Chart), FAxis(Axis) {
  setObjectName(QStringLiteral("FormChartAxis"));
  auto* Main = new QHBoxLayout(this);
  auto* Left = new QVBoxLayout;
  CBShow = CheckBox(this, QStringLiteral("&Show Axis"), "CBShow");
  RGWhichAxis =
      RadioGroup(this, "RGWhichAxis", QStringLiteral("Axis:"),
                 {QStringLiteral("&Left"), QStringLiteral("&Right"), QStringLiteral("&Top"),
                  QStringLiteral("&Bottom"), QStringLiteral("&Depth")});
  CBVisible = CheckBox(this, QStringLiteral("&Visible"), "CBVisible");
  Left->addWidget(CBShow);
  Left->addWidget(RGWhichAxis);
  Left->addWidget(CBVisible);
  Left->addStretch(1);
  Main->addLayout(Left);
  PageControl1 = new TPageControl(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  Main->addWidget(PageControl1, 1);

  // "Scales"
  QWidget* Scales = Tab(PageControl1, QStringLiteral("Scales"));
  auto* SG = new QGridLayout(Scales);
  CBAutomatic = CheckBox(Scales, QStringLiteral("&Automatic"), "CBAutomatic");
  CBLogarithmic = CheckBox(Scales, QStringLiteral("Logarith&mic"), "CBLogarithmic");
  CBInverted = CheckBox(Scales, QStringLiteral("&Inverted"), "CBInverted");
  SG->addWidget(CBAutomatic, 0, 0);
  SG->addWidget(CBLogarithmic, 0, 1);
  SG->addWidget(CBInverted, 0, 2);
  LAxisMax = Label(Scales, "LAxisMax");
  LAxisMin = Label(Scales, "LAxisMin");
  LAxisIncre = Label(Scales, "LAxisIncre");
  CBAutoMax = CheckBox(Scales, QStringLiteral("A&uto"), "CBAutoMax");
  CBAutoMin = CheckBox(Scales, QStringLiteral("Aut&o"), "CBAutoMin");
  BAxisMax = Button(Scales, QStringLiteral("C&hange..."), "BAxisMax");
  BAxisMin = Button(Scales, QStringLiteral("Chan&ge..."), "BAxisMin");
  BAxisIncre = Button(Scales, QStringLiteral("&Change..."), "BAxisIncre");
  // Each row becomes a group box holding the value label (which takes the spare width), the end's
  // Auto box where it has one, and the Change button; the increment has no Auto box.
  const struct {
    const char* Caption;
    QLabel* Value;
    QCheckBox* Auto;
    QPushButton* Change;
  } Rows[] = {{"Maximum:", LAxisMax, CBAutoMax, BAxisMax},
              {"Minimum:", LAxisMin, CBAutoMin, BAxisMin},
              {"Desired Increment:", LAxisIncre, nullptr, BAxisIncre}};
  // Row 0 holds the three mode boxes, so the group rows start at 1, and the stretch goes into the
  // row after the last one.
  int Row = 1;
  for (const auto& R : Rows) {
    auto* Box = new QGroupBox(QLatin1String(R.Caption), Scales);
    auto* BoxRow = new QHBoxLayout(Box);
    BoxRow->addWidget(R.Value, 1);
    if (R.Auto) BoxRow->addWidget(R.Auto);
    BoxRow->addWidget(R.Change);
    SG->addWidget(Box, Row++, 0, 1, 3);
  }
  SG->setRowStretch(Row, 1);

  // "Title"
  QWidget* Title = Tab(PageControl1, QStringLiteral("Title"));
  auto* TG = new QGridLayout(Title);
  ETitle = LineEdit(Title, "ETitle");
  AddLabelled(TG, 0, QStringLiteral("T&itle:"), ETitle);
  SETitleAngle = SpinEdit(Title, "SETitleAngle", 0, 360, 90);
  ChartRule(SETitleAngle).RangeMessage =
      (QString::fromStdString(ChartMessages::Angle("Axis Title")));
  AddLabelled(TG, 1, QStringLiteral("&Angle:"), SETitleAngle);
  SETitleSize = SpinEdit(Title, "SETitleSize", 0, MaxAxisRoom, 1);
  AddLabelled(TG, 2, QStringLiteral("Si&ze:"), SETitleSize);
  BTitleFont = Button(Title, QStringLiteral("F&ont..."), "BTitleFont");
  TG->addWidget(BTitleFont, 3, 1, Qt::AlignLeft);
  TG->setRowStretch(4, 1);
  TG->setColumnStretch(1, 1);

  // "Labels"
  QWidget* Labels = Tab(PageControl1, QStringLiteral("Labels"));
  auto* LG = new QGridLayout(Labels);
  CBLabels = CheckBox(Labels, QStringLiteral("V&isible"), "CBLabels");
  CBOnAxis = CheckBox(Labels, QStringLiteral("Label On A&xis"), "CBOnAxis");
  CBRoundFirst = CheckBox(Labels, QStringLiteral("Ro&und First"), "CBRoundFirst");
  CBMultiline = CheckBox(Labels, QStringLiteral("Multi-lin&e"), "CBMultiline");
  LG->addWidget(CBLabels, 0, 0, 1, 2);
  LG->addWidget(CBOnAxis, 1, 0, 1, 2);
  LG->addWidget(CBRoundFirst, 2, 0, 1, 2);
  LG->addWidget(CBMultiline, 3, 0, 1, 2);
  SESepar = SpinEdit(Labels, "SESepar", 0, MaxLabelsSeparation, 1);
  ChartRule(SESepar).BelowMessage = (QLatin1String(AxisMessages::Separation));
  AddLabelled(LG, 4, QStringLiteral("Min. Se&paration %:"), SESepar);
  SELabelsSize = SpinEdit(Labels, "SELabelsSize", 0, MaxAxisRoom, 1);
  AddLabelled(LG, 5, QStringLiteral("Si&ze:"), SELabelsSize);
  SELabelsAngle = SpinEdit(Labels, "SELabelsAngle", 0, 360, 90);
  ChartRule(SELabelsAngle).RangeMessage =
      (QString::fromStdString(ChartMessages::Angle("Axis Labels")));
  AddLabelled(LG, 6, QStringLiteral("&Angle:"), SELabelsAngle);
  RGLabelStyle =
      RadioGroup(Labels, "RGLabelStyle", QStringLiteral("St&yle:"),
                 {QStringLiteral("Auto"), QStringLiteral("None"), QStringLiteral("Value"),
                  QStringLiteral("Mark"), QStringLiteral("Text")});
  // The style group spans the first five rows, in a column beside the check boxes and the spin
  // edits.
  LG->addWidget(RGLabelStyle, 0, 2, 5, 1);
  auto* FormatRow = new QHBoxLayout;
  LFormat = new QLabel(Labels);
  LFormat->setObjectName(QStringLiteral("LFormat"));
  EFormat = LineEdit(Labels, "EFormat");
  LFormat->setBuddy(EFormat);
  BLabelsFont = Button(Labels, QStringLiteral("F&ont..."), "BLabelsFont");
  FormatRow->addWidget(LFormat);
  FormatRow->addWidget(EFormat, 1);
  FormatRow->addWidget(BLabelsFont);
  LG->addLayout(FormatRow, 7, 0, 1, 3);
  LG->setRowStretch(8, 1);
  LG->setColumnStretch(2, 1);

  // "Ticks"
  QWidget* Ticks = Tab(PageControl1, QStringLiteral("Ticks"));
  auto* KG = new QGridLayout(Ticks);
  BAxisPen = Button(Ticks, QStringLiteral("&Axis Border..."), "BAxisPen");
  BGridPen = Button(Ticks, QStringLiteral("&Grid Border..."), "BGridPen");
  BTickPen = Button(Ticks, QStringLiteral("T&icks..."), "BTickPen");
  BTickInner = Button(Ticks, QStringLiteral("I&nner..."), "BTickInner");
  BMinorTicks = Button(Ticks, QStringLiteral("&Minor..."), "BMinorTicks");
  SETickLength = SpinEdit(Ticks, "SETickLength", 0, MaxAxisRoom, 1);
  SEInnerLength = SpinEdit(Ticks, "SEInnerLength", 0, MaxAxisRoom, 1);
  SEMinorLength = SpinEdit(Ticks, "SEMinorLength", 0, MaxAxisRoom, 1);
  SEMinorCount = SpinEdit(Ticks, "SEMinorCount", 0, MaxMinorTickCount, 1);
  KG->addWidget(BAxisPen, 0, 0);
  KG->addWidget(BGridPen, 1, 0);
  // Each pen button shares a row with its length edit; the minor count then takes the row under
  // the minor length, beside no button.
  const std::pair<QPushButton*, TNumberEdit*> Lengths[] = {
      {BTickPen, SETickLength}, {BTickInner, SEInnerLength}, {BMinorTicks, SEMinorLength}};
  Row = 2;
  for (const auto& [B, E] : Lengths) {
    KG->addWidget(B, Row, 0);
    auto* L = new QLabel(QStringLiteral("Len:"), Ticks);
    L->setBuddy(E);
    KG->addWidget(L, Row, 1);
    KG->addWidget(E, Row++, 2);
  }
  auto* CountLabel = new QLabel(QStringLiteral("&Count:"), Ticks);
  CountLabel->setBuddy(SEMinorCount);
  KG->addWidget(CountLabel, Row, 1);
  KG->addWidget(SEMinorCount, Row++, 2);
  CBTickOnLabels = CheckBox(Ticks, QStringLiteral("At Labels Onl&y"), "CBTickOnLabels");
  CBGridCentered = CheckBox(Ticks, QStringLiteral("C&entered"), "CBGridCentered");
  KG->addWidget(CBTickOnLabels, 0, 3);
  KG->addWidget(CBGridCentered, 1, 3);
  KG->setRowStretch(Row, 1);
  KG->setColumnStretch(4, 1);

  // "Position"
  QWidget* Position = Tab(PageControl1, QStringLiteral("Position"));
  auto* PG = new QGridLayout(Position);
  SEAxisPosition = SpinEdit(Position, "SEAxisPosition", -MaxPositionPercent, MaxPositionPercent, 1);
  SEStartPosition = SpinEdit(Position, "SEStartPosition", 0, 100, 1);
  SEEndPosition = SpinEdit(Position, "SEEndPosition", 0, 100, 1);
  AddLabelled(PG, 0, QStringLiteral("&Position %:"), SEAxisPosition);
  AddLabelled(PG, 1, QStringLiteral("St&art %:"), SEStartPosition);
  AddLabelled(PG, 2, QStringLiteral("&End %:"), SEEndPosition);
  PG->setRowStretch(3, 1);
  PG->setColumnStretch(2, 1);

  // Which axis, and the whole chart's axes.
  On(CBShow, &QCheckBox::clicked, this, [this](bool On) {
    // Showing or hiding applies to all of the chart's axes together, not to FAxis alone.
    if (FChart) FChart->SetAxisVisible(On);
  });
  On(RGWhichAxis, &TRadioGroup::Click, this, [this] {
    // Ignores clicks made while the page is filling itself, and a group with nothing chosen.
    if (Updating || !FChart || RGWhichAxis->ItemIndex() < 0) return;
    FAxis = AxisAt(RGWhichAxis->ItemIndex());
    // The guard keeps the Visible box and the tab refill for the new axis from writing their
    // values back into it.
    TFlagGuard Loading(Updating);
    CBVisible->setChecked(FAxis->Visible());
    ShowTab();
  });
  On(CBVisible, &QCheckBox::clicked, this, [this](bool On) { FAxis->SetVisible(On); });
  // Only the tab in view is kept current, so a newly chosen tab is filled from the axis.
  On(PageControl1, &TPageControl::Change, this, [this] {
    if (!Updating) ShowTab();
  });

  // "Scales"
  // The ends that stop being automatic are fixed where they are in force.
  On(CBAutomatic, &QCheckBox::clicked, this, [this](bool On) { SetRange(On, On); });
  // Changing one end's Auto box keeps the other end's mode as the axis currently has it.
  On(CBAutoMax, &QCheckBox::clicked, this,
     [this](bool On) { SetRange(FAxis->AutomaticMinimum(), On); });
  On(CBAutoMin, &QCheckBox::clicked, this,
     [this](bool On) { SetRange(On, FAxis->AutomaticMaximum()); });
  On(CBLogarithmic, &QCheckBox::clicked, this, [this](bool On) { SetLogarithmic(On); });
  On(BAxisMax, &QPushButton::clicked, this, [this] { ChangeEnd(true); });
  On(BAxisMin, &QPushButton::clicked, this, [this] { ChangeEnd(false); });
  On(BAxisIncre, &QPushButton::clicked, this, [this] { ChangeIncrement(); });

  // "Title"
  On(ETitle, &QLineEdit::textEdited, this,
     [this](const QString& Text) { FAxis->SetTitleCaption(Text); });
  // Bound by hand, because the angle belongs to the axis' title object, and BindNumber's member
  // pointers cannot reach it.
  OnNumber(
      SETitleAngle, [this](int V) { FAxis->Title()->SetAngle(V); },
      [this] { return FAxis->Title()->Angle(); });
  On(BTitleFont, &QPushButton::clicked, this,
     [this] { EditChartFont(this, *FAxis->Title()->Font()); });

  // The title size belongs to the axis itself, so the member-pointer binding serves.
  BindNumber(SETitleSize, &TChartAxis::SetTitleSize, &TChartAxis::TitleSize);

  // "Labels"
  BindFlag(CBLabels, &TChartAxis::SetLabels);
  BindFlag(CBOnAxis, &TChartAxis::SetLabelsOnAxis);
  BindFlag(CBRoundFirst, &TChartAxis::SetRoundFirstLabel);
  BindFlag(CBMultiline, &TChartAxis::SetLabelsMultiLine);
  BindNumber(SESepar, &TChartAxis::SetLabelsSeparation, &TChartAxis::LabelsSeparation);
  BindNumber(SELabelsSize, &TChartAxis::SetLabelsSize, &TChartAxis::LabelsSize);
  BindNumber(SELabelsAngle, &TChartAxis::SetLabelsAngle, &TChartAxis::LabelsAngle);
  // The radio index is taken as the TAxisLabelStyle value, in the order of the captions; with
  // nothing chosen (-1), nothing is written.
  On(RGLabelStyle, &TRadioGroup::Click, this, [this] {
    const int I = RGLabelStyle->ItemIndex();
    if (!Updating && I >= 0) FAxis->SetLabelStyle(TAxisLabelStyle(I));
  });
  // Writes on every keystroke, through FormatEdited.
  On(EFormat, &QLineEdit::textEdited, this, [this] { FormatEdited(); });
  On(BLabelsFont, &QPushButton::clicked, this,
     [this] { EditChartFont(this, *FAxis->LabelsFont()); });

  // "Ticks"
  BindPen(BAxisPen, &TChartAxis::AxisPen);
  BindPen(BGridPen, &TChartAxis::Grid);
  BindPen(BTickPen, &TChartAxis::Ticks);
  BindPen(BTickInner, &TChartAxis::TicksInner);
  BindPen(BMinorTicks, &TChartAxis::MinorTicks);
  BindNumber(SETickLength, &TChartAxis::SetTickLength, &TChartAxis::TickLength);
  BindNumber(SEInnerLength, &TChartAxis::SetTickInnerLength, &TChartAxis::TickInnerLength);
  BindNumber(SEMinorLength, &TChartAxis::SetMinorTickLength, &TChartAxis::MinorTickLength);
  BindNumber(SEMinorCount, &TChartAxis::SetMinorTickCount, &TChartAxis::MinorTickCount);
  BindFlag(CBTickOnLabels, &TChartAxis::SetTickOnLabelsOnly);
  BindFlag(CBGridCentered, &TChartAxis::SetGridCentered);
  BindFlag(CBInverted, &TChartAxis::SetInverted);

  // "Position"
  OnNumber(
      SEAxisPosition, [this](int V) { FAxis->SetPositionPercent(V); },
      [this] { return int(FAxis->PositionPercent()); });
  OnNumber(
      SEStartPosition, [this](int V) { FAxis->SetStartPosition(V); },
      [this] { return int(FAxis->StartPosition()); });
  OnNumber(
      SEEndPosition, [this](int V) { FAxis->SetEndPosition(V); },
      [this] { return int(FAxis->EndPosition()); });
  // The axis must keep some length: a start at or past the end is refused, and the other way.
  SEStartPosition->OnCheck = [this](double V) {
    // For example, with End at 80 a Start of 80 is refused and 79 is taken.
    return V < FAxis->EndPosition() ? QString()
                                    : QStringLiteral("Axis Start must be below its End");
  };
  SEEndPosition->OnCheck = [this](double V) {
    return V > FAxis->StartPosition() ? QString()
                                      : QStringLiteral("Axis End must be above its Start");
  };
}

// The bindings follow the axis in hand, whichever it is by now.
void TFormChartAxis::BindNumber(TNumberEdit* Edit, void (TChartAxis::*Set)(int),
                                int (TChartAxis::*Get)() const) {
  // The lambdas capture this and the member pointer, never the axis, so they call whichever axis
  // FAxis names when they run.
  OnNumber(
      Edit, [this, Set](int V) { std::invoke(Set, FAxis, V); },
      [this, Get] { return std::invoke(Get, FAxis); });
}

// Only clicks write to the axis; setChecked in the Show functions does not emit clicked, so
// filling a tab never reaches the axis through this path.
void TFormChartAxis::BindFlag(QCheckBox* Box, void (TChartAxis::*Set)(bool)) {
  On(Box, &QCheckBox::clicked, this,
     [this, Set](bool Checked) { std::invoke(Set, FAxis, Checked); });
}

template <class TPenGetter>
void TFormChartAxis::BindPen(QPushButton* Button, TPenGetter Get) {
  // The pen dialog gets the pen that the getter returns for the axis in hand at the time of the
  // click.
  On(Button, &QPushButton::clicked, this,
     [this, Get] { EditChartPen(this, *std::invoke(Get, FAxis)); });
}

// The index follows the RGWhichAxis captions: Left, Right, Top, Bottom, Depth. An index outside 0
// to 4 is clamped to the nearest end rather than read past the array.
TChartAxis* TFormChartAxis::AxisAt(int Index) const {
  TChartAxis* Axes[] = {FChart->LeftAxis(), FChart->RightAxis(), FChart->TopAxis(),
                        FChart->BottomAxis(), FChart->DepthAxis()};
  return Axes[std::clamp(Index, 0, 4)];
}

// Called when the page is shown. It selects FAxis in the radio group, shows the chart-wide and the
// per-axis visibility, and opens on the Scales tab.
void TFormChartAxis::PageShow() {
  if (!FChart) return;
  {
    TFlagGuard Loading(Updating);
    // If FAxis is none of the five axes, the radio group keeps its earlier choice.
    for (int i = 0; i < 5; ++i)
      if (AxisAt(i) == FAxis) RGWhichAxis->SetItemIndex(i);
    CBShow->setChecked(FChart->AxisVisible());
    CBVisible->setChecked(FAxis->Visible());
    // Setting the tab while Updating is set keeps the Change handler from filling the tab; ShowTab
    // below fills it once.
    PageControl1->SetActivePageIndex(atScales);
    ShowTab();
  }
  // The flag is cleared outright after the guard, so the page ends up editable whatever the guard
  // restored.
  Updating = false;
}

// Sets the guard itself, so handlers may call it without setting Updating first; a tab index
// outside the five cases shows nothing.
void TFormChartAxis::ShowTab() {
  if (!FChart) return;
  TFlagGuard Loading(Updating);
  switch (PageControl1->ActivePageIndex()) {
    case atScales:
      ShowScales();
      break;
    case atTitle:
      ShowTitle();
      break;
    case atLabels:
      ShowLabels();
      break;
    case atTicks:
      ShowTicks();
      break;
    case atPosition:
      ShowPosition();
      break;
    default:
      break;
  }
}

void TFormChartAxis::ShowScales() {
  const TChartAxis& A = *FAxis;
  const bool DateTime = A.IsDateTime();
  LAxisIncre->setText(
      IncrementText(DateTime, A.ExactDateTime(), A.Increment(), A.AxisValuesFormat()));
  // An automatic end shows the value the chart takes from its series.
  LAxisMax->setText(EndText(A, DateTime, A.AutomaticMaximum() ? A.IMaximum() : A.Maximum()));
  LAxisMin->setText(EndText(A, DateTime, A.AutomaticMinimum() ? A.IMinimum() : A.Minimum()));
  CBAutomatic->setChecked(A.Automatic());
  CBAutoMax->setChecked(A.AutomaticMaximum());
  CBAutoMin->setChecked(A.AutomaticMinimum());
  // While the whole axis is automatic the per-end boxes are locked, and a Change button works only
  // for an end that is fixed.
  CBAutoMax->setEnabled(!A.Automatic());
  CBAutoMin->setEnabled(!A.Automatic());
  BAxisMax->setEnabled(!A.Automatic() && !A.AutomaticMaximum());
  BAxisMin->setEnabled(!A.Automatic() && !A.AutomaticMinimum());
  CBLogarithmic->setChecked(A.Logarithmic());
  // Logarithmic is offered on every axis except the depth axis.
  CBLogarithmic->setEnabled(!A.IsDepthAxis());
  CBInverted->setChecked(A.Inverted());
}

void TFormChartAxis::ShowTitle() {
  ETitle->setText(FAxis->TitleCaption());
  SETitleAngle->ShowValue(FAxis->Title()->Angle());
  SETitleSize->ShowValue(FAxis->TitleSize());
}

void TFormChartAxis::ShowLabels() {
  const TChartAxis& A = *FAxis;
  CBLabels->setChecked(A.Labels());
  CBOnAxis->setChecked(A.LabelsOnAxis());
  CBRoundFirst->setChecked(A.RoundFirstLabel());
  CBMultiline->setChecked(A.LabelsMultiLine());
  SESepar->ShowValue(A.LabelsSeparation());
  SELabelsSize->ShowValue(A.LabelsSize());
  SELabelsAngle->ShowValue(A.LabelsAngle());
  RGLabelStyle->SetItemIndex(int(A.LabelStyle()));
  if (A.IsDateTime()) {
    LFormat->setText(QStringLiteral("DateTime For&mat:"));
    // An empty date-time format shows the one chosen for the current drawn span, IMaximum minus
    // IMinimum.
    EFormat->setText(A.DateTimeFormat().isEmpty()
                         ? DateTimeFormatForStep(A.IMaximum() - A.IMinimum())
                         : A.DateTimeFormat());
  } else {
    LFormat->setText(QStringLiteral("Values For&mat:"));
    const QString F = A.AxisValuesFormat();
    // Number formats are shown in local form, and FormatEdited converts them back with
    // LocalToNumberFormat; an empty format shows the default one.
    EFormat->setText(NumberFormatToLocal(F.isEmpty() ? QLatin1String(DefaultAxisValuesFormat) : F));
  }
}

void TFormChartAxis::ShowTicks() {
  const TChartAxis& A = *FAxis;
  SETickLength->ShowValue(A.TickLength());
  SEInnerLength->ShowValue(A.TickInnerLength());
  SEMinorLength->ShowValue(A.MinorTickLength());
  SEMinorCount->ShowValue(A.MinorTickCount());
  CBTickOnLabels->setChecked(A.TickOnLabelsOnly());
  CBGridCentered->setChecked(A.GridCentered());
}

void TFormChartAxis::ShowPosition() {
  const TChartAxis& A = *FAxis;
  SEAxisPosition->ShowValue(int(A.PositionPercent()));
  SEStartPosition->ShowValue(int(A.StartPosition()));
  SEEndPosition->ShowValue(int(A.EndPosition()));
  // The depth axis runs the depth of the series, wherever the plot lies.
  for (TNumberEdit* E : {SEAxisPosition, SEStartPosition, SEEndPosition})
    E->setEnabled(!A.IsDepthAxis());
}

// If the axis throws on the change, the axis and the box are both set back to linear, and the
// exception still passes on to the caller.
void TFormChartAxis::SetLogarithmic(bool On) {
  try {
    FAxis->SetLogarithmic(On);
  } catch (...) {
    FAxis->SetLogarithmic(false);
    CBLogarithmic->setChecked(false);
    throw;
  }
}

void TFormChartAxis::SetRange(bool AutomaticMinimum, bool AutomaticMaximum) {
  // Recomputes the ends in force first, so that IMinimum and IMaximum are current when they become
  // the fixed ends.
  FAxis->AdjustMaxMin();
  try {
    FAxis->SetRange(AutomaticMinimum, AutomaticMaximum, FAxis->IMinimum(), FAxis->IMaximum());
  } catch (...) {
    // The boxes go back to what the axis keeps.
    TFlagGuard Loading(Updating);
    // After a refusal the tab is shown again from the axis, so a box that was just clicked goes
    // back to the mode the axis kept.
    ShowScales();
    throw;
  }
  // Recomputes again under the new modes, so the labels show the ends now in force.
  FAxis->AdjustMaxMin();
  TFlagGuard Loading(Updating);
  ShowScales();
}

// The dialog starts from the stored end rather than the one in force, and the axis' EndFault
// judges each value typed. On OK the end is set and made manual, then recomputed before the tab
// shows it; Cancel changes nothing.
void TFormChartAxis::ChangeEnd(bool Maximum) {
  TAxisMaxMin D(this);
  D.setWindowTitle((Maximum ? QStringLiteral("Maximum") : QStringLiteral("Minimum")) + u' ' +
                   FChart->GetAxisTitle(FAxis));
  D.IsDateTime = FAxis->IsDateTime();
  D.MaxMin = Maximum ? FAxis->Maximum() : FAxis->Minimum();
  D.Check = [this, Maximum](double V) {
    return QString::fromStdString(FAxis->EndFault(Maximum, V));
  };
  // Returns here on any result other than OK, leaving the axis untouched.
  if (RunChartModal(D) != mrOk) return;
  if (Maximum) {
    FAxis->SetMaximum(D.MaxMin);
    FAxis->SetAutomaticMaximum(false);
  } else {
    FAxis->SetMinimum(D.MaxMin);
    FAxis->SetAutomaticMinimum(false);
  }
  FAxis->AdjustMaxMin();
  TFlagGuard Loading(Updating);
  ShowScales();
}

// Exact and Step are copies that the dialog edits; the axis takes both only when EditAxisIncrement
// reports OK. The check is the static IncrementFault, which does not depend on which axis is
// chosen.
void TFormChartAxis::ChangeIncrement() {
  bool Exact = FAxis->ExactDateTime();
  double Step = FAxis->Increment();
  if (!EditAxisIncrement(
          this, QStringLiteral("Desired %1 Increment").arg(FChart->GetAxisTitle(FAxis)),
          FAxis->IsDateTime(), Exact, Step,
          [](double V) { return QString::fromLatin1(TChartAxis::IncrementFault(V)); }))
    return;
  // The increment is set before the exact flag, and then the tab shows the new pair through
  // IncrementText.
  FAxis->SetIncrement(Step);
  FAxis->SetExactDateTime(Exact);
  TFlagGuard Loading(Updating);
  ShowScales();
}

// Ignored while the Labels tab is being filled. Otherwise a date-time axis keeps the text as
// typed, and a number axis stores it converted from local form.
void TFormChartAxis::FormatEdited() {
  if (Updating) return;
  if (FAxis->IsDateTime())
    FAxis->SetDateTimeFormat(EFormat->text());
  else
    FAxis->SetAxisValuesFormat(LocalToNumberFormat(EFormat->text()));
}
