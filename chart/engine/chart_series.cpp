/*
 * Implements the base series: points live in X and Y value lists plus any extra lists, with
 * per-point colour and label vectors that may be shorter than the lists. AddXY is the single path
 * for adding a point: it inserts at the X-order position, keeps colours, labels and extra lists
 * aligned, and then tells dependent series. Data-source links are kept in both directions:
 * FDataSources on the dependent and FLinkedSeries on the source. NotifyValue pushes changes
 * downstream, and CheckDatasource/AssignValues refill from the first source. Drawing first narrows
 * the range with CalcFirstLastVisibleIndex, then runs DrawAllValues and DrawMarks over that range.
 */
#include "chart/engine/chart_series.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QRandomGenerator>

#include "chart/engine/axis_panel.h"
#include "chart/engine/canvas3d.h"
#include "chart/engine/chart_exceptions.h"
#include "chart/engine/chart_format.h"
#include "chart/engine/chart_utils.h"
#include "platform/dialogs.h"

std::string SeriesMessages::NoValidDataSource(const QString& Name) {
  return "No valid DataSource: " + Quoted(Name).toStdString();
}

// Every handle shares FSelf, and the destructor writes null through it, so all handles ever given
// out turn null at once; the const in the pointee type keeps holders from retargeting it.
TSeriesHandle TChartSeries::Handle() const {
  return TSeriesHandle(std::shared_ptr<TChartSeries* const>(FSelf));
}

// The X list is ordered ascending, so AddXY inserts by X and the Y list takes the same index.
TChartSeries::TChartSeries()
    : FXValues(std::make_unique<TChartValueList>(this, QStringLiteral("X"))),
      FYValues(std::make_unique<TChartValueList>(this, QStringLiteral("Y"))),
      FMarks(std::make_unique<TSeriesMarks>([this] { Repaint(); })) {
  FXValues->SetOrder(loAscending);
}

// The self pointer is nulled first, so handles stop reaching the series while it is torn down;
// dropping sources removes this series from each source's linked list, so no source notifies it
// afterwards.
TChartSeries::~TChartSeries() {
  *FSelf = nullptr;
  FFunction.reset();
  DropDataSources();
  // Dependent series forget this one and refill from what they have left.
  const std::vector<TChartSeries*> Linked = FLinkedSeries;
  FLinkedSeries.clear();
  for (TChartSeries* L : Linked) {
    auto& D = L->FDataSources;
    D.erase(std::remove(D.begin(), D.end(), this), D.end());
    // With this source erased, the dependent refills from its next source; with none left,
    // CheckDatasource does nothing and it keeps its points.
    L->CheckDatasource();
  }
  if (FParentChart) FParentChart->InternalRemoveSeries(this);
}

// Only the lists from the third on are searched, ignoring case; an unknown name yields the Y list.
TChartValueList* TChartSeries::ValueListByName(const QString& Name) {
  const auto& L = ValueLists();
  for (size_t i = 2; i < L.size(); ++i)
    if (L[i]->Name().compare(Name, Qt::CaseInsensitive) == 0) return L[i];
  return FYValues.get();
}

// Labels may be shorter than the value lists; a missing one reads as empty.
QString TChartSeries::GetXLabel(int Index) const {
  return Index >= 0 && Index < int(FLabels.size()) ? FLabels[size_t(Index)] : QString();
}

TColor TChartSeries::PointColor(int Index) const {
  return Index >= 0 && Index < int(FColors.size()) ? FColors[size_t(Index)] : clChartAuto;
}

// The pending values are set before OnBeforeAdd runs; a veto returns -1 with nothing inserted.
int TChartSeries::AddXY(double X, double Y, const QString& Label, TColor Color) {
  FXValues->SetPendingValue(X);
  FYValues->SetPendingValue(Y);
  if (OnBeforeAdd && !OnBeforeAdd(this)) return -1;
  // AddValue returns the position the X order gives: with X values 1 and 3, adding X=2 returns 1,
  // and Y is inserted at 1 so the pair stays aligned.
  const int Index = FXValues->AddValue(X);
  FYValues->InsertValue(Index, Y);
  // The shorter colour and label lists are filled up to the new point first.
  if (int(FColors.size()) < Index) FColors.resize(size_t(Index), clChartAuto);
  FColors.insert(FColors.begin() + Index, Color);
  if (int(FLabels.size()) < Index) FLabels.resize(size_t(Index));
  FLabels.insert(FLabels.begin() + Index, Label);
  // Before anyone hears of the point: a dependent series copies the extra values too.
  AddExtraValues(Index);
  if (OnAfterAdd) OnAfterAdd(this, Index);
  NotifyValue(sdeAdd, Index);
  // An inactive series takes points without a repaint.
  if (Active()) Repaint();
  return Index;
}

// Each index is clamped to that list's count, because an extra list may be shorter than the X
// list.
void TChartSeries::AddExtraValues(int ValueIndex) {
  const auto& L = ValueLists();
  for (size_t i = 2; i < L.size(); ++i) {
    L[i]->InsertValue(std::clamp(ValueIndex, 0, L[i]->Count()), L[i]->PendingValue());
    ResetPendingValue(L[i]);
  }
}

int TChartSeries::AddValueFromSeries(TChartSeries* Source, int ValueIndex, const QString& Label,
                                     TColor Color) {
  double X = Source->XValue(ValueIndex), Y = Source->YValue(ValueIndex);
  if (Source->YMandatory() != YMandatory()) std::swap(X, Y);
  const auto& Mine = ValueLists();
  const auto& Theirs = Source->ValueLists();
  // An extra list the source lacks, or one too short for ValueIndex, gets this series' default
  // pending value.
  for (size_t i = 2; i < Mine.size(); ++i) {
    if (i < Theirs.size() && ValueIndex < Theirs[i]->Count())
      Mine[i]->SetPendingValue(Theirs[i]->GetValue(ValueIndex));
    else
      ResetPendingValue(Mine[i]);
  }
  return AddXY(X, Y, Label, Color);
}

// The point count serves as the order coordinate: with 3 points, AddY(10) adds X=3, Y=10 on a
// Y-mandatory series, else X=10, Y=3.
int TChartSeries::AddY(double Y, const QString& Label, TColor Color) {
  const int N = Count();
  return YMandatory() ? AddXY(N, Y, Label, Color) : AddXY(Y, N, Label, Color);
}

// Out-of-range indices are ignored; colour and label are erased only where present, since those
// lists may be shorter.
void TChartSeries::Delete(int ValueIndex) {
  if (ValueIndex < 0 || ValueIndex >= Count()) return;
  for (TChartValueList* L : ValueLists()) L->Delete(ValueIndex);
  if (ValueIndex < int(FColors.size())) FColors.erase(FColors.begin() + ValueIndex);
  if (ValueIndex < int(FLabels.size())) FLabels.erase(FLabels.begin() + ValueIndex);
  FMarks->DeletePosition(ValueIndex);
  // Dependents delete the same index before the repaint.
  NotifyValue(sdeDelete, ValueIndex);
  Repaint();
}

void TChartSeries::Clear() {
  for (TChartValueList* L : ValueLists()) L->ClearValues();
  // Swapping with an empty vector also releases the capacity.
  std::vector<TColor>().swap(FColors);
  std::vector<QString>().swap(FLabels);
  FMarks->ClearPositions();
  if (OnClearValues) OnClearValues(this);
  NotifyValue(sdeClear, 0);
  Repaint();
}

void TChartSeries::FillSampleValues(int NumValues) {
  if (NumValues < 1) throw ChartException(SeriesMessages::FillSampleValues);
  Clear();
  double MinX = 0, MaxX = NumValues - 1, MinY = 0, MaxY = 1000;
  // Date-time X values start at today's day number, counted from the fixed reference day, one day
  // per point.
  if (FXValues->DateTime()) {
    MinX = double(QDate::currentDate().toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    MaxX = MinX + NumValues - 1;
  }
  TCustomAxisPanel* C = FParentChart;
  // When the chart already holds values, samples follow the axes' current ranges, with H the axis
  // along the ordering dimension.
  if (C && C->GetMaxValuesCount() > 0) {
    TChartAxis* H = YMandatory() ? C->BottomAxis() : C->LeftAxis();
    TChartAxis* V = YMandatory() ? C->LeftAxis() : C->BottomAxis();
    MinX = C->MinXValue(H);
    MaxX = C->MaxXValue(H);
    MinY = C->MinYValue(V);
    MaxY = C->MaxYValue(V);
    // Equal ends are widened; so is a span that runs backwards (a negative minimum doubled is
    // no maximum), always upwards.
    auto Widen = [](double& Min, double& Max, double Fallback) {
      if (Max > Min) return;
      // Examples: Min=Max=5 gives Max=10; Min=Max=0 gives Max=Fallback; Min=Max=-4 gives Max=0.
      Max = Min > 0 ? 2 * Min : Min + (Min == 0 ? Fallback : std::fabs(Min));
    };
    Widen(MinY, MaxY, 1000);
    Widen(MinX, MaxX, NumValues);
  }
  // Ranges too wide for a double give a flat run of samples rather than infinities.
  double Step = NumValues > 1 ? (MaxX - MinX) / (NumValues - 1) : 0;
  if (!std::isfinite(Step)) Step = 0;
  const double RawSpan = MaxY - MinY;
  // Span is clamped between 1 and 2147483647 so it fits the generator's range; a non-finite span
  // falls back to 1000.
  const double Span = std::isfinite(RawSpan) ? std::clamp(RawSpan, 1.0, 2147483647.0) : 1000.0;
  const long long RSpan = std::llround(Span);
  // bounded(n) yields 0..n-1; a range of 0 yields 0.
  auto Random = [](long long Range) {
    return Range > 0 ? double(QRandomGenerator::global()->bounded(qint64(Range))) : 0.0;
  };
  double Y = MinY + Random(RSpan);
  double X = MinX;
  for (int i = 0; i < NumValues; ++i) {
    const double R = Random(RSpan / 4);
    // A random walk: with RSpan 1000, R runs 0..249 and 125 is subtracted, so each step is
    // -125..124; fabs reflects a walk that crosses zero back above it.
    Y = std::fabs(Y + R - double((RSpan / 4) / 2));
    FXValues->SetPendingValue(X);
    AddXY(X, Y, {}, clChartAuto);
    X += Step;
  }
  // One refresh makes each dependent reassign all its values; sdeRefresh ignores the update
  // options.
  RefreshSeries();
}

// Example: a stored red gives red; a stored automatic colour with ColorEachPoint gives the palette
// colour; an index past the colour list gives the series colour even with ColorEachPoint.
TColor TChartSeries::GetValueColor(int ValueIndex) const {
  const bool Has = ValueIndex >= 0 && ValueIndex < int(FColors.size());
  if (Has && !IsChartAuto(FColors[size_t(ValueIndex)])) return FColors[size_t(ValueIndex)];
  if (Has && FColorEachPoint) return GetDefaultColor(ValueIndex);
  return FSeriesColor;
}

void TChartSeries::SetColorEachPoint(bool Value) {
  if (!Value) std::fill(FColors.begin(), FColors.end(), clChartAuto);
  if (FColorEachPoint == Value) return;
  FColorEachPoint = Value;
  Repaint();
}

void TChartSeries::SetValueFormat(const QString& Value) {
  if (Value == FValueFormat) return;
  FValueFormat = Value;
  Repaint();
}

void TChartSeries::SetPercentFormat(const QString& Value) {
  if (Value == FPercentFormat) return;
  FPercentFormat = Value;
  Repaint();
}

QString TChartSeries::PercentText(int ValueIndex, bool WithTotal) {
  // The total is taken over absolute values: with values 10 and -30 the total is 40, and point -30
  // gives 75. A zero total gives 100.
  const double Total = MandatoryValueList()->TotalAbs();
  const double P = Total == 0 ? 100 : std::fabs(GetMarkValue(ValueIndex)) * 100 / Total;
  const QString Text = FormatFloat(FPercentFormat, P);
  if (!WithTotal) return Text;
  return QStringLiteral("%1 of %2").arg(Text, FormatFloat(FValueFormat, Total));
}

QString TChartSeries::XValueText(int ValueIndex) const {
  const double X = XValue(ValueIndex);
  const TChartAxis* A = GetHorizAxis();
  // Without a horizontal axis the value format is used.
  return A ? A->LabelValue(X) : FormatFloat(FValueFormat, X);
}

// Every text is built on each call, whichever style is chosen; OnGetMarkText may rewrite it, and
// an empty result makes DrawMarks skip the point.
QString TChartSeries::GetMarkText(int ValueIndex) {
  TMarkTexts T;
  T.Label = GetXLabel(ValueIndex);
  T.Value = FormatFloat(FValueFormat, GetMarkValue(ValueIndex));
  T.Percent = PercentText(ValueIndex, false);
  T.PercentTotal = PercentText(ValueIndex, true);
  T.Legend =
      PointLegendString(ValueIndex, FParentChart ? FParentChart->LegendTextStyle() : ltsLeftValue);
  T.XValue = XValueText(ValueIndex);
  QString Text = MarkTextOfStyle(FMarks->Style(), T);
  if (OnGetMarkText) OnGetMarkText(this, ValueIndex, Text);
  return Text;
}

void TChartSeries::SwapValueIndex(int A, int B) {
  for (TChartValueList* L : ValueLists()) L->Exchange(A, B);
  // Lists that stop short reach both points first: missing entries are automatic and empty.
  const size_t Far = size_t(std::max(A, B)) + 1;
  if (FColors.size() < Far) FColors.resize(Far, clChartAuto);
  if (FLabels.size() < Far) FLabels.resize(Far);
  std::swap(FColors[size_t(A)], FColors[size_t(B)]);
  std::swap(FLabels[size_t(A)], FLabels[size_t(B)]);
}

void TChartSeries::NotifyValue(TSeriesDataEvent Event, int ValueIndex) {
  // The loop runs over a copy so that changes to the link list during a dependent's reaction
  // cannot invalidate it; stale links where this series is no longer a source are skipped.
  const std::vector<TChartSeries*> Linked = FLinkedSeries;
  for (TChartSeries* L : Linked) {
    if (std::find(L->FDataSources.begin(), L->FDataSources.end(), this) == L->FDataSources.end())
      continue;
    switch (Event) {
      case sdeClear:
        if (L->FUpdateOptions & suoClear) L->Clear();
        break;
      case sdeAdd:
        // A dependent with a function skips point-wise adds and deletes; it is rebuilt through
        // AssignValues on refresh or modify.
        if ((L->FUpdateOptions & suoAdd) && !L->FFunction)
          L->AddValueAndAttributes(this, ValueIndex);
        break;
      case sdeDelete:
        if ((L->FUpdateOptions & suoDelete) && !L->FFunction) L->Delete(ValueIndex);
        break;
      case sdeRefresh:
        L->AssignValues(this);
        break;
      case sdeModify:
        if (L->FUpdateOptions & suoModify) L->AssignValues(this);
        break;
    }
  }
}

// Only invalidates; the drawing happens later.
void TChartSeries::Repaint() {
  if (FParentChart) FParentChart->Invalidate();
}

void TChartSeries::AddValueAndAttributes(TChartSeries* Source, int ValueIndex) {
  AddValueFromSeries(Source, ValueIndex, Source->GetXLabel(ValueIndex),
                     Source->PointColor(ValueIndex));
}

void TChartSeries::AssignValues(TChartSeries* Source) {
  // An invalid source is ignored and the points stay; the function path copies the date-time flags
  // so its output reads as dates like the source's.
  if (!Source || !IsValidSourceOf(Source)) return;
  Clear();
  if (FFunction) {
    FXValues->SetDateTime(Source->XValues()->DateTime());
    FYValues->SetDateTime(Source->YValues()->DateTime());
    FFunction->AddPoints(Source);
  } else {
    // Each point goes through AddXY, so the X order is applied again and this series' own
    // dependents hear every add.
    for (int i = 0; i < Source->Count(); ++i) AddValueAndAttributes(Source, i);
  }
}

void TChartSeries::CheckDatasource() {
  if (TChartSeries* S = DataSource()) AssignValues(S);
}

std::vector<TChartFunctionSource*> TChartSeries::FunctionSources() {
  // Each source is converted to the function-source base pointer.
  return {FDataSources.begin(), FDataSources.end()};
}

void TChartSeries::SetFunction(std::unique_ptr<TChartFunction> Function) {
  FFunction = std::move(Function);
  if (FFunction) FFunction->SetParentSeries(this);
  // Setting or clearing the function refills at once; without one, the source's points are copied
  // as they are.
  CheckDatasource();
}

bool TChartSeries::DependsOn(const TChartSeries* S) const {
  // Iterative over the chain of sources; each series is visited once.
  std::vector<const TChartSeries*> Todo{this}, Seen;
  while (!Todo.empty()) {
    const TChartSeries* C = Todo.back();
    Todo.pop_back();
    if (std::find(Seen.begin(), Seen.end(), C) != Seen.end()) continue;
    Seen.push_back(C);
    for (const TChartSeries* D : C->FDataSources) {
      if (D == S) return true;
      Todo.push_back(D);
    }
  }
  return false;
}

void TChartSeries::DropDataSources() {
  // Only the links are removed; the points stay.
  for (TChartSeries* D : FDataSources) {
    auto& L = D->FLinkedSeries;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
  }
  FDataSources.clear();
}

void TChartSeries::SetDataSource(TChartSeries* Source) {
  // Null unlinks and clears the points.
  if (!Source) {
    DropDataSources();
    Clear();
    return;
  }
  // Checks run before DropDataSources, so a refused or circular source throws with the old links
  // intact; a new source replaces all previous ones.
  CheckSource(Source);
  if (std::find(FDataSources.begin(), FDataSources.end(), Source) != FDataSources.end()) return;
  if (Source->DependsOn(this)) throw ChartException(ChartMessages::Circular);
  DropDataSources();
  FDataSources.push_back(Source);
  Source->FLinkedSeries.push_back(this);
  CheckDatasource();
}

void TChartSeries::CheckSource(const TChartSeries* Source) const {
  if (!FParentChart) throw ChartException(SeriesMessages::NoParentChart);
  if (!IsValidSourceOf(Source))
    throw ChartException(SeriesMessages::NoValidDataSource(Source->Name()));
}

void TChartSeries::ReplaceDataSource(TChartSeries* Old, TChartSeries* New) {
  const auto It = std::find(FDataSources.begin(), FDataSources.end(), Old);
  // When Old is a source, its back-link is always removed; a null, duplicate, invalid or circular
  // New is refused without an exception, leaving Old simply removed, while an accepted New keeps
  // Old's position.
  if (It == FDataSources.end() || Old == New) return;
  auto& OldLinked = Old->FLinkedSeries;
  OldLinked.erase(std::remove(OldLinked.begin(), OldLinked.end(), this), OldLinked.end());
  if (!New || std::find(FDataSources.begin(), FDataSources.end(), New) != FDataSources.end() ||
      !IsValidSourceOf(New) || New->DependsOn(this)) {
    FDataSources.erase(It);
  } else {
    *It = New;
    New->FLinkedSeries.push_back(this);
  }
  CheckDatasource();
}

void TChartSeries::Loaded(const std::vector<TChartSeries*>& Sources) {
  // Unlike SetDataSource, sources are appended, so several can be kept; nulls are skipped, and an
  // exception leaves earlier links in place.
  for (TChartSeries* Source : Sources) {
    if (!Source) continue;
    CheckSource(Source);
    if (std::find(FDataSources.begin(), FDataSources.end(), Source) != FDataSources.end()) continue;
    if (Source->DependsOn(this)) throw ChartException(ChartMessages::Circular);
    FDataSources.push_back(Source);
    Source->FLinkedSeries.push_back(this);
  }
  CheckDatasource();
}

bool TChartSeries::IsDrawable(int ValueIndex) const {
  if (ValueIndex < 0 || ValueIndex >= Count()) return false;
  // Null points, with colour clNone, and NaN or infinite values are left out.
  return GetValueColor(ValueIndex) != clNone && std::isfinite(XValue(ValueIndex)) &&
         std::isfinite(YValue(ValueIndex));
}

void TChartSeries::DrawAllValues() {
  // -1 means no point is visible.
  if (FFirstValueIndex < 0) return;
  // The clamp guards against a last index computed before points were deleted.
  const int Last = std::min(FLastValueIndex, Count() - 1);
  if (DrawValuesForward()) {
    for (int i = FFirstValueIndex; i <= Last; ++i)
      if (IsDrawable(i)) DrawValue(i);
  } else {
    for (int i = Last; i >= FFirstValueIndex; --i)
      if (IsDrawable(i)) DrawValue(i);
  }
}

void TChartSeries::CalcFirstLastVisibleIndex() {
  FFirstValueIndex = FLastValueIndex = -1;
  const int N = Count();
  if (N == 0) return;
  const bool ByX = YMandatory();
  const TChartValueList* Order = ByX ? FXValues.get() : FYValues.get();
  const TChartAxis* A = ByX ? GetHorizAxis() : GetVertAxis();
  // An unordered list, a missing axis or chart, or the calculation turned off all give every
  // point.
  if (Order->Order() == loNone || !A || !FParentChart || !FCalcVisiblePoints) {
    FFirstValueIndex = 0;
    FLastValueIndex = N - 1;
    return;
  }
  auto Value = [this, ByX](int i) { return ByX ? XValue(i) : YValue(i); };
  const TRect R = FParentChart->ChartRect();
  int StartPx, EndPx;
  // StartPx is the pixel of the axis' low end: the left or bottom edge, swapped for an inverted
  // axis.
  if (A->Horizontal()) {
    StartPx = A->Inverted() ? R.Right : R.Left;
    EndPx = A->Inverted() ? R.Left : R.Right;
  } else {
    StartPx = A->Inverted() ? R.Top : R.Bottom;
    EndPx = A->Inverted() ? R.Bottom : R.Top;
  }
  const double StartV = A->CalcPosPoint(StartPx), EndV = A->CalcPosPoint(EndPx);
  int F = 0;
  while (F < N && Value(F) < StartV) ++F;
  // Every point lies before the visible start, so both indices stay -1.
  if (F == N) return;
  FFirstValueIndex = F;
  if (Value(N - 1) <= EndV) {
    FLastValueIndex = N - 1;
    return;
  }
  // Example: X 0..10 in steps of 1 with 2.5..6.5 visible gives F=3; the loop stops at L=7, which
  // lies past the end and becomes 6, unless DrawBetweenPoints keeps 7 so a line reaches the edge.
  int L = F;
  while (L < N - 1 && Value(L) < EndV) ++L;
  if (!FDrawBetweenPoints && Value(L) > EndV && L > F) --L;
  FLastValueIndex = L;
}

void TChartSeries::SetParentChart(TCustomAxisPanel* Chart) {
  // The series hears ParentChartChanging before leaving its old chart and ParentChartChanged after
  // joining the new one; FParentChart is not written here.
  if (FParentChart == Chart) return;
  if (FParentChart) ParentChartChanging(Chart);
  if (FParentChart) FParentChart->InternalRemoveSeries(this);
  if (Chart) Chart->InternalAddSeries(this);
  if (Chart) ParentChartChanged();
}

void TChartSeries::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  // Subclasses react before the chart is invalidated.
  ActiveChanged();
  if (FParentChart) FParentChart->Invalidate();
}

namespace {
// Extremes over the finite values; 0 for a series without any.
template <class F>
double Extreme(const TChartSeries& S, F Value, bool Max) {
  // Example: NaN, 3, -2 give min -2 and max 3; all NaN gives 0.
  bool Any = false;
  double R = 0;
  for (int i = 0; i < S.Count(); ++i) {
    const double V = Value(i);
    if (!std::isfinite(V)) continue;
    if (!Any || (Max ? V > R : V < R)) R = V;
    Any = true;
  }
  return R;
}
}  // namespace

double TChartSeries::MinXValue() const {
  return Extreme(
      *this, [this](int i) { return XValue(i); }, false);
}
double TChartSeries::MaxXValue() const {
  return Extreme(
      *this, [this](int i) { return XValue(i); }, true);
}
double TChartSeries::MinYValue() const {
  return Extreme(
      *this, [this](int i) { return YValue(i); }, false);
}
double TChartSeries::MaxYValue() const {
  return Extreme(
      *this, [this](int i) { return YValue(i); }, true);
}

bool TChartSeries::AssociatedToAxis(const TChartAxis* Axis) const {
  // A "both" setting matches either axis of that direction; the depth axis is never associated,
  // and any axis that is neither horizontal nor depth is treated as vertical.
  if (!FParentChart || !Axis || !UseAxis()) return false;
  if (Axis->Horizontal()) {
    if (FHorizAxis == aBothHorizAxis) return true;
    return Axis == (FHorizAxis == aTopAxis ? FParentChart->TopAxis() : FParentChart->BottomAxis());
  }
  if (Axis->IsDepthAxis()) return false;
  if (FVertAxis == aBothVertAxis) return true;
  return Axis == (FVertAxis == aRightAxis ? FParentChart->RightAxis() : FParentChart->LeftAxis());
}

void TChartSeries::Assign(const TChartSeries& Source) {
  if (&Source == this) return;
  // Own links go first, then the X and Y values (exchanged when the mandatory dimensions differ)
  // and the extra lists the two share; the function is copied only when this series has none.
  DropDataSources();
  const bool SameMandatory = YMandatory() == Source.YMandatory();
  FXValues->Assign(SameMandatory ? *Source.FXValues : *Source.FYValues);
  FYValues->Assign(SameMandatory ? *Source.FYValues : *Source.FXValues);
  const auto& Mine = ValueLists();
  const auto& Theirs = Source.ValueLists();
  for (size_t i = 2; i < std::min(Mine.size(), Theirs.size()); ++i) Mine[i]->Assign(*Theirs[i]);
  if (!FFunction && Source.FFunction) {
    FFunction = Source.FFunction->NewInstance();
    FFunction->Assign(*Source.FFunction);
    FFunction->SetParentSeries(this);
  }
  if (!Source.FDataSources.empty()) {
    // Adopting Source's sources; CheckDatasource at the end refills from them.
    for (TChartSeries* D : Source.FDataSources) {
      FDataSources.push_back(D);
      D->FLinkedSeries.push_back(this);
    }
  } else {
    // The lists are emptied directly rather than through Clear, so neither OnClearValues nor the
    // dependents' clear runs; each re-added point still notifies them.
    for (TChartValueList* L : Mine) L->ClearValues();
    FColors.clear();
    FLabels.clear();
    FMarks->ClearPositions();
    // The cast lets Source pass through the non-const copying path.
    auto* Src = const_cast<TChartSeries*>(&Source);
    for (int i = 0; i < Source.Count(); ++i) AddValueAndAttributes(Src, i);
  }
  FMarks->Assign(*Source.FMarks);
  FSeriesColor = Source.FSeriesColor;
  FColorEachPoint = Source.FColorEachPoint;
  FTitle = Source.FTitle;
  FValueFormat = Source.FValueFormat;
  FPercentFormat = Source.FPercentFormat;
  FActive = Source.FActive;
  FHorizAxis = Source.FHorizAxis;
  FVertAxis = Source.FVertAxis;
  FUpdateOptions = Source.FUpdateOptions;
  FCursor = Source.FCursor;
  FShowInLegend = Source.FShowInLegend;
  FStyleFlags = Source.FStyleFlags;
  FIdentifier = Source.FIdentifier;
  CheckDatasource();
  Repaint();
}

void TChartSeries::AssignEvents(const TChartSeries& Source) {
  // Only the handlers are copied; they are still called with the series that fires them.
  OnBeforeAdd = Source.OnBeforeAdd;
  OnAfterAdd = Source.OnAfterAdd;
  OnClearValues = Source.OnClearValues;
  OnGetMarkText = Source.OnGetMarkText;
  BeforeDrawValues = Source.BeforeDrawValues;
  AfterDrawValues = Source.AfterDrawValues;
  OnClick = Source.OnClick;
  OnDblClick = Source.OnDblClick;
}

double TChartSeries::AdvancePeriod(double Value, double Period) const {
  const TChartAxis* A = GetHorizAxis();
  // Plain addition unless the horizontal axis uses exact date-time steps and dates are in use.
  if (!A || !A->ExactDateTime() || !(FXValues->DateTime() || A->IsDateTime()))
    return Value + Period;
  IncDecDateTime(true, Value, Period, true, DateTimeStepIndex(Period));
  return Value;
}

void TChartSeries::Set3D(bool Value) {
  // Without a chart, nothing changes.
  if (!FParentChart) return;
  FParentChart->SetView3D(Value);
  FParentChart->SetClipPoints(!Value);
}

void TChartSeries::PrepareForGallery(bool IsEnabled) {
  FillSampleValues(4);
  FMarks->SetVisible(false);
  SetColorEachPoint(false);
  if (!IsEnabled) SetSeriesColor(clSilver);
}

bool TChartSeries::Clicked(int ValueIndex, Qt::MouseButton Button, TShiftState Shift, int X,
                           int Y) {
  if (!FParentChart) return false;
  // The chart's flag is reset on each click and set once a handler exists; the handler may clear
  // it again. A double click without its own handler falls back to OnClick.
  bool& Handled = FParentChart->CancelMouse;
  Handled = false;
  const TSeriesClickEvent& Event = (Shift & ssDouble) && OnDblClick ? OnDblClick : OnClick;
  if (!Event) return false;
  Handled = true;
  Event(this, ValueIndex, Button, Shift, X, Y);
  return Handled;
}

TChartAxis* TChartSeries::GetHorizAxis() const {
  if (!FParentChart) return nullptr;
  // aBothHorizAxis resolves to the bottom axis, as aBothVertAxis does to the left one below.
  return FHorizAxis == aTopAxis ? FParentChart->TopAxis() : FParentChart->BottomAxis();
}

TChartAxis* TChartSeries::GetVertAxis() const {
  if (!FParentChart) return nullptr;
  return FVertAxis == aRightAxis ? FParentChart->RightAxis() : FParentChart->LeftAxis();
}

int TChartSeries::CalcXPos(int ValueIndex) const {
  const TChartAxis* A = GetHorizAxis();
  // Without an axis the position is 0.
  return A ? A->CalcPosValue(XValue(ValueIndex)) : 0;
}

int TChartSeries::CalcYPos(int ValueIndex) const {
  const TChartAxis* A = GetVertAxis();
  return A ? A->CalcPosValue(YValue(ValueIndex)) : 0;
}

void TChartSeries::DrawMarks() {
  if (!FParentChart) return;
  TChartCanvas3D* C = FParentChart->Canvas3D();
  if (FFirstValueIndex < 0) return;
  // The bound is clamped to the current count, as in DrawAllValues.
  for (int i = FFirstValueIndex; i <= std::min(FLastValueIndex, Count() - 1); ++i) {
    if (!IsDrawable(i)) continue;
    const QString Text = GetMarkText(i);
    if (Text.isEmpty()) continue;
    C->Font()->Assign(*FMarks->Font());
    // Zoomed text scales the font: size 10 at zoom 150 becomes 15, clamped to 1..32767.
    if (FParentChart->View3D() && FParentChart->View3DOptions()->ZoomText()) {
      const double Size =
          std::round(FMarks->Font()->Size() * 0.01 * FParentChart->View3DOptions()->Zoom());
      C->Font()->SetSize(int(std::clamp(Size, 1.0, 32767.0)));
    }
    TSeriesMarkPosition P = MarkBox(*C, Text, {CalcXPos(i), CalcYPos(i)},
                                    FMarks->Frame()->Visible(), FMarks->Frame()->Width());
    DrawMark(i, Text, P);
  }
}

void TChartSeries::DrawMark(int ValueIndex, const QString& Text, TSeriesMarkPosition& Position) {
  FMarks->Draw(*FParentChart->Canvas3D(), FParentChart->Color(), ValueIndex,
               GetValueColor(ValueIndex), Text, Position);
}

void TChartSeries::SetZOrder(int Value) {
  // Anything below -1 becomes -1, the automatic order.
  Value = std::max(-1, Value);
  if (Value == FZOrder) return;
  FZOrder = Value;
  Repaint();
}

void TChartSeries::CalcZOrder(int& MaxZ, bool Is3D) {
  // A fixed order raises MaxZ, so later automatic places come after it; in 2D every automatic
  // series shares 0; in 3D, with MaxZ 2 the series takes 3 and MaxZ becomes 3.
  if (FZOrder >= 0) {
    MaxZ = std::max(MaxZ, FZOrder);
  } else if (!Is3D) {
    FCalcZOrder = 0;
  } else {
    FCalcZOrder = ++MaxZ;
  }
}

void TChartSeries::SetDepthBand(int Start, int End) {
  FStartZ = Start;
  FEndZ = End;
  // Integer middle: a band of 0..5 gives 2, where the marks are placed.
  FMiddleZ = (Start + End) / 2;
  FMarks->SetZPosition(FMiddleZ);
}

void TChartSeries::DrawLegend(int ValueIndex, const TRect& R) {
  if (ValueIndex == -1 && FColorEachPoint) return;
  TChartCanvas3D* C = FParentChart ? FParentChart->Canvas3D() : nullptr;
  if (!C) return;
  const TColor Color = ValueIndex == -1 ? FSeriesColor : LegendItemColor(ValueIndex);
  if (Color == clNone) return;
  const TColor LegendColor = FParentChart->LegendColor();
  TColor Back = LegendColor;
  TBrushStyle Style = bsSolid;
  PrepareLegendCanvas(ValueIndex, Back, Style);
  // The background falls back from what PrepareLegendCanvas chose to the legend colour and then
  // the chart colour; a colour that draws as none becomes white.
  if (IsChartAuto(Back)) Back = LegendColor;
  if (IsChartAuto(Back)) Back = FParentChart->Color();
  C->Brush()->SetData(TBrushData{Color, Style, {}});
  C->SetBackColor(ChartDrawColor(Back) == clNone ? clWhite : Back);
  DrawLegendShape(ValueIndex, R);
  // A symbol in the legend's own colour gets a 1-pixel outline, white on black and black
  // otherwise.
  if (Color == LegendColor) {
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetData(TPenData{Color == clBlack ? clWhite : clBlack, 1, psSolid, pmCopy});
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  }
}

void TChartSeries::DrawLegendShape(int, const TRect& R) {
  if (FParentChart) FParentChart->Canvas3D()->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

QString TChartSeries::PointLegendString(int ValueIndex, TLegendTextStyle Style) {
  // An out-of-range index gives empty text.
  if (ValueIndex < 0 || ValueIndex >= Count()) return {};
  const QString Label = GetXLabel(ValueIndex);
  auto Value = [&] { return FormatFloat(FValueFormat, GetMarkValue(ValueIndex)); };
  auto Percent = [&] { return PercentText(ValueIndex, false); };
  QString T;
  switch (Style) {
    case ltsPlain:
      T = Label;
      break;
    case ltsLeftValue:
      T = Value() + ' ' + Label;
      break;
    case ltsRightValue:
      T = Label + ' ' + Value();
      break;
    case ltsLeftPercent:
      T = Percent() + ' ' + Label;
      break;
    case ltsRightPercent:
      T = Label + ' ' + Percent();
      break;
    case ltsXValue:
      T = XValueText(ValueIndex);
      break;
  }
  return T.replace(QLatin1Char('\r'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '));
}
