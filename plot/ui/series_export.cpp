/*
 * Lists the points of chosen series as text and copies that text to the clipboard or a file. Load
 * fills the series list from the graph's layers, top layer first, keeping a handle per row. Any
 * change of selection, column order, header boxes or delimiter rebuilds the listing in the memo,
 * and both copy paths read it back from there. A listed series gets optional name, title,
 * axis-name and foot lines, then one line per point, then a blank line; the X and Y column edits
 * only choose which value comes first.
 */
#include "plot/ui/series_export.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/app_services.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "plot/core/graph.h"
#include "plot/core/graph_validates.h"
#include "plot/layers/series.h"
#include "plot/ui/plot.h"

namespace {
// Shown both by the column edits' rule and when both axis names are asked for under an invalid
// column order.
const QString ColumnsMessage =
    QStringLiteral("X Column, Y Column must be in range[1..2] and X Colunm not equal Y Column");
}  // namespace

namespace {
const QString NoUserDelimiter = QStringLiteral("(none)");

// Nine significant digits in FormatGeneral's format.
QString PointText(double V) { return QString::fromStdString(FormatGeneral(V, 9)); }
}  // namespace

QString ExportPad(const QString& S) {
  const qsizetype L = S.size();
  // leftJustified never cuts, so 16 or more characters stay as they are. Examples: "1.5" (3
  // characters) is padded to 24, "0.1234567" (9) to 12, "12345.6789" (10) to 16.
  if (L >= 10) return S.leftJustified(16, QLatin1Char(' '));
  // (10 - L) * 2 blanks, then more up to (10 - L) * 2 + 10 characters in all.
  return S.leftJustified(30 - 2 * L, QLatin1Char(' '));
}

TfmExports::TfmExports(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("fmExports"));
  SetBorderStyle(bsDialog);
}

TfmExports::~TfmExports() = default;

void TfmExports::FormCreate() {
  setWindowTitle(QStringLiteral("Export"));
  auto* Top = new QHBoxLayout(this);
  auto* Left = new QVBoxLayout;
  auto* Right = new QVBoxLayout;
  Top->addLayout(Left);
  Top->addLayout(Right, 1);

  clSeries = new QListWidget(this);
  clSeries->setObjectName(QStringLiteral("clSeries"));
  // Several series can be listed at once, in list order.
  clSeries->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Left->addWidget(clSeries, 1);

  auto* Columns = new QGridLayout;
  // The two columns are the first and the second, in either order.
  for (TNumberEdit** E : {&edXColumn, &edYColumn}) {
    const bool X = E == &edXColumn;
    *E = new TNumberEdit(this);
    (*E)->setObjectName(X ? QStringLiteral("edXColumn") : QStringLiteral("edYColumn"));
    (*E)->SetRule(std::make_unique<GraphValidates::TIntRule>(
        1, 2, X ? QStringLiteral("X Column") : QStringLiteral("Y Column")));
    (*E)->SetMessage(ColumnsMessage);
    (*E)->ShowValue(X ? 1 : 2);
  }
  Columns->addWidget(new QLabel(QStringLiteral("X column"), this), 0, 0);
  Columns->addWidget(edXColumn, 0, 1);
  Columns->addWidget(new QLabel(QStringLiteral("Y column"), this), 1, 0);
  Columns->addWidget(edYColumn, 1, 1);
  Left->addLayout(Columns);

  auto Check = [this](const char* Name, const char* Text) {
    auto* B = new QCheckBox(QString::fromLatin1(Text), this);
    B->setObjectName(QString::fromLatin1(Name));
    return B;
  };
  chName = Check("chName", "Name");
  chTitle = Check("chTitle", "Title");
  chXAxis = Check("chXAxis", "X Axis");
  chYAxis = Check("chYAxis", "Y Axis");
  chFoot = Check("chFoot", "Foot");
  for (QCheckBox* B : {chName, chTitle, chXAxis, chYAxis, chFoot}) Left->addWidget(B);

  rgDelimiters = new TRadioGroup(this);
  rgDelimiters->setObjectName(QStringLiteral("rgDelimiters"));
  rgDelimiters->SetCaption(QStringLiteral("Delimiters"));
  rgDelimiters->SetItems({QStringLiteral("Automatic"), QStringLiteral("Space"),
                          QStringLiteral("Comma"), QStringLiteral("Tab"), QStringLiteral("Slash"),
                          QStringLiteral("User define")});
  // Automatic pads the first column so the listing lines up; the other choices put the delimiter
  // between bare values.
  rgDelimiters->SetItemIndex(diAutomatic);
  Left->addWidget(rgDelimiters);
  Left->addWidget(new QLabel(QStringLiteral("User delimiters"), this));
  // The edit shows "(none)" and stays disabled until User define is chosen.
  edUserDefine = new TEdit(NoUserDelimiter, this);
  edUserDefine->setObjectName(QStringLiteral("edUserDefine"));
  edUserDefine->setEnabled(false);
  Left->addWidget(edUserDefine);

  Memo1 = new QListWidget(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setMinimumSize(360, 300);
  // Fixed-width, so the padded Automatic columns line up.
  QFont Fixed(QStringLiteral("Courier New"));
  Fixed.setStyleHint(QFont::Monospace);
  Memo1->setFont(Fixed);
  Right->addWidget(Memo1, 1);
  auto* Buttons = new QHBoxLayout;
  btClipboard = new QPushButton(QStringLiteral("Copy to &Clipboard"), this);
  btClipboard->setObjectName(QStringLiteral("btClipboard"));
  btFile = new QPushButton(QStringLiteral("Copy to &file"), this);
  btFile->setObjectName(QStringLiteral("btFile"));
  btClose = new QPushButton(QStringLiteral("C&lose"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  chClearClipboard = Check("chClearClipboard", "Clear clipboard");
  for (QPushButton* B : {btClipboard, btFile, btClose}) {
    B->setAutoDefault(false);
    Buttons->addWidget(B);
  }
  Right->addWidget(chClearClipboard);
  Right->addLayout(Buttons);
  SetButtonModalResult(btClose, mrCancel);

  // Every option rebuilds the listing at once, so the copies take what the memo currently shows.
  connect(clSeries, &QListWidget::itemSelectionChanged, this, Guarded([this] { BuildListing(); }));
  for (TNumberEdit* E : {edXColumn, edYColumn})
    connect(E, &TNumberEdit::Applied, this, Guarded([this] { BuildListing(); }));
  for (QCheckBox* B : {chName, chTitle, chXAxis, chYAxis, chFoot})
    connect(B, &QCheckBox::clicked, this, Guarded([this] { BuildListing(); }));
  connect(rgDelimiters, &TRadioGroup::Click, this, Guarded([this] { DelimitersClick(); }));
  connect(edUserDefine, &QLineEdit::editingFinished, this, Guarded([this] { UserDefineExit(); }));
  connect(btClipboard, &QPushButton::clicked, this, Guarded([this] { CopyToClipboardClick(); }));
  connect(btFile, &QPushButton::clicked, this, Guarded([this] { CopyToFileClick(); }));
}

void TfmExports::Load(TPlot* APlot) {
  Plot = APlot;
  clSeries->clear();
  FSeries.clear();
  TGraph* G = Plot ? Plot->Graph() : nullptr;
  if (!G) return;
  // Layers run from the last to the first, and the list rows and FSeries grow together, so row P's
  // series is FSeries[P].
  for (int I = G->LayerCount() - 1; I >= 0; --I)
    if (auto* S = dynamic_cast<TSeries*>(G->GetLayer(I))) {
      FSeries.emplace_back(S);
      clSeries->addItem(S->Name);
    }
}

void TfmExports::Execute(TPlot* APlot) {
  Load(APlot);
  ShowModal();
}

void TfmExports::FormShow() {
  if (clSeries->count() == 0) return;
  clSeries->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  BuildListing();
}

QString TfmExports::Delimiter() const {
  switch (rgDelimiters->ItemIndex()) {
    case diComma:
      return QStringLiteral(",");
    case diTab:
      return QStringLiteral("\t");
    case diSlash:
      return QStringLiteral("/");
    case diUserDefine:
      return edUserDefine->text();
    default:
      // Automatic and Space both separate by one blank; Automatic also pads.
      return QStringLiteral(" ");
  }
}

void TfmExports::BuildListing() {
  // With nothing selected the memo keeps its last listing.
  if (!Plot || clSeries->selectedItems().isEmpty()) return;
  Memo1->clear();
  TGraph* G = Plot->Graph();
  const bool Automatic = rgDelimiters->ItemIndex() == diAutomatic;
  auto Pad = [Automatic](const QString& S) { return Automatic ? ExportPad(S) : S; };
  const QString D = Delimiter();
  const QString XCol = edXColumn->text(), YCol = edYColumn->text();
  // The column edits are compared as text: only the pairs "1","2" and "2","1" give an order, and
  // under any other pair no points are listed.
  const bool XFirst = XCol == QLatin1String("1") && YCol == QLatin1String("2");
  const bool YFirst = XCol == QLatin1String("2") && YCol == QLatin1String("1");
  for (int P = 0; P < clSeries->count(); ++P) {
    // Rows past FSeries have no handle and are skipped.
    if (!clSeries->item(P)->isSelected() || P >= static_cast<int>(FSeries.size())) continue;
    auto* S = static_cast<TSeries*>(FSeries[P].Get());
    // A handle that yields no series is skipped.
    if (!S) continue;
    if (chName->isChecked()) Memo1->addItem(S->Name);
    if (chTitle->isChecked()) Memo1->addItems(G->Title.Lines);
    // The axis names come from the graph, so every series gets the same header.
    const QString XName = G->XAxis->Name, YName = G->YAxis->Name;
    if (chXAxis->isChecked() && chYAxis->isChecked()) {
      // Both names need an order to line up with the values; the listing stops here, partly built.
      if (!XFirst && !YFirst) {
        ShowError(ColumnsMessage);
        FocusRefused(edXColumn);
        return;
      }
      // Only the first column is padded, so the second needs no trailing blanks.
      Memo1->addItem(XFirst ? Pad(XName) + D + YName : Pad(YName) + D + XName);
    } else if (chXAxis->isChecked()) {
      Memo1->addItem(XName);
    } else if (chYAxis->isChecked()) {
      Memo1->addItem(YName);
    }
    if (XFirst || YFirst)
      for (int I = 0; I < S->Count(); ++I) {
        const TGraphData* Pt = S->PointAt(I);
        const QString X = PointText(Pt->X), Y = PointText(Pt->Y);
        // Example, Automatic with X first: the point (1.5, 2) gives "1.5" padded to 24 characters,
        // then " 2".
        Memo1->addItem(XFirst ? Pad(X) + D + Y : Pad(Y) + D + X);
      }
    if (chFoot->isChecked()) Memo1->addItems(G->Foot.Lines);
    // A blank line ends each series' block.
    Memo1->addItem(QString());
  }
}

void TfmExports::DelimitersClick() {
  if (rgDelimiters->ItemIndex() == diUserDefine) {
    // The edit is emptied for typing; the listing is rebuilt when editing finishes.
    edUserDefine->clear();
    edUserDefine->setEnabled(true);
    edUserDefine->setFocus();
    return;
  }
  edUserDefine->setText(NoUserDelimiter);
  edUserDefine->setEnabled(false);
  BuildListing();
}

void TfmExports::UserDefineExit() {
  if (rgDelimiters->ItemIndex() != diUserDefine) return;
  // Choosing User define and leaving the edit empty falls back to Comma.
  if (edUserDefine->text().isEmpty()) {
    rgDelimiters->SetItemIndex(diComma);  // its click rebuilds
    return;
  }
  BuildListing();
}

QStringList TfmExports::Listing() const {
  QStringList L;
  for (int I = 0; I < Memo1->count(); ++I) L << Memo1->item(I)->text();
  return L;
}

void TfmExports::CopyToClipboardClick() {
  if (chClearClipboard->isChecked()) ClearClipboard();
  QString Text;
  // Every line, the last too, ends in CR LF.
  for (const QString& Line : Listing()) Text += Line + QStringLiteral("\r\n");
  SetClipboardText(Text);
}

void TfmExports::CopyToFileClick() {
  TSaveDialog D;
  D.Title = QStringLiteral("Save to file");
  D.Filter = QStringLiteral("TEXT files (*.*)|*.*");
  // Replacing a file asks first.
  D.OverwritePrompt = true;
  if (D.Execute()) SaveListing(D.FileName);
}

bool TfmExports::SaveListing(const QString& FileName) {
  // The file is written from the memo, not rebuilt.
  const TFileStatus S = WriteTextLines(FileName, Listing());
  if (!S.Ok())
    ShowError(FileFailureText(S, QStringLiteral("Can not create file"),
                              QStringLiteral("The data are not saved.")));
  return S.Ok();
}

void ShowSeriesExportDialog(TPlot& Plot) {
  // The form lives for this modal run only and is destroyed when it returns.
  std::unique_ptr<TfmExports> D(CreateForm<TfmExports>(Plot.window()));
  D->Execute(&Plot);
}
