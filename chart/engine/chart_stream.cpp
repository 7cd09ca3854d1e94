/*
 * Saves a chart panel to a component stream of named properties and reads one back into a live
 * chart. The stream holds the panel's settings, its titles, walls and legend, its five axes, and
 * its series with their functions and data sources. Each kind of object has a property table,
 * built once, of names, getters, setters, optional Stored rules, integer ranges and a colour flag.
 * WriteTable walks a table to emit values, and ReadTable matches one incoming property against a
 * table. ReadChartComponents snapshots the chart first, reads panel, parts, axes and series in
 * that order, binds data sources by name once every series exists, and puts the snapshot back if
 * anything is refused.
 */
#include "chart/engine/chart_stream.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include <QWidget>

#include "chart/engine/axis_panel.h"
#include "chart/engine/chart.h"
#include "chart/engine/chart_exceptions.h"
#include "chart/engine/chart_function.h"
#include "chart/engine/chart_legend.h"
#include "chart/engine/chart_parts.h"
#include "chart/engine/chart_series.h"
#include "chart/engine/chart_stream_props.h"
#include "chart/engine/series_types.h"
#include "platform/dialogs.h"

// Linear search that returns the first property whose name matches exactly, or nullptr. The
// pointer points into Object.Properties and stays usable only while that vector is unchanged.
const TChartStreamProperty* FindStreamProperty(const TChartStreamObject& Object,
                                               const QString& PropertyName) {
  for (const TChartStreamProperty& P : Object.Properties)
    if (P.Name == PropertyName) return &P;
  return nullptr;
}

using namespace ChartStreamProps;

namespace {
// Used for faults in the stream's encoding: bad structure, trailing bytes or a non-finite number.
// Every such message gets the same prefix inside a ChartException. Content that the tables reject
// goes through Refuse instead.
[[noreturn]] void Invalid(const std::string& What) {
  throw ChartException("Invalid chart stream: " + What);
}

// A stream is refused whole when any number in it is not finite.
void CheckFinite(const std::vector<TChartStreamProperty>& Properties);
// Recurses into nested items and elements, so a NaN or infinity at any depth throws. Only float
// values are tested, since no other kind can hold a non-finite number.
void CheckFinite(const TChartStreamValue& V) {
  if (V.Kind == skFloat && !std::isfinite(V.Float)) Invalid("a number is not finite");
  for (const TChartStreamValue& I : V.Items) CheckFinite(I);
  for (const auto& E : V.Elements) CheckFinite(E);
}
// Applies the value check to each property in turn and stops at the first bad one.
void CheckFinite(const std::vector<TChartStreamProperty>& Properties) {
  for (const TChartStreamProperty& P : Properties) CheckFinite(P.Value);
}
// Walks the object tree depth-first: the object's own properties, then each child object with its
// children.
void CheckFinite(const TChartStreamObject& O) {
  CheckFinite(O.Properties);
  for (const TChartStreamObject& C : O.Children) CheckFinite(C);
}

// Built on the first call as a function-local static, so every later call shares the same table.
// WriteTable emits entries in this table's order.
const TPropTable<TChartGradient>& GradientTable() {
  static const TPropTable<TChartGradient> T = [] {
    using G = TChartGradient;
    TPropTable<G> R;
    R.push_back(Prop("Visible", &G::Visible, &G::SetVisible));
    R.push_back(EnumProp<G, TGradientDirection>(
        "Direction", [](const G& X) { return X.Direction(); },
        [](G& X, TGradientDirection D) { X.SetDirection(D); },
        {"gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft", "gdFromCenter",
         "gdFromTopLeft", "gdFromBottomLeft"}));
    R.push_back(ColorProp<G>(
        "StartColor", [](const G& X) { return X.StartColor(); },
        [](G& X, TColor C) { X.SetStartColor(C); }));
    R.push_back(ColorProp<G>(
        "EndColor", [](const G& X) { return X.EndColor(); },
        [](G& X, TColor C) { X.SetEndColor(C); }));
    return R;
  }();
  return T;
}

// A Size outside 0..1000 is refused by ReadTable's range check. The Pen entries are nested under
// the "Pen" name through PenTable.
const TPropTable<TChartWall>& WallTable() {
  static const TPropTable<TChartWall> T = [] {
    using W = TChartWall;
    TPropTable<W> R;
    AddBrushAndColor(R);
    R.push_back(Prop("Dark3D", &W::Dark3D, &W::SetDark3D));
    AddSub<W, TChartPen>(
        R, "Pen", [](const W& X) { return X.Pen(); }, PenTable());
    R.push_back(Prop("Size", &W::Size, &W::SetSize, 0, 1000));
    return R;
  }();
  return T;
}

// The title's text and visibility are the chart's: their defaults differ between title and foot.
const TPropTable<TChartTitle>& TitleTable() {
  // Frame is a pen nested through PenTable. The font accessor returns the title itself, so
  // AddPartFont works on the title object directly.
  static const TPropTable<TChartTitle> T = [] {
    using P = TChartTitle;
    TPropTable<P> R;
    R.push_back(EnumProp<P, TAlignment>(
        "Alignment", [](const P& X) { return X.Alignment(); },
        [](P& X, TAlignment A) { X.SetAlignment(A); },
        {"taLeftJustify", "taRightJustify", "taCenter"}));
    R.push_back(Prop("AdjustFrame", &P::AdjustFrame, &P::SetAdjustFrame));
    AddBrushAndColor(R);
    AddSub<P, TChartPen>(
        R, "Frame", [](const P& X) -> TChartPen* { return X.Frame(); }, PenTable());
    AddPartFont<P>(R, QStringLiteral("Font"), [](const P& X) { return &X; });
    return R;
  }();
  return T;
}

// Visibility is the chart's, with the titles'.
const TPropTable<TCustomChartLegend>& LegendTable() {
  // Integer ranges are enforced on read. For example, a ColorWidth of 150 is refused because its
  // maximum is 100, while a ShadowSize of -5 is accepted because that range runs from -1000 to
  // 1000.
  static const TPropTable<TCustomChartLegend> T = [] {
    using L = TCustomChartLegend;
    TPropTable<L> R;
    R.push_back(EnumProp<L, TLegendAlignment>(
        "Alignment", [](const L& X) { return X.Alignment(); },
        [](L& X, TLegendAlignment A) { X.SetAlignment(A); },
        {"laLeft", "laRight", "laTop", "laBottom"}));
    AddBrushAndColor(R);
    R.push_back(Prop("ColorWidth", &L::ColorWidth, &L::SetColorWidth, 0, 100));
    AddSub<L, TChartPen>(
        R, "DividingLines", [](const L& X) -> TChartPen* { return X.DividingLines(); }, PenTable());
    R.push_back(Prop("FirstValue", &L::FirstValue, &L::SetFirstValue, 0));
    AddPartFont<L>(R, QStringLiteral("Font"), [](const L& X) { return &X; });
    AddSub<L, TChartPen>(
        R, "Frame", [](const L& X) { return X.Frame(); }, PenTable());
    R.push_back(Prop("HorizMargin", &L::HorizMargin, &L::SetHorizMargin, 0, 1000));
    R.push_back(Prop("Inverted", &L::Inverted, &L::SetInverted));
    R.push_back(EnumProp<L, ChartLegend::TLegendStyle>(
        "LegendStyle", [](const L& X) { return X.LegendStyle(); },
        [](L& X, ChartLegend::TLegendStyle S) { X.SetLegendStyle(S); },
        {"lsAuto", "lsSeries", "lsValues", "lsLastValues"}));
    R.push_back(Prop("MaxNumRows", &L::MaxNumRows, &L::SetMaxNumRows, 0, 10000));
    R.push_back(Prop("ResizeChart", &L::ResizeChart, &L::SetResizeChart));
    R.push_back(ColorProp<L>(
        "ShadowColor", [](const L& X) { return X.ShadowColor(); },
        [](L& X, TColor C) { X.SetShadowColor(C); }));
    R.push_back(Prop("ShadowSize", &L::ShadowSize, &L::SetShadowSize, -1000, 1000));
    R.push_back(EnumProp<L, TLegendTextStyle>(
        "TextStyle", [](const L& X) { return X.TextStyle(); },
        [](L& X, TLegendTextStyle S) { X.SetTextStyle(S); },
        {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent",
         "ltsXValue"}));
    R.push_back(Prop("TopPos", &L::TopPos, &L::SetTopPos, 0, 100));
    R.push_back(Prop("VertMargin", &L::VertMargin, &L::SetVertMargin, 0, 1000));
    return R;
  }();
  return T;
}

// Properties are written when they differ from a fresh axis of the same orientation and side,
// unless an entry has its own Stored rule.
const TPropTable<TChartAxis>& AxisTable() {
  static const TPropTable<TChartAxis> T = [] {
    using A = TChartAxis;
    TPropTable<A> R;
    R.push_back(Prop("Automatic", &A::Automatic, &A::SetAutomatic));
    R.push_back(Prop("AutomaticMaximum", &A::AutomaticMaximum, &A::SetAutomaticMaximum));
    R.push_back(Prop("AutomaticMinimum", &A::AutomaticMinimum, &A::SetAutomaticMinimum));
    R.push_back(Prop("Maximum", &A::Maximum, &A::SetMaximum));
    // A Stored rule replaces the comparison with the default. Maximum is written only when the
    // axis scale is manual at that end, even if its value equals the default. When Automatic is
    // true, Maximum is never written, whatever its value.
    R.back().Stored = [](const A& X) { return !X.Automatic() && !X.AutomaticMaximum(); };
    R.push_back(Prop("Minimum", &A::Minimum, &A::SetMinimum));
    R.back().Stored = [](const A& X) { return !X.Automatic() && !X.AutomaticMinimum(); };
    R.push_back(Prop("Increment", &A::Increment, &A::SetIncrement));
    R.push_back(Prop("Logarithmic", &A::Logarithmic, &A::SetLogarithmic));
    R.push_back(Prop("LogarithmicBase", &A::LogarithmicBase, &A::SetLogarithmicBase));
    R.push_back(Prop("Inverted", &A::Inverted, &A::SetInverted));
    R.push_back(Prop("Visible", &A::Visible, &A::SetVisible));
    R.push_back(Prop("Labels", &A::Labels, &A::SetLabels));
    R.push_back(Prop("LabelsAngle", &A::LabelsAngle, &A::SetLabelsAngle));
    R.push_back(Prop("LabelsMultiLine", &A::LabelsMultiLine, &A::SetLabelsMultiLine));
    R.push_back(Prop("LabelsOnAxis", &A::LabelsOnAxis, &A::SetLabelsOnAxis));
    // INT32_MIN as the lower bound means only the upper limit of 10000 is checked on read.
    R.push_back(
        Prop("LabelsSeparation", &A::LabelsSeparation, &A::SetLabelsSeparation, INT32_MIN, 10000));
    R.push_back(Prop("LabelsSize", &A::LabelsSize, &A::SetLabelsSize, 0, 10000));
    R.push_back(Prop("TitleSize", &A::TitleSize, &A::SetTitleSize, 0, 10000));
    R.push_back(EnumProp<A, TAxisLabelStyle>(
        "LabelStyle", [](const A& X) { return X.LabelStyle(); },
        [](A& X, TAxisLabelStyle S) { X.SetLabelStyle(S); },
        {"talAuto", "talNone", "talValue", "talMark", "talText"}));
    R.push_back(Prop("AxisValuesFormat", &A::AxisValuesFormat, &A::SetAxisValuesFormat));
    R.push_back(Prop("DateTimeFormat", &A::DateTimeFormat, &A::SetDateTimeFormat));
    R.push_back(Prop("ExactDateTime", &A::ExactDateTime, &A::SetExactDateTime));
    R.push_back(Prop("RoundFirstLabel", &A::RoundFirstLabel, &A::SetRoundFirstLabel));
    R.push_back(Prop("TickOnLabelsOnly", &A::TickOnLabelsOnly, &A::SetTickOnLabelsOnly));
    R.push_back(Prop("TickLength", &A::TickLength, &A::SetTickLength, -10000, 10000));
    R.push_back(
        Prop("TickInnerLength", &A::TickInnerLength, &A::SetTickInnerLength, -10000, 10000));
    R.push_back(Prop("MinorTickCount", &A::MinorTickCount, &A::SetMinorTickCount, 0, 1000));
    R.push_back(
        Prop("MinorTickLength", &A::MinorTickLength, &A::SetMinorTickLength, -10000, 10000));
    R.push_back(Prop("GridCentered", &A::GridCentered, &A::SetGridCentered));
    R.push_back(Prop("StartPosition", &A::StartPosition, &A::SetStartPosition));
    R.push_back(Prop("EndPosition", &A::EndPosition, &A::SetEndPosition));
    R.push_back(Prop("PositionPercent", &A::PositionPercent, &A::SetPositionPercent));
    // No Stored rule here, so the caption is written only when it differs from the default axis's
    // caption. ReadTable has already checked that the value is a string before V.Text is used.
    R.push_back({"Title.Caption", [](const A& X) { return ToValue(X.TitleCaption()); },
                 [](A& X, const TChartStreamValue& V) { X.SetTitleCaption(V.Text); }, nullptr});
    // Compared with the axis's own DefaultTitleAngle rather than the default object's angle, so
    // the angle is written only when it differs from what this axis starts with.
    R.push_back({"Title.Angle", [](const A& X) { return ToValue(X.Title()->Angle()); },
                 [](A& X, const TChartStreamValue& V) { X.Title()->SetAngle(AsInt(V)); },
                 [](const A& X) { return X.Title()->Angle() != X.DefaultTitleAngle(); }});
    AddSub<A, TFont>(
        R, "Title.Font", [](const A& X) { return X.Title()->Font(); }, FontTable());
    AddSub<A, TFont>(
        R, "LabelsFont", [](const A& X) { return X.LabelsFont(); }, FontTable());
    AddSub<A, TChartPen>(
        R, "Axis", [](const A& X) -> TChartPen* { return X.AxisPen(); }, PenTable());
    AddSub<A, TChartPen>(
        R, "Grid", [](const A& X) -> TChartPen* { return X.Grid(); }, PenTable());
    AddSub<A, TChartPen>(
        R, "Ticks", [](const A& X) -> TChartPen* { return X.Ticks(); }, PenTable());
    AddSub<A, TChartPen>(
        R, "TicksInner", [](const A& X) -> TChartPen* { return X.TicksInner(); }, PenTable());
    AddSub<A, TChartPen>(
        R, "MinorTicks", [](const A& X) -> TChartPen* { return X.MinorTicks(); }, PenTable());
    return R;
  }();
  return T;
}

}  // namespace

// Defined outside the anonymous namespace, so it has external linkage, unlike the other tables in
// this file. The series table below nests it under XValues and YValues.
const TPropTable<TChartValueList>& ChartStreamProps::ValueListTable() {
  static const TPropTable<TChartValueList> T = [] {
    using L = TChartValueList;
    TPropTable<L> R;
    // Names are strings, so ReadTable accepts only a string value here before SetName takes
    // V.Text.
    R.push_back({"Name", [](const L& X) { return ToValue(X.Name()); },
                 [](L& X, const TChartStreamValue& V) { X.SetName(V.Text); }, nullptr});
    R.push_back(EnumProp<L, TChartListOrder>(
        "Order", [](const L& X) { return X.Order(); },
        [](L& X, TChartListOrder O) { X.SetOrder(O); }, {"loNone", "loAscending", "loDescending"}));
    R.push_back(Prop("DateTime", &L::DateTime, &L::SetDateTime));
    R.push_back(Prop("Multiplier", &L::Multiplier, &L::SetMultiplier));
    R.push_back(Prop("ValueSource", &L::ValueSource, &L::SetValueSource));
    return R;
  }();
  return T;
}

namespace {

// Holds the properties common to every series. Properties particular to a series' kind come from
// SeriesKindTable and are read and written next to these.
const TPropTable<TChartSeries>& SeriesTable() {
  static const TPropTable<TChartSeries> T = [] {
    using S = TChartSeries;
    TPropTable<S> R;
    R.push_back(Prop("Active", &S::Active, &S::SetActive));
    R.push_back(Prop("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint));
    // The range admits any 16-bit signed value, so ReadTable refuses a Cursor outside it.
    R.push_back(Prop("Cursor", &S::Cursor, &S::SetCursor, -32768, 32767));
    R.push_back(EnumProp<S, THorizAxis>(
        "HorizAxis", [](const S& X) { return X.HorizAxis(); },
        [](S& X, THorizAxis A) { X.SetHorizAxis(A); },
        {"aTopAxis", "aBottomAxis", "aBothHorizAxis"}));
    R.push_back(EnumProp<S, TVertAxis>(
        "VertAxis", [](const S& X) { return X.VertAxis(); },
        [](S& X, TVertAxis A) { X.SetVertAxis(A); }, {"aLeftAxis", "aRightAxis", "aBothVertAxis"}));
    R.push_back(Prop("PercentFormat", &S::PercentFormat, &S::SetPercentFormat));
    // IsColor lets ReadTable accept an integer or an identifier in place of the kind the getter
    // reports.
    R.push_back({"SeriesColor", [](const S& X) { return ColorValue(X.SeriesColor()); },
                 [](S& X, const TChartStreamValue& V) { X.SetSeriesColor(AsColor(V)); }, nullptr});
    R.back().IsColor = true;
    R.push_back(Prop("ShowInLegend", &S::ShowInLegend, &S::SetShowInLegend));
    R.push_back(Prop("Title", &S::Title, &S::SetTitle));
    R.push_back(Prop("ValueFormat", &S::ValueFormat, &S::SetValueFormat));
    R.push_back(Prop("ZOrder", &S::ZOrder, &S::SetZOrder, -1, 10000));
    // The value lists are reached through the owner's non-const access.
    AddSub<S, TChartValueList>(
        R, "XValues", [](const S& X) { return const_cast<S&>(X).XValues(); }, ValueListTable());
    AddSub<S, TChartValueList>(
        R, "YValues", [](const S& X) { return const_cast<S&>(X).YValues(); }, ValueListTable());
    // The Marks entries reach the series' marks object through Marks() on each get and set, so
    // they flatten the marks into dotted names on the series.
    R.push_back({"Marks.Visible", [](const S& X) { return ToValue(X.Marks()->Visible()); },
                 [](S& X, const TChartStreamValue& V) { X.Marks()->SetVisible(V.Bool); }, nullptr});
    R.push_back(EnumProp<S, TSeriesMarksStyle>(
        "Marks.Style", [](const S& X) { return X.Marks()->Style(); },
        [](S& X, TSeriesMarksStyle M) { X.Marks()->SetStyle(M); },
        {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend",
         "smsPercentTotal", "smsLabelPercentTotal", "smsXValue"}));
    R.push_back({"Marks.ArrowLength", [](const S& X) { return ToValue(X.Marks()->ArrowLength()); },
                 [](S& X, const TChartStreamValue& V) { X.Marks()->SetArrowLength(AsInt(V)); },
                 nullptr, -10000, 10000});
    R.push_back({"Marks.Clip", [](const S& X) { return ToValue(X.Marks()->Clip()); },
                 [](S& X, const TChartStreamValue& V) { X.Marks()->SetClip(V.Bool); }, nullptr});
    R.push_back({"Marks.Transparent", [](const S& X) { return ToValue(X.Marks()->Transparent()); },
                 [](S& X, const TChartStreamValue& V) { X.Marks()->SetTransparent(V.Bool); },
                 nullptr});
    R.push_back({"Marks.BackColor", [](const S& X) { return ColorValue(X.Marks()->BackColor()); },
                 [](S& X, const TChartStreamValue& V) { X.Marks()->SetBackColor(AsColor(V)); },
                 nullptr});
    R.back().IsColor = true;
    AddSub<S, TChartPen>(
        R, "Marks.Arrow", [](const S& X) -> TChartPen* { return X.Marks()->Arrow(); }, PenTable());
    AddSub<S, TChartPen>(
        R, "Marks.Frame", [](const S& X) { return X.Marks()->Frame(); }, PenTable());
    AddSub<S, TFont>(
        R, "Marks.Font", [](const S& X) { return X.Marks()->Font(); }, FontTable());
    R.push_back(Prop("Identifier", &S::Identifier, &S::SetIdentifier));
    // A Style value outside 0..63 is refused on read.
    R.push_back(Prop("Style", &S::StyleFlags, &S::SetStyleFlags, 0, 63));
    return R;
  }();
  return T;
}

// Nested into a series stream as a child object. WriteSeriesObject compares it against a new
// instance of the same function class.
const TPropTable<TChartFunction>& FunctionTable() {
  static const TPropTable<TChartFunction> T = [] {
    using F = TChartFunction;
    TPropTable<F> R;
    R.push_back(Prop("Period", &F::Period, &F::SetPeriod));
    R.push_back(EnumProp<F, TFunctionPeriodStyle>(
        "PeriodStyle", [](const F& X) { return X.PeriodStyle(); },
        [](F& X, TFunctionPeriodStyle P) { X.SetPeriodStyle(P); }, {"psNumPoints", "psRange"}));
    R.push_back(EnumProp<F, TFunctionPeriodAlign>(
        "PeriodAlign", [](const F& X) { return X.PeriodAlign(); },
        [](F& X, TFunctionPeriodAlign P) { X.SetPeriodAlign(P); },
        {"paFirst", "paCenter", "paLast"}));
    return R;
  }();
  return T;
}

// Default: null writes every property (no object of the kind to compare with).
template <class T>
std::vector<TChartStreamProperty> WriteTable(const TPropTable<T>& Table, const T& Object,
                                             const T* Default) {
  // For each entry, a Stored rule decides when one exists. Otherwise the value is written when
  // there is no default or when it differs from the default's value. For example, a Period equal
  // to a new function's Period is left out. Entries come out in table order.
  std::vector<TChartStreamProperty> R;
  for (const TPropDef<T>& D : Table) {
    const TChartStreamValue V = D.Get(Object);
    const bool Stored = D.Stored ? D.Stored(Object) : (!Default || !(V == D.Get(*Default)));
    if (Stored) R.push_back({D.Name, V});
  }
  return R;
}

// Stops at the first entry with the property's name. The expected kind is the kind the getter
// returns now, except that colour entries also take an integer or an identifier. Only integers are
// range-checked. For example, a ZOrder of -2 is refused because its minimum is -1. A name that no
// entry has is refused as unknown.
template <class T>
void ReadTable(const TPropTable<T>& Table, T& Object, const TChartStreamProperty& P,
               const QString& Owner) {
  for (const TPropDef<T>& D : Table) {
    if (D.Name != P.Name) continue;
    const TStreamKind Kind = P.Value.Kind;
    // Calling the getter is how the table learns which kind of value a property must carry.
    const bool Fits =
        Kind == D.Get(Object).Kind || (D.IsColor && (Kind == skInteger || Kind == skIdent));
    if (!Fits)
      Refuse(QStringLiteral("Property %1 of %2 has the wrong kind of value").arg(P.Name, Owner));
    if (Kind == skInteger && (P.Value.Int < D.Min || P.Value.Int > D.Max))
      Refuse(QStringLiteral("Invalid value %1 of %2").arg(P.Value.Int).arg(P.Name));
    D.Set(Object, P.Value);
    return;
  }
  Refuse(QStringLiteral("Unknown property %1 of %2").arg(P.Name, Owner));
}

// Scans the registered series types in order, skipping null classes. It returns the first class
// whose name matches, ignoring case.
const TChartSeriesClass* FindSeriesClass(const QString& Name) {
  const TChartSeriesTypes& T = ChartSeriesTypes();
  for (int i = 0; i < T.Count(); ++i) {
    const TChartSeriesClass& C = T.GetSeriesType(i).SeriesClass;
    if (!C.IsNull() && C.Name.compare(Name, Qt::CaseInsensitive) == 0) return &C;
  }
  return nullptr;
}

// Indexed in parallel with Chart.Axes(), both when writing the prefixes and when routing
// properties back to axes, so the two orders must agree.
const QString AxisNames[] = {"BottomAxis", "TopAxis", "LeftAxis", "RightAxis", "DepthAxis"};

// A picture as the class library streams it: the graphic's class name as a short string, then
// the graphic's own data, for a bitmap its size in four bytes and the BMP file.
TChartStreamValue PictureValue(const TBitmap* Image) {
  // The value is binary even when there is no image. In that case Bytes stays empty, and
  // ReadPicture reads that as clearing the image. For a 1000-byte BMP the value is one length byte
  // of 7, the seven name bytes, the size 1000 in four bytes lowest byte first, then the BMP: 1012
  // bytes in all.
  TChartStreamValue V;
  V.Kind = skBinary;
  if (!Image || Image->Empty()) return V;
  const QByteArray Bmp = Image->SaveToData();
  V.Bytes.append(char(7));
  V.Bytes.append("TBitmap", 7);
  // Takes the size byte by byte, lowest first, so the layout is the same on any host byte order.
  for (int i = 0; i < 4; ++i) V.Bytes.append(char(std::uint32_t(Bmp.size()) >> (8 * i)));
  V.Bytes.append(Bmp);
  return V;
}

void ReadPicture(TCustomChartPanelExtended& Panel, const QByteArray& Data) {
  // An empty value clears the back image. This is the counterpart of PictureValue writing nothing
  // for a missing or empty image.
  if (Data.isEmpty()) {
    Panel.SetBackImage(nullptr);
    return;
  }
  const auto Byte = [&Data](qsizetype I) { return std::uint32_t(std::uint8_t(Data[I])); };
  // The first byte gives the length N of the class name that follows.
  const qsizetype N = Byte(0);
  // Checked before any byte from N + 1 to N + 4 is read, so the size field is always inside the
  // data.
  if (Data.size() < 1 + N + 4 || Data.mid(1, N) != "TBitmap")
    Refuse(QStringLiteral("The back image is not a bitmap"));
  // Reassembles the little-endian size. It must equal the bytes left after the header: with N = 7
  // and 1012 bytes of data, Size must be 1012 - 7 - 5 = 1000.
  const std::uint32_t Size = Byte(N + 1) | Byte(N + 2) << 8 | Byte(N + 3) << 16 | Byte(N + 4) << 24;
  TBitmap B;
  // Preset for the case where the size check fails and LoadFromData is never called. Otherwise
  // LoadFromData fills in its own message.
  QString Error = QStringLiteral("its size is wrong");
  if (Size != std::uint64_t(Data.size() - N - 5) || !B.LoadFromData(Data.mid(N + 5), &Error))
    Refuse(QStringLiteral("The back image cannot be read: %1").arg(Error));
  Panel.SetBackImage(&B);
}

// Left, top, width and height.
std::array<int, 4> PlaceOf(const QRect& G) { return {G.x(), G.y(), G.width(), G.height()}; }

// The view as the user turned, moved and zoomed it, in the ranges the view takes.
const TPropTable<TView3DOptions>& View3DTable() {
  static const TPropTable<TView3DOptions> T = [] {
    using V = TView3DOptions;
    using W = TView3DValue;
    // Takes each value's minimum and maximum from View3DRange, so stream values are held to the
    // same ranges the view itself uses.
    const auto Ranged = [](const char* Name, int (V::*Get)() const, void (V::*Set)(int), W Which) {
      return Prop(Name, Get, Set, View3DRange(Which).Min, View3DRange(Which).Max);
    };
    TPropTable<V> R;
    R.push_back(Ranged("Elevation", &V::Elevation, &V::SetElevation, W::Elevation));
    R.push_back(Ranged("HorizOffset", &V::HorizOffset, &V::SetHorizOffset, W::HorizOffset));
    R.push_back(Prop("Orthogonal", &V::Orthogonal, &V::SetOrthogonal));
    R.push_back(Ranged("Perspective", &V::Perspective, &V::SetPerspective, W::Perspective));
    R.push_back(Ranged("Rotation", &V::Rotation, &V::SetRotation, W::Rotation));
    R.push_back(Ranged("Tilt", &V::Tilt, &V::SetTilt, W::Tilt));
    R.push_back(Ranged("VertOffset", &V::VertOffset, &V::SetVertOffset, W::VertOffset));
    R.push_back(Ranged("Zoom", &V::Zoom, &V::SetZoom, W::Zoom));
    R.push_back(Prop("ZoomText", &V::ZoomText, &V::SetZoomText));
    return R;
  }();
  return T;
}

// Stored only when not the value of a new panel.
const TPropTable<TCustomAxisPanel>& PanelTable() {
  static const TPropTable<TCustomAxisPanel> T = [] {
    using C = TCustomAxisPanel;
    TPropTable<C> R;
    // Sets a Stored rule on the entry pushed just before it, so it must follow that entry's
    // push_back directly. The value is then written only when it differs from the fixed Default.
    // For example, after Unless(1, BevelWidth), a width of 1 is left out and a width of 2 is
    // written.
    auto Unless = [&R](auto Default, auto Get) {
      R.back().Stored = [Default, Get](const C& X) { return Get(X) != Default; };
    };
    // The control's place and size come first and always, as for any control on a form; the
    // window that reads them back places the panel there. A size is held to one whose picture
    // can still be made.
    const char* const Place[] = {"Left", "Top", "Width", "Height"};
    // Each setter changes one field of the current geometry and keeps the other three. For
    // example, Width 300 read onto geometry 10,20,100,50 gives 10,20,300,50. Left and Top accept
    // any 16-bit signed value; Width and Height accept 0 to 8192.
    for (int i = 0; i < 4; ++i)
      R.push_back({QString::fromLatin1(Place[i]),
                   [i](const C& X) { return ToValue(PlaceOf(X.geometry())[size_t(i)]); },
                   [i](C& X, const TChartStreamValue& V) {
                     std::array<int, 4> P = PlaceOf(X.geometry());
                     P[size_t(i)] = AsInt(V);
                     X.setGeometry(P[0], P[1], P[2], P[3]);
                   },
                   [](const C&) { return true; }, i < 2 ? -32768 : 0, i < 2 ? 32767 : 8192});
    R.push_back(EnumProp<C, TAlign>(
        "Align", [](const C& X) { return X.Align(); }, [](C& X, TAlign A) { X.SetAlign(A); },
        {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}));
    // The order among the window's controls, which is the window's to keep: written for a panel
    // in a window, taken as read.
    R.push_back({QStringLiteral("TabOrder"),
                 [](const C& X) {
                   // The panel's index among its parent's direct child widgets. A missing parent
                   // or a -1 from indexOf is written as 0. The setter ignores the value.
                   const QWidget* P = X.parentWidget();
                   const QList<const QWidget*> Siblings =
                       P ? P->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)
                         : QList<const QWidget*>();
                   return ToValue(int(std::max<qsizetype>(Siblings.indexOf(&X), 0)));
                 },
                 [](C&, const TChartStreamValue&) {},
                 [](const C& X) { return X.parentWidget() != nullptr; }, 0, 32767});
    // The back image goes as a bitmap, whatever file it was read from.
    R.push_back({QStringLiteral("BackImage.Data"),
                 [](const C& X) { return PictureValue(X.BackImage()); },
                 [](C& X, const TChartStreamValue& V) { ReadPicture(X, V.Bytes); },
                 [](const C& X) { return X.BackImage() && !X.BackImage()->Empty(); }});
    // Written only when the axes are hidden.
    R.push_back(BaseProp<C>("AxisVisible", &C::AxisVisible, &C::SetAxisVisible));
    Unless(true, [](const C& X) { return X.AxisVisible(); });
    // From here on what has no rule of its own is stored when it differs from a new chart.
    R.push_back(EnumProp<C, TPanningMode>(
        "AllowPanning", [](const C& X) { return X.AllowPanning(); },
        [](C& X, TPanningMode M) { X.SetAllowPanning(M); },
        {"pmNone", "pmHorizontal", "pmVertical", "pmBoth"}));
    // These entries have no Unless rule, so they are written when they differ from the new TChart
    // passed as the default.
    R.push_back(BaseProp<C>("AllowZoom", &C::AllowZoom, &C::SetAllowZoom));
    R.push_back(BaseProp<C>("AnimatedZoom", &C::AnimatedZoom, &C::SetAnimatedZoom));
    R.push_back(BaseProp<C>("AnimatedZoomSteps", &C::AnimatedZoomSteps, &C::SetAnimatedZoomSteps, 0,
                            C::MaxAnimatedZoomSteps));
    R.push_back(EnumProp<C, TPanelBackImageMode>(
        "BackImageMode", [](const C& X) { return X.BackImageMode(); },
        [](C& X, TPanelBackImageMode M) { X.SetBackImageMode(M); },
        {"pbmStretch", "pbmTile", "pbmCenter"}));
    // Shared by both bevel entries, so inner and outer bevels use the same names.
    const QStringList Bevels = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
    R.push_back(EnumProp<C, TPanelBevel>(
        "BevelInner", [](const C& X) { return X.BevelInner(); },
        [](C& X, TPanelBevel B) { X.SetBevelInner(B); }, Bevels));
    R.push_back(EnumProp<C, TPanelBevel>(
        "BevelOuter", [](const C& X) { return X.BevelOuter(); },
        [](C& X, TPanelBevel B) { X.SetBevelOuter(B); }, Bevels));
    R.push_back(BaseProp<C>("BevelWidth", &C::BevelWidth, &C::SetBevelWidth, 1, 100));
    Unless(1, [](const C& X) { return X.BevelWidth(); });
    R.push_back(EnumProp<C, TFormBorderStyle>(
        "BorderStyle", [](const C& X) { return X.BorderStyle(); },
        [](C& X, TFormBorderStyle B) { X.SetBorderStyle(B); },
        {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}));
    R.push_back(BaseProp<C>("BorderWidth", &C::BorderWidth, &C::SetBorderWidth, 0, 100));
    Unless(0, [](const C& X) { return X.BorderWidth(); });
    R.push_back(BaseProp<C>("Chart3DPercent", &C::Chart3DPercent, &C::SetChart3DPercent));
    // Written unless the value is 15.
    Unless(15, [](const C& X) { return X.Chart3DPercent(); });
    R.push_back(BaseProp<C>("ClipPoints", &C::ClipPoints, &C::SetClipPoints));
    Unless(true, [](const C& X) { return X.ClipPoints(); });
    R.push_back(ColorProp<C>(
        "Color", [](const C& X) { return X.Color(); }, [](C& X, TColor V) { X.SetColor(V); }));
    AddSub<C, TChartGradient>(
        R, "Gradient", [](const C& X) { return X.Gradient(); }, GradientTable());
    R.push_back(BaseProp<C>("MarginBottom", &C::MarginBottom, &C::SetMarginBottom, 0, 100));
    Unless(4, [](const C& X) { return X.MarginBottom(); });
    R.push_back(BaseProp<C>("MarginLeft", &C::MarginLeft, &C::SetMarginLeft, 0, 100));
    Unless(3, [](const C& X) { return X.MarginLeft(); });
    R.push_back(BaseProp<C>("MarginRight", &C::MarginRight, &C::SetMarginRight, 0, 100));
    Unless(3, [](const C& X) { return X.MarginRight(); });
    R.push_back(BaseProp<C>("MarginTop", &C::MarginTop, &C::SetMarginTop, 0, 100));
    Unless(4, [](const C& X) { return X.MarginTop(); });
    R.push_back(BaseProp<C>("MaxPointsPerPage", &C::MaxPointsPerPage, &C::SetMaxPointsPerPage));
    Unless(0, [](const C& X) { return X.MaxPointsPerPage(); });
    R.push_back(BaseProp<C>("Monochrome", &C::Monochrome, &C::SetMonochrome));
    R.push_back(BaseProp<C>("PrintProportional", &C::PrintProportional, &C::SetPrintProportional));
    Unless(true, [](const C& X) { return X.PrintProportional(); });
    // Read values must lie between -100 and 0.
    R.push_back(
        BaseProp<C>("PrintResolution", &C::PrintResolution, &C::SetPrintResolution, -100, 0));
    Unless(0, [](const C& X) { return X.PrintResolution(); });
    R.push_back(BaseProp<C>("ScaleLastPage", &C::ScaleLastPage, &C::SetScaleLastPage));
    Unless(true, [](const C& X) { return X.ScaleLastPage(); });
    R.push_back(BaseProp<C>("View3D", &C::View3D, &C::SetView3D));
    Unless(true, [](const C& X) { return X.View3D(); });
    AddSub<C, TView3DOptions>(
        R, "View3DOptions", [](const C& X) { return X.View3DOptions(); }, View3DTable());
    R.push_back(BaseProp<C>("View3DWalls", &C::View3DWalls, &C::SetView3DWalls));
    Unless(true, [](const C& X) { return X.View3DWalls(); });
    return R;
  }();
  return T;
}

// The chart's titles and legend, stored when they differ from a new chart's.
const TPropTable<TCustomChart>& ChartPartsTable() {
  static const TPropTable<TCustomChart> T = [] {
    using C = TCustomChart;
    TPropTable<C> R;
    // Builds the same group of entries for the title and then for the foot, with names prefixed
    // "Title" or "Foot".
    for (const bool Foot : {false, true}) {
      const QString Part = Foot ? QStringLiteral("Foot") : QStringLiteral("Title");
      auto Of = [Foot](const C& X) { return Foot ? X.Foot() : X.Title(); };
      R.push_back({Part + QStringLiteral(".Text.Strings"),
                   [Of](const C& X) { return NamesValue(Of(X)->Text()); },
                   [Of, Part](C& X, const TChartStreamValue& V) {
                     // AsNames converts the list to text lines and gets the full property name for
                     // its messages.
                     Of(X)->SetText(AsNames(V, Part + QStringLiteral(".Text.Strings")));
                   },
                   [Of, Foot](const C& X) {
                     // A single static serves the lambda made on both passes of the loop, so only
                     // one TChart is built to learn a new title's text. The foot is compared with
                     // empty text instead.
                     static const QStringList New = TChart().Title()->Text();
                     return Of(X)->Text() != (Foot ? QStringList() : New);
                   }});
      // Written only when the part is hidden, so a visible title or foot never appears in the
      // stream.
      R.push_back({Part + QStringLiteral(".Visible"),
                   [Of](const C& X) { return ToValue(Of(X)->Visible()); },
                   [Of](C& X, const TChartStreamValue& V) { Of(X)->SetVisible(V.Bool); },
                   [Of](const C& X) { return !Of(X)->Visible(); }});
      AddSub<C, TChartTitle>(R, Part, Of, TitleTable());
    }
    // Pairs each wall's stream name with the member function that returns it, so one loop nests
    // all three walls through WallTable.
    const std::pair<const char*, TChartWall* (C::*)() const> Walls[] = {
        {"BackWall", &C::BackWall}, {"LeftWall", &C::LeftWall}, {"BottomWall", &C::BottomWall}};
    for (const auto& [Name, Wall] : Walls)
      AddSub<C, TChartWall>(
          R, QString::fromLatin1(Name), [Wall](const C& X) { return (X.*Wall)(); }, WallTable());
    R.push_back(Prop("BackImageInside", &C::BackImageInside, &C::SetBackImageInside));
    AddSub<C, TCustomChartLegend>(
        R, "Legend", [](const C& X) -> TCustomChartLegend* { return X.Legend(); }, LegendTable());
    // Like the titles' visibility, written only when the legend is hidden.
    R.push_back({QStringLiteral("Legend.Visible"),
                 [](const C& X) { return ToValue(X.Legend()->Visible()); },
                 [](C& X, const TChartStreamValue& V) { X.Legend()->SetVisible(V.Bool); },
                 [](const C& X) { return !X.Legend()->Visible(); }});
    return R;
  }();
  return T;
}

template <class T>
bool HasProp(const TPropTable<T>& Table, const QString& Name) {
  // Exact-name lookup. ReadChartComponents uses it to send a root property to the parts table
  // before trying the panel table.
  return std::any_of(Table.begin(), Table.end(),
                     [&Name](const TPropDef<T>& D) { return D.Name == Name; });
}

// A name may be both a series' own and its kind's (a shape's Style beside the style flags): the
// kind of the value decides.
template <class T>
bool Takes(const TPropTable<T>& Table, const T& Object, const TChartStreamProperty& P) {
  // A name matches only when the entry is a colour entry or the value's kind agrees with what its
  // getter returns now.
  return std::any_of(Table.begin(), Table.end(), [&](const TPropDef<T>& D) {
    return D.Name == P.Name && (D.IsColor || D.Get(Object).Kind == P.Value.Kind);
  });
}

// Every value of the table, defaults included, to put back when a stream is refused.
template <class T>
std::vector<TChartStreamValue> Snapshot(const TPropTable<T>& Table, const T& Object) {
  // One value per entry, in table order. Restore relies on the table keeping that same order and
  // size.
  std::vector<TChartStreamValue> R;
  for (const TPropDef<T>& D : Table) R.push_back(D.Get(Object));
  return R;
}

// In table order (a brush's colour before its style); only what differs is set again, so that a
// refused stream costs no repaints.
template <class T>
void Restore(const TPropTable<T>& Table, T& Object, const std::vector<TChartStreamValue>& Saved) {
  // Compares each entry with its saved value and sets only the ones that changed.
  for (size_t i = 0; i < Table.size(); ++i)
    if (!(Table[i].Get(Object) == Saved[i])) Table[i].Set(Object, Saved[i]);
}

// Every item is appended before the check. Any non-string item, or a value that is not a list,
// refuses the property. An empty list is accepted and gives no names.
QStringList ExpectNames(const TChartStreamProperty& P, const QString& Owner) {
  QStringList R;
  bool Fits = P.Value.Kind == skList;
  for (const TChartStreamValue& I : P.Value.Items) {
    Fits = Fits && I.Kind == skString;
    R.append(I.Text);
  }
  if (!Fits)
    Refuse(QStringLiteral("Property %1 of %2 has the wrong kind of value").arg(P.Name, Owner));
  return R;
}

// Caps the nesting depth, the number of items and the length of text the reader will accept.
TStreamLimits ChartLimits() {
  TStreamLimits L;
  L.MaxDepth = MaxStreamDepth;
  L.MaxItems = MaxStreamItems;
  L.MaxText = MaxStreamText;
  return L;
}
}  // namespace

// Turns the writer's EComponentStreamError into a ChartException with the same message and no
// prefix.
QByteArray EncodeChartStream(const TChartStreamObject& Root) {
  try {
    return WriteComponentStream(Root);
  } catch (const EComponentStreamError& E) {
    throw ChartException(E.what());
  }
}

// Pos is where reading starts and where the object ended once it returns. The finiteness check
// runs only after the whole object has parsed.
TChartStreamObject DecodeChartStream(const QByteArray& Data, qsizetype& Pos) {
  TChartStreamObject Root;
  try {
    Root = ReadComponentStream(Data, Pos, ChartLimits());
  } catch (const EComponentStreamError& E) {
    Invalid(E.what());
  }
  CheckFinite(Root);
  return Root;
}

// The whole buffer must hold exactly one object. Any byte left after it makes the stream invalid.
TChartStreamObject DecodeChartStream(const QByteArray& Data) {
  qsizetype Pos = 0;
  TChartStreamObject Root = DecodeChartStream(Data, Pos);
  if (Pos != Data.size()) Invalid("bytes after the end");
  return Root;
}

std::vector<TChartStreamProperty> WriteAxisProperties(const TChartAxis& Axis) {
  // A default axis with no owner but the same orientation, side and depth, so each property is
  // compared with what an axis in this position starts with.
  const TChartAxis Default(nullptr, Axis.Horizontal(), Axis.OtherSide(), Axis.IsDepthAxis());
  return WriteTable(AxisTable(), Axis, &Default);
}

void ReadAxisProperties(TChartAxis& Axis, const std::vector<TChartStreamProperty>& Properties) {
  // The earlier flag is kept so that a read nested inside other loading leaves Loading as it found
  // it, on both the error and the normal path.
  const bool Was = Axis.Loading();
  Axis.SetLoading(true);
  try {
    for (const TChartStreamProperty& P : Properties)
      ReadTable(AxisTable(), Axis, P, QStringLiteral("an axis"));
  } catch (...) {
    Axis.SetLoading(Was);
    throw;
  }
  // The ends were read apart; ending the loading checks them together.
  Axis.SetLoading(Was);
}

TChartStreamObject WriteSeriesObject(const TChartSeries& Series) {
  TChartStreamObject O;
  // The class name is what FindSeriesClass later looks up on read, case-insensitively.
  O.ClassName = Series.ClassName();
  O.Name = Series.Name();
  const TChartSeriesClass* C = FindSeriesClass(O.ClassName);
  // A fresh series of the same class serves as the default. If the class is not registered,
  // Default stays null and every property is written.
  std::unique_ptr<TChartSeries> Default(C && C->Create ? C->Create() : nullptr);
  O.Properties = WriteTable(SeriesTable(), Series, Default.get());
  // Kind-specific properties go after the common ones, compared against the same default.
  for (TChartStreamProperty& P : WriteTable(SeriesKindTable(Series), Series, Default.get()))
    O.Properties.push_back(std::move(P));
  // Sources are written by name only. The reader binds them again after every series exists.
  if (!Series.DataSources().empty()) {
    QStringList Names;
    for (const TChartSeries* S : Series.DataSources()) Names.append(S->Name());
    std::vector<TChartStreamValue> Items;
    for (const QString& N : Names) Items.push_back(TStreamValue::OfString(N));
    O.Properties.push_back({QStringLiteral("DataSources"), TStreamValue::OfList(Items)});
  }
  // The function becomes the series' single child object. Its properties are compared with a new
  // instance of its own class.
  if (const TChartFunction* F = Series.Function()) {
    TChartStreamObject FO;
    FO.ClassName = F->ClassName();
    const std::unique_ptr<TChartFunction> FD = F->NewInstance();
    FO.Properties = WriteTable(FunctionTable(), *F, FD.get());
    O.Children.push_back(std::move(FO));
  }
  return O;
}

QStringList ReadSeriesObject(TChartSeries& Series, const TChartStreamObject& Object) {
  // Messages name the series by its name, or by its class when it has none.
  const QString Owner = Object.Name.isEmpty() ? Object.ClassName : Object.Name;
  QStringList Sources;
  // The name is set before any property is read, so that errors and later source binding see it.
  Series.SetName(Object.Name);
  for (const TChartStreamProperty& P : Object.Properties) {
    // Source names are only collected here and returned. ReadChartComponents binds them once all
    // series exist.
    if (P.Name == QLatin1String("DataSources"))
      Sources = ExpectNames(P, Owner);
    else if (Takes(SeriesKindTable(Series), Series, P))
      ReadTable(SeriesKindTable(Series), Series, P, Owner);
    else
      ReadTable(SeriesTable(), Series, P, Owner);
  }
  // A series has at most one function, so a second child refuses the whole series.
  if (Object.Children.size() > 1)
    Refuse(QStringLiteral("Series %1 has more than one function").arg(Owner));
  if (!Object.Children.empty()) {
    const TChartStreamObject& FO = Object.Children.front();
    // The function is filled in completely before SetFunction. If a property is refused, the
    // series is left without a partly read function.
    std::unique_ptr<TChartFunction> F = CreateChartFunctionByName(FO.ClassName);
    if (!F) Refuse(QStringLiteral("Unknown function class %1").arg(FO.ClassName));
    for (const TChartStreamProperty& P : FO.Properties)
      ReadTable(FunctionTable(), *F, P, FO.ClassName);
    Series.SetFunction(std::move(F));
  }
  return Sources;
}

TChartStreamObject ChartComponent(const TCustomAxisPanel& Chart) {
  TChartStreamObject Root;
  // Taken from the Qt meta-object, so the stream records the panel's most-derived Qt class.
  Root.ClassName = QString::fromLatin1(Chart.metaObject()->className());
  Root.Name = Chart.Name();
  const TChart New;
  // Panel properties are compared with a new TChart.
  Root.Properties = WriteTable(PanelTable(), Chart, static_cast<const TCustomAxisPanel*>(&New));
  // Titles, walls and legend are written only when the panel is a TCustomChart.
  if (const auto* C = qobject_cast<const TCustomChart*>(&Chart))
    for (TChartStreamProperty& P :
         WriteTable(ChartPartsTable(), *C, static_cast<const TCustomChart*>(&New)))
      Root.Properties.push_back(std::move(P));
  // Assumes Axes() holds at least five axes. Each property is prefixed with the axis name and a
  // dot; for example, an axis property Maximum of the third axis becomes "LeftAxis.Maximum".
  for (int i = 0; i < 5; ++i)
    for (TChartStreamProperty& P : WriteAxisProperties(*Chart.Axes()[size_t(i)])) {
      P.Name = AxisNames[i] + QLatin1Char('.') + P.Name;
      Root.Properties.push_back(std::move(P));
    }
  // Series become child objects in the chart's own order.
  for (int i = 0; i < Chart.SeriesCount(); ++i)
    Root.Children.push_back(WriteSeriesObject(*Chart.GetSeries(i)));
  return Root;
}

QByteArray WriteChartComponents(const TCustomAxisPanel& Chart) {
  return EncodeChartStream(ChartComponent(Chart));
}

std::vector<std::unique_ptr<TChartSeries>> ReadChartComponents(TCustomAxisPanel& Chart,
                                                               const QByteArray& Data) {
  // Decoding happens before anything is snapshot or changed, so a malformed stream leaves the
  // chart untouched.
  const TChartStreamObject Root = DecodeChartStream(Data);
  // What the chart had, to put back when anything in the stream is refused.
  auto* Parts = qobject_cast<TCustomChart*>(&Chart);
  const std::vector<TChartStreamValue> SavedPanel = Snapshot(PanelTable(), Chart);
  const std::vector<TChartStreamValue> SavedParts =
      Parts ? Snapshot(ChartPartsTable(), *Parts) : std::vector<TChartStreamValue>();
  std::vector<std::unique_ptr<TChartAxis>> SavedAxes;
  // Each axis is copied through Assign into an ownerless axis of the same position, for the
  // restore path.
  for (const TChartAxis* A : Chart.Axes()) {
    SavedAxes.push_back(
        std::make_unique<TChartAxis>(nullptr, A->Horizontal(), A->OtherSide(), A->IsDepthAxis()));
    SavedAxes.back()->Assign(*A);
  }
  std::vector<std::unique_ptr<TChartSeries>> Created;
  try {
    const QString Owner = QStringLiteral("the chart");
    // Axis properties are gathered first and read after every root property, so each axis gets all
    // of its properties within a single loading bracket.
    std::vector<TChartStreamProperty> AxisProperties[5];
    for (const TChartStreamProperty& Q : Root.Properties) {
      // The name is split at its first dot. For example, "LeftAxis.Title.Caption" goes to axis 2
      // as "Title.Caption". A name without a dot never goes to an axis.
      const qsizetype Dot = Q.Name.indexOf(QLatin1Char('.'));
      int I = 0;
      while (I < 5 && (Dot < 0 || AxisNames[I] != Q.Name.left(Dot))) ++I;
      if (I < 5)
        AxisProperties[I].push_back({Q.Name.mid(Dot + 1), Q.Value});
      else if (Parts && HasProp(ChartPartsTable(), Q.Name))
        ReadTable(ChartPartsTable(), *Parts, Q, Owner);
      else
        ReadTable(PanelTable(), Chart, Q, Owner);
    }
    for (int I = 0; I < 5; ++I) ReadAxisProperties(*Chart.Axes()[size_t(I)], AxisProperties[I]);
    const std::vector<TChartStreamObject>& SeriesObjects = Root.Children;
    std::vector<QStringList> Sources;
    for (const TChartStreamObject& O : SeriesObjects) {
      // Unregistered classes are refused. Non-empty names must be unique among the series read
      // from this stream; empty names are not checked.
      const TChartSeriesClass* C = FindSeriesClass(O.ClassName);
      if (!C || !C->Create) Refuse(QStringLiteral("Unknown series class %1").arg(O.ClassName));
      if (!O.Name.isEmpty())
        for (const auto& S : Created)
          if (S->Name() == O.Name) Refuse(QStringLiteral("Two series are named %1").arg(O.Name));
      Created.emplace_back(C->Create());
      Sources.push_back(ReadSeriesObject(*Created.back(), O));
      // The parent chart is set only after the series' own properties have been read.
      Created.back()->SetParentChart(&Chart);
    }
    // The sources are bound once every series exists, by name: among the series read, then
    // among those the chart had.
    auto Named = [&](const QString& Name) -> TChartSeries* {
      // An empty name never matches. The series read from the stream are searched before those the
      // chart already had.
      if (Name.isEmpty()) return nullptr;
      for (const auto& S : Created)
        if (S->Name() == Name) return S.get();
      for (int k = 0; k < Chart.SeriesCount(); ++k)
        if (Chart.GetSeries(k)->Name() == Name) return Chart.GetSeries(k);
      return nullptr;
    };
    // Sources[i] belongs to Created[i], because both were pushed in the same loop iteration.
    for (size_t i = 0; i < Created.size(); ++i) {
      std::vector<TChartSeries*> List;
      for (const QString& Name : Sources[i]) {
        TChartSeries* Found = Named(Name);
        if (!Found) Refuse(QStringLiteral("Unknown data source %1").arg(Quoted(Name)));
        List.push_back(Found);
      }
      // Series without sources get no Loaded call.
      if (!List.empty()) Created[i]->Loaded(List);
    }
  } catch (...) {
    // The new series are destroyed first. Then the axes, panel and parts are set back from the
    // snapshot, and the exception is rethrown to the caller.
    Created.clear();
    for (size_t i = 0; i < SavedAxes.size(); ++i) Chart.Axes()[i]->Assign(*SavedAxes[i]);
    Restore(PanelTable(), Chart, SavedPanel);
    if (Parts) Restore(ChartPartsTable(), *Parts, SavedParts);
    throw;
  }
  // The series that were read belong to the caller, in stream order.
  return Created;
}
