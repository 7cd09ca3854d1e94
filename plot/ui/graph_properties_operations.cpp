// The "Operations" page of the properties dialog: new series from the graph's series.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/app_services.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "plot/layers/series.h"
#include "plot/ui/graph_properties.h"
#include "plot/ui/plot.h"
#include "plot/ui/series_operations.h"

namespace {
TSpeedButton* Speed(QWidget* Parent, const char* Name, const QString& Caption,
                    const QString& Hint = {}) {
  auto* B = new TSpeedButton(Parent);
  B->setObjectName(QString::fromLatin1(Name));
  B->SetCaption(Caption);
  if (!Hint.isEmpty()) B->SetHint(Hint);
  return B;
}
}  // namespace

void TfmGraphProperties::BuildOperationsPage(QWidget* Page) {
  auto* Grid = new QGridLayout(Page);
  tbSeries = new QListWidget(Page);
  tbSeries->setObjectName(QStringLiteral("tbSeries"));
  // The list spans rows 0 to 6 of column 0. With column 0 given the stretch below, the list takes
  // any extra width the page gets.
  Grid->addWidget(tbSeries, 0, 0, 7, 1);

  // Makes a read-only edit. These edits show the names of the chosen operands, and only
  // ChooseFirstClick and ChooseSecondClick fill them.
  auto ReadOnly = [&](const char* Name) {
    auto* E = new TEdit(Page);
    E->setObjectName(QString::fromLatin1(Name));
    E->setReadOnly(true);
    return E;
  };
  // The two ">>" buttons copy the list's current series into the first or the second operand.
  SpeedButton7 = Speed(Page, "SpeedButton7", QStringLiteral(">>"));
  SpeedButton8 = Speed(Page, "SpeedButton8", QStringLiteral(">>"));
  edFirst = ReadOnly("edFirst");
  edSecond = ReadOnly("edSecond");
  Grid->addWidget(new QLabel(QStringLiteral("1st Series"), Page), 0, 1);
  Grid->addWidget(SpeedButton7, 1, 1);
  Grid->addWidget(edFirst, 1, 2, 1, 3);
  Grid->addWidget(new QLabel(QStringLiteral("2nd Series"), Page), 2, 1);
  Grid->addWidget(SpeedButton8, 3, 1);
  Grid->addWidget(edSecond, 3, 2, 1, 3);

  sbAdd = Speed(Page, "sbAdd", QStringLiteral("+"), QStringLiteral("Add"));
  sbSubtract = Speed(Page, "sbSubtract", QStringLiteral("-"), QStringLiteral("Subtract"));
  sbMultiply = Speed(Page, "sbMultiply", QStringLiteral("x"), QStringLiteral("Multpy"));
  sbDivide = Speed(Page, "sbDivide", QStringLiteral("/"), QStringLiteral("Divide"));
  auto* Ops = new QHBoxLayout;
  // Each operation button is at least as wide as its hint height. All four start disabled and are
  // enabled once both operand edits hold a name.
  for (TSpeedButton* B : {sbAdd, sbSubtract, sbMultiply, sbDivide}) {
    B->setMinimumWidth(B->sizeHint().height());
    Ops->addWidget(B);
    B->setEnabled(false);
  }
  Ops->addStretch(1);
  Grid->addLayout(Ops, 4, 1, 1, 4);

  // Derivative and Fit act on the list's current row. They stay disabled, together with the degree
  // controls, until SeriesListClick sees a current row.
  btDeriv2 = new QPushButton(QStringLiteral("Derivative"), Page);
  btDeriv2->setObjectName(QStringLiteral("btDeriv2"));
  btFit = new QPushButton(QStringLiteral("Fit"), Page);
  btFit->setObjectName(QStringLiteral("btFit"));
  lbDegree = new QLabel(QStringLiteral("Degrees"), Page);
  lbDegree->setObjectName(QStringLiteral("lbDegree"));
  // Held here until Fit is pressed.
  edDegree = NumberField(
      Page, QStringLiteral("edDegree"),
      std::make_unique<GraphValidates::TIntRule>(1, 40, QStringLiteral("Polynomial degree")));
  // The degree starts at 1; its rule accepts 1 to 40, and FitClick checks it through CheckEdits
  // before the value is used.
  edDegree->ShowValue(1);
  Grid->addWidget(btDeriv2, 5, 1, 1, 2);
  Grid->addWidget(lbDegree, 6, 1);
  Grid->addWidget(edDegree, 6, 2);
  Grid->addWidget(btFit, 6, 3);
  Grid->setColumnStretch(0, 1);
  Grid->setRowStretch(7, 1);
  for (QWidget* W : {static_cast<QWidget*>(btDeriv2), static_cast<QWidget*>(btFit),
                     static_cast<QWidget*>(lbDegree), static_cast<QWidget*>(edDegree)})
    W->setEnabled(false);

  // Both a click and a change of the current row go to SeriesListClick, so moving through the list
  // with the keyboard also enables Derivative and Fit.
  connect(tbSeries, &QListWidget::itemClicked, this, Guarded([this] { SeriesListClick(); }));
  connect(tbSeries, &QListWidget::currentRowChanged, this, Guarded([this] { SeriesListClick(); }));
  connect(SpeedButton7, &TSpeedButton::Click, this, Guarded([this] { ChooseFirstClick(); }));
  connect(SpeedButton8, &TSpeedButton::Click, this, Guarded([this] { ChooseSecondClick(); }));
  // Each operation passes its own symbol ('+', '-', 'x' or '/') to OperationClick, which hands it
  // on unchanged to AddArithmeticSeries.
  connect(sbAdd, &TSpeedButton::Click, this, Guarded([this] { OperationClick(u'+'); }));
  connect(sbSubtract, &TSpeedButton::Click, this, Guarded([this] { OperationClick(u'-'); }));
  connect(sbMultiply, &TSpeedButton::Click, this, Guarded([this] { OperationClick(u'x'); }));
  connect(sbDivide, &TSpeedButton::Click, this, Guarded([this] { OperationClick(u'/'); }));
  connect(btDeriv2, &QPushButton::clicked, this, Guarded([this] { DerivativeClick(); }));
  connect(btFit, &QPushButton::clicked, this, Guarded([this] { FitClick(); }));
}

// Only the list is refilled. The operand edits and their handles keep whatever was chosen before.
void TfmGraphProperties::LoadOperations() { FillSeriesList(); }

// Loading is raised while the list is rebuilt and then set back to its previous value, so a call
// made inside another load does not lower it early.
void TfmGraphProperties::FillSeriesList() {
  const bool WasLoading = Loading;
  Loading = true;
  tbSeries->clear();
  FSeriesRows.clear();
  // The top-most series first; each row holds a handle to its series, whatever else the layers
  // hold.
  for (int I = Graph->LayerCount() - 1; I >= 0; --I) {
    auto* S = dynamic_cast<TSeries*>(Graph->GetLayer(I));
    if (!S) continue;
    new QListWidgetItem(S->Name, tbSeries);
    FSeriesRows.emplace_back(S);
  }
  Loading = WasLoading;
}

// Gives nullptr for any row outside FSeriesRows, including -1 when nothing is current; otherwise
// gives whatever the row's handle yields.
TSeries* TfmGraphProperties::SeriesOfRow(int Row) const {
  if (Row < 0 || Row >= static_cast<int>(FSeriesRows.size())) return nullptr;
  return static_cast<TSeries*>(FSeriesRows[Row].Get());
}

void TfmGraphProperties::SeriesListClick() {
  // Returns without enabling anything when Begin fails or there is no current row; nothing on this
  // page disables these controls again.
  if (!Begin() || tbSeries->currentRow() < 0) return;
  for (QWidget* W : {static_cast<QWidget*>(btDeriv2), static_cast<QWidget*>(btFit),
                     static_cast<QWidget*>(lbDegree), static_cast<QWidget*>(edDegree)})
    W->setEnabled(true);
}

void TfmGraphProperties::ChooseFirstClick() {
  // Uses the current row, not the row last clicked; an out-of-range row leaves the operand
  // unchanged.
  TSeries* S = SeriesOfRow(tbSeries->currentRow());
  if (!S) return;
  edFirst->setText(S->Name);
  // A handle is kept, not the pointer, so a series deleted later shows up as null in
  // OperationClick.
  FirstSeries = TLayerHandle(S);
  // The text of the other edit is what marks the other operand as chosen; the four buttons are
  // enabled only once both are set.
  if (!edSecond->text().isEmpty())
    for (TSpeedButton* B : {sbAdd, sbSubtract, sbMultiply, sbDivide}) B->setEnabled(true);
}

void TfmGraphProperties::ChooseSecondClick() {
  TSeries* S = SeriesOfRow(tbSeries->currentRow());
  if (!S) return;
  edSecond->setText(S->Name);
  SecondSeries = TLayerHandle(S);
  if (!edFirst->text().isEmpty())
    for (TSpeedButton* B : {sbAdd, sbSubtract, sbMultiply, sbDivide}) B->setEnabled(true);
}

// Both operands come from the same list, so A and B may be the same series.
void TfmGraphProperties::OperationClick(QChar Op) {
  auto* A = static_cast<TSeries*>(FirstSeries.Get());
  auto* B = static_cast<TSeries*>(SecondSeries.Get());
  // An operand deleted since it was chosen is chosen no more.
  if (!A || !B) {
    // Only the edit of a missing operand is cleared, so a surviving choice stays. All four buttons
    // are disabled until a new choice is made.
    if (!A) edFirst->clear();
    if (!B) edSecond->clear();
    for (TSpeedButton* Button : {sbAdd, sbSubtract, sbMultiply, sbDivide})
      Button->setEnabled(false);
    return;
  }
  AddArithmeticSeries(Graph, *A, *B, Op);
  // Both series lists are rebuilt (LoadSeriesPage, then FillSeriesList) so the new series has rows
  // and handles.
  ReloadSeriesLists();
  Changed();
}

void TfmGraphProperties::DerivativeClick() {
  // Warns instead of acting when no row is current. After the series is added the dialog is
  // repainted, but Changed is not called as it is in OperationClick and FitClick.
  TSeries* S = SeriesOfRow(tbSeries->currentRow());
  if (!S) {
    MessageDlg(QStringLiteral("Select series for create derivative"), mtWarning, mbOK);
    return;
  }
  AddDerivativeSeries(Graph, *S);
  ReloadSeriesLists();
  Repaint();
}

void TfmGraphProperties::FitClick() {
  // CheckEdits runs first so an invalid degree stops the fit. A false result from AddFitSeries
  // means nothing was added, so the lists are not reloaded.
  if (!CheckEdits()) return;
  TSeries* S = SeriesOfRow(tbSeries->currentRow());
  if (!S) return;
  if (!AddFitSeries(Graph, *S, edDegree->IntValue())) return;
  ReloadSeriesLists();
  Changed();
}
