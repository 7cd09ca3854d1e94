/*
 * Builds the matrix window and keeps its three grids, size fields and labels in step. Every grid
 * keeps row 0 and column 0 for labels, so a grid of R data rows has R + 1 rows. A size the user
 * types waits until it is taken, by Enter, leaving the field or a grid command. SizeChanged then
 * spreads it to the operands the chosen Operation links, and ApplySizes resizes the grids under
 * the Updating flag so their own change handlers stay quiet. Relabel rewrites the header cells and
 * the operation line after each change. Copy, paste and file output work on data cells only.
 */
#include "app/matrix/fm_matrix.h"

#include <QAbstractItemDelegate>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/common/decimal_format.h"
#include "app/common/dm.h"
#include "app/common/engine_idle.h"
#include "app/common/help_topics.h"
#include "app/matrix/fm_mult.h"
#include "app/matrix/frm_view_r.h"
#include "platform/app_services.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/flag_guard.h"
#include "platform/help.h"
#include "platform/string_grid.h"
#include "platform/text_file.h"

// The window made at start-up; null until the program stores it here.
TfmMatrix* fmMatrix = nullptr;

namespace {

// Row 0 holds the labels Relabel writes, so a grid with RowCount 4 has 3 data rows.
int DataRows(const TStringGrid* G) { return G->RowCount() - 1; }
int DataCols(const TStringGrid* G) { return G->ColCount() - 1; }

// Inverse of DataRows and DataCols: 3 by 2 data cells give RowCount 4 and ColCount 3.
void SetDataSize(TStringGrid* G, int Rows, int Cols) {
  G->SetRowCount(Rows + 1);
  G->SetColCount(Cols + 1);
}

}  // namespace

// Validators are made after BuildControls because SizeEdit needs the size fields. Relabel follows
// them so their captions carry the operand names.
TfmMatrix::TfmMatrix(QWidget* Owner) : TForm(Owner) {
  setObjectName(QStringLiteral("fmMatrix"));
  setWindowTitle(QStringLiteral("Matrix"));
  BuildControls();
  for (int i = 0; i < 4; ++i) {
    // Each size field accepts 1 to 100, and its change callback goes through SizeEdited.
    SizeValidators[size_t(i)] = std::make_unique<Validates::TIntValidate>(
        1, 100, SizeEdit(i), this, QString(), [this, i](QLineEdit*) { SizeEdited(i); });
    // textEdited fires only for the user's typing, never for setText, so this flag tells a typed
    // change from one the program wrote.
    connect(SizeEdit(i), &QLineEdit::textEdited, this,
            [this, i] { FSizeEditing[size_t(i)] = true; });
    connect(SizeEdit(i), &QLineEdit::editingFinished, this, Guarded([this, i] { TakeSize(i); }));
  }
  // The exponent shown by the Power operation text until another is chosen.
  PowerN = 2;
  Relabel();
  UpdateButtons();
  DoCreate();
}

TfmMatrix::~TfmMatrix() {
  // The validators unhook from fields that are about to go.
  for (auto& V : SizeValidators) V.reset();
}

// Stores the companions without owning them; Mult and ViewR use them before making their own.
void TfmMatrix::SetCompanions(TfmMult* Mult, TfrmViewR* ViewR) {
  FMult = Mult;
  FViewR = ViewR;
}

// Returns the companion when one was given. Otherwise it makes one parented to this window on
// first use and reuses it after that.
TfmMult& TfmMatrix::Mult() {
  if (FMult) return *FMult;
  if (!FOwnMult) FOwnMult = std::make_unique<TfmMult>(this);
  return *FOwnMult;
}

TfrmViewR& TfmMatrix::ViewR() {
  if (FViewR) return *FViewR;
  if (!FOwnViewR) FOwnViewR = std::make_unique<TfrmViewR>(this);
  return *FOwnViewR;
}

// --- Layout --------------------------------------------------------------------------

TSpeedButton* TfmMatrix::MakeButton(const QString& Caption, const QString& Hint) {
  // A hint is set only when one is given; Print and -Col get none.
  auto* B = new TSpeedButton(this);
  B->SetCaption(Caption);
  if (!Hint.isEmpty()) B->SetHint(Hint);
  return B;
}

// Lays out one operand: Name, Rows and Columns fields over their labels, an optional Fill field,
// and the grid below. Object names come from Title, so "A" gives "edARows", "edAValue" and "sgA".
// C passes a null Value and gets no Fill field.
QWidget* TfmMatrix::BuildOperandPanel(const QString& Title, QLineEdit*& Name, QLineEdit*& Rows,
                                      QLineEdit*& Cols, QLineEdit** Value, TStringGrid*& Grid) {
  auto* Panel = new QWidget(this);
  auto* V = new QVBoxLayout(Panel);
  V->setContentsMargins(2, 2, 2, 2);
  auto* Fields = new QGridLayout;
  auto Edit = [Panel](const QString& ObjectName, const QString& Text, int Width) {
    auto* E = new TEdit(Text, Panel);
    E->setObjectName(ObjectName);
    E->setMaximumWidth(Width);
    return E;
  };
  Name = Edit(QStringLiteral("ed%1Name").arg(Title), Title, 60);
  Rows = Edit(QStringLiteral("ed%1Rows").arg(Title), QString(), 48);
  Cols = Edit(QStringLiteral("ed%1Cols").arg(Title), QString(), 48);
  Fields->addWidget(new QLabel(QStringLiteral("Name"), Panel), 0, 0);
  Fields->addWidget(Name, 1, 0);
  Fields->addWidget(new QLabel(QStringLiteral("Rows"), Panel), 0, 1);
  Fields->addWidget(Rows, 1, 1);
  Fields->addWidget(new QLabel(QStringLiteral("Columns"), Panel), 0, 2);
  Fields->addWidget(Cols, 1, 2);
  if (Value) {
    *Value = Edit(QStringLiteral("ed%1Value").arg(Title), QStringLiteral("0"), 90);
    (*Value)->setToolTip(QStringLiteral("Enter fills every cell with this value"));
    Fields->addWidget(new QLabel(QStringLiteral("Fill"), Panel), 0, 3);
    Fields->addWidget(*Value, 1, 3);
  }
  // The empty column after the fields takes the spare width, so the fields stay packed to the
  // left.
  Fields->setColumnStretch(4, 1);
  V->addLayout(Fields);
  Grid = new TStringGrid(Panel);
  Grid->setObjectName(QStringLiteral("sg%1").arg(Title));
  Grid->SetDefaultColWidth(64);
  Grid->SetDefaultRowHeight(22);
  Grid->setMinimumSize(200, 140);
  V->addWidget(Grid, 1);
  // Returned hidden. UpdateButtons reads whether pnB is hidden to decide the B commands.
  Panel->hide();
  return Panel;
}

// Builds the toolbar, the operation column, the A, B and C panels, and the list of kept results.
// It then connects every handler and sizes the window.
void TfmMatrix::BuildControls() {
  auto* Main = new QVBoxLayout(this);

  auto* Panel2 = new QHBoxLayout;
  sbPasteToA =
      MakeButton(QStringLiteral("Paste A"), QStringLiteral("Paste from clipboard to matrix A"));
  sbPasteToB =
      MakeButton(QStringLiteral("Paste B"), QStringLiteral("Paste from clipboard to matrix B"));
  sbAtoClip = MakeButton(QStringLiteral("A>Clip"), QStringLiteral("Copy matrix A to clipboard"));
  sbBtoClip = MakeButton(QStringLiteral("B>Clip"), QStringLiteral("Copy matrix B to clipboard"));
  sbCtoClip = MakeButton(QStringLiteral("C>Clip"), QStringLiteral("Copy matrix C to clipboard"));
  sbPrint = MakeButton(QStringLiteral("Print"), QString());
  sbSave = MakeButton(QStringLiteral("Save"), QStringLiteral("Svae to text file"));
  sbOpen = MakeButton(QStringLiteral("Save as"), QStringLiteral("Svae to text file"));
  sbCtoA = MakeButton(QStringLiteral("C>A"), QStringLiteral("Copy Matrix C to A"));
  sbCtoB = MakeButton(QStringLiteral("C>B"), QStringLiteral("Copy Matrix C to B"));
  sbAtoB = MakeButton(QStringLiteral("A>B"), QStringLiteral("Copy Matrix A to B"));
  sbBtoA = MakeButton(QStringLiteral("B>A"), QStringLiteral("Copy Matrix B to A"));
  for (TSpeedButton* B : {sbPasteToA, sbPasteToB, sbAtoClip, sbBtoClip, sbCtoClip, sbPrint, sbSave,
                          sbOpen, sbCtoA, sbCtoB, sbAtoB, sbBtoA})
    Panel2->addWidget(B);
  Panel2->addStretch();
  Main->addLayout(Panel2);

  // The edit bar stands under the operation buttons, where the column has room: in the toolbar's
  // row it made the window wider than a screen at large scale factors.
  auto* Panel10 = new QGridLayout;
  Panel10->setSpacing(2);
  sbAddRow = MakeButton(QStringLiteral("+Row"), QStringLiteral("Add New Row <Alt-Insert>"));
  sbDelRow = MakeButton(QStringLiteral("-Row"), QStringLiteral("Delete Row"));
  sbAddCol = MakeButton(QStringLiteral("+Col"), QStringLiteral("Add Column <Ctrl-Insert>"));
  sbDelCol = MakeButton(QStringLiteral("-Col"), QString());
  sbASwap = MakeButton(QStringLiteral("Swap"), QStringLiteral("Swap Rows/Columns"));
  SpeedButton1 = MakeButton(QStringLiteral("?"), QStringLiteral("Help"));
  // Place / 2 is the row and Place % 2 the column, so the six buttons fill three rows of two.
  // Help, at Place 5, lands in row 2, column 1.
  int Place = 0;
  for (TSpeedButton* B : {sbAddRow, sbDelRow, sbAddCol, sbDelCol, sbASwap, SpeedButton1}) {
    Panel10->addWidget(B, Place / 2, Place % 2);
    ++Place;
  }

  auto* Body = new QHBoxLayout;
  auto* Ops = new QVBoxLayout;
  auto Op = [this, Ops](const QString& Caption, const QString& Hint) {
    auto* B = new QPushButton(Caption, this);
    B->setToolTip(Hint);
    // Enter belongs to the fields and cells; as the window's default button, the first
    // operation button took it too and switched to Solve.
    B->setAutoDefault(false);
    Ops->addWidget(B);
    return B;
  };
  Solve = Op(QStringLiteral("Solve A(X)=B"), QStringLiteral("A[i,1]*X[1]+...+A[i,n]*X[n]=B[i]"));
  btAAddB = Op(QStringLiteral("A&+B=C"), QStringLiteral("Add A(n,m) to B(n,m) result C[n,m]"));
  btASubsB = Op(QStringLiteral("A&-B=C"), QStringLiteral("A(n,m) subtract B(n,m) result C[n,m]"));
  btAMultB = Op(QStringLiteral("A*B=C"), QStringLiteral("Multiply A(n,m) by B(m,n)"));
  btInverse = Op(QStringLiteral("&Inerse(A)=C"), QStringLiteral("Inverse A[n,n]=C[n,n]"));
  ptPowerA = Op(QStringLiteral("Power(A,n)=C"), QStringLiteral("Power A(m,m) by n"));
  btDeterminant = Op(QStringLiteral("det |A|=C[1,1]"), QStringLiteral("Determinant Matrix A"));
  sbMultArA = Op(QStringLiteral("r*A=C"), QStringLiteral("Scale prodact r*A result C"));
  Button2 = Op(QStringLiteral("f(Aij)=Cij"), QStringLiteral("Scale prodact r*A"));
  Ops->addSpacing(8);
  // "=" runs the operation chosen by the buttons above.
  Button1 = Op(QStringLiteral("="), QString());
  Ops->addSpacing(8);
  Ops->addLayout(Panel10);
  Ops->addStretch();
  Body->addLayout(Ops);

  auto* Grids = new QVBoxLayout;
  auto* Operands = new QHBoxLayout;
  pnA = BuildOperandPanel(QStringLiteral("A"), edAName, edARows, edACols, &edAValue, sgA);
  pnB = BuildOperandPanel(QStringLiteral("B"), edBName, edBRows, edBCols, &edBValue, sgB);
  Operands->addWidget(pnA, 1);
  Operands->addWidget(pnB, 1);
  Grids->addLayout(Operands, 1);
  // C's size follows from the operation, so its size fields are read-only and it has no Fill
  // field.
  pnC = BuildOperandPanel(QStringLiteral("C"), edCName, edCRows, edCCols, nullptr, sgC);
  edCRows->setReadOnly(true);
  edCCols->setReadOnly(true);
  Grids->addWidget(pnC, 1);
  // Shows the operation text that WriteOperationText writes.
  edOperation = new TEdit(this);
  edOperation->setObjectName(QStringLiteral("edOperation"));
  edOperation->setReadOnly(true);
  Grids->addWidget(edOperation);
  Body->addLayout(Grids, 1);

  auto* Rep = new QVBoxLayout;
  lbR = new QListWidget(this);
  lbR->setObjectName(QStringLiteral("lbR"));
  lbR->setMaximumWidth(160);
  Rep->addWidget(lbR, 1);
  auto* RepButtons = new QGridLayout;
  sbRtoA = MakeButton(QStringLiteral("R>A"), QStringLiteral("Copy selected matrix to A"));
  sbRtoB = MakeButton(QStringLiteral("R>B"), QStringLiteral("Copy selected matrix to B"));
  sbRView = MakeButton(QStringLiteral("Veiw R"), QStringLiteral("View matrix"));
  sbRPrint = MakeButton(QStringLiteral("Print R"), QStringLiteral("Print matrix"));
  RepButtons->addWidget(sbRtoA, 0, 0);
  RepButtons->addWidget(sbRtoB, 0, 1);
  RepButtons->addWidget(sbRView, 1, 0);
  RepButtons->addWidget(sbRPrint, 1, 1);
  Rep->addLayout(RepButtons);
  Body->addLayout(Rep);
  Main->addLayout(Body, 1);

  // Only the operand grids take typing; C is written by the operation.
  sgA->SetEditing(true);
  sgB->SetEditing(true);
  // These start disabled. UpdateButtons and GridEnter enable them once the window has an
  // operation, clipboard text, a result or a grid in focus.
  for (TSpeedButton* B :
       {sbPasteToA, sbPasteToB, sbAtoClip, sbBtoClip, sbCtoClip, sbPrint,  sbSave,
        sbCtoA,     sbCtoB,     sbAtoB,    sbBtoA,    sbAddRow,  sbDelRow, sbAddCol,
        sbDelCol,   sbASwap,    sbRtoA,    sbRtoB,    sbRView,   sbRPrint})
    B->setEnabled(false);

  // --- handlers ---
  auto On = [this](auto* Sender, auto Signal, auto Handler) {
    // Every handler is wrapped by Guarded before it is connected.
    connect(Sender, Signal, this, Guarded(Handler));
  };
  // Operation codes: 1 solve, 2 add, 3 multiply, 4 inverse, 5 power, 6 determinant, 7 subtract, 8
  // scalar product, 9 function of each cell.
  On(Solve, &QPushButton::clicked, [this] { ChooseOperation(1); });
  On(btAAddB, &QPushButton::clicked, [this] { ChooseOperation(2); });
  On(btAMultB, &QPushButton::clicked, [this] { ChooseOperation(3); });
  On(btInverse, &QPushButton::clicked, [this] { ChooseOperation(4); });
  On(ptPowerA, &QPushButton::clicked, [this] { ChooseOperation(5); });
  On(btDeterminant, &QPushButton::clicked, [this] { ChooseOperation(6); });
  On(btASubsB, &QPushButton::clicked, [this] { ChooseOperation(7); });
  On(sbMultArA, &QPushButton::clicked, [this] { ChooseOperation(8); });
  On(Button2, &QPushButton::clicked, [this] { ChooseOperation(9); });
  On(Button1, &QPushButton::clicked, [this] { Button1Click(); });
  // Only Enter fills: leaving the field must not overwrite a grid the user has typed into.
  On(edAValue, &QLineEdit::returnPressed, [this] { edAValueEnter(); });
  On(edBValue, &QLineEdit::returnPressed, [this] { edBValueEnter(); });
  // A rename rewrites the header cells, the validators' captions and the operation line.
  for (QLineEdit* E : {edAName, edBName, edCName})
    On(E, &QLineEdit::textChanged, [this] { Relabel(); });
  // A speed button takes no focus, so a size still being typed is not left by its click: a
  // command that works on the grids takes the typed sizes first, as "=" does, and a red one
  // stops it.
  auto OnGrids = [this, On](TSpeedButton* Sender, auto Handler) {
    On(Sender, &TSpeedButton::Click, [this, Handler] {
      // The command runs only when every visible size field holds a size in range.
      if (TakeSizes()) Handler();
    });
  };
  OnGrids(sbAtoB, [this] { CopyGrid(sgA, sgB); });
  OnGrids(sbBtoA, [this] { CopyGrid(sgB, sgA); });
  OnGrids(sbCtoA, [this] { CopyGrid(sgC, sgA); });
  OnGrids(sbCtoB, [this] { CopyGrid(sgC, sgB); });
  OnGrids(sbAtoClip, [this] { CopyToClipboard(sgA); });
  OnGrids(sbBtoClip, [this] { CopyToClipboard(sgB); });
  OnGrids(sbCtoClip, [this] { CopyToClipboard(sgC); });
  OnGrids(sbPasteToA, [this] { PasteFromClipboard(sgA); });
  OnGrids(sbPasteToB, [this] { PasteFromClipboard(sgB); });
  OnGrids(sbSave, [this] { SaveToTextFile(); });
  OnGrids(sbOpen, [this] { SaveToTextFile(); });
  OnGrids(sbPrint, [this] { Print(); });
  OnGrids(sbAddRow, [this] { AddRowClick(); });
  OnGrids(sbAddCol, [this] { AddColClick(); });
  OnGrids(sbDelRow, [this] { DelRowClick(); });
  OnGrids(sbDelCol, [this] { DelColClick(); });
  OnGrids(sbASwap, [this] { SwapClick(); });
  // Help, View R and Print R do not touch the grids, so they skip TakeSizes.
  On(SpeedButton1, &TSpeedButton::Click, [] { ShowHelpContext(HelpMatrix); });
  OnGrids(sbRtoA, [this] { RepositoryToGrid(sgA); });
  OnGrids(sbRtoB, [this] { RepositoryToGrid(sgB); });
  On(sbRView, &TSpeedButton::Click, [this] { ViewRepositoryItem(); });
  On(sbRPrint, &TSpeedButton::Click, [this] { PrintRepositoryItem(); });
  // Selecting a kept result enables the four R buttons.
  On(lbR, &QListWidget::currentRowChanged, [this] { UpdateButtons(); });
  On(sgA, &TStringGrid::Enter, [this] { GridEnter(sgA); });
  On(sgB, &TStringGrid::Enter, [this] { GridEnter(sgB); });
  On(sgC, &TStringGrid::Click, [this] { sgCClick(); });
  // A null clipboard leaves the paste buttons as UpdateButtons first set them.
  if (QClipboard* Clip = QGuiApplication::clipboard())
    On(Clip, &QClipboard::dataChanged, [this] { UpdateButtons(); });
  // The grid's context menu: only pasting has a command; the other entries are shown, as the
  // window has always listed them, but stay disabled.
  PopupClip = new QMenu(this);
  QAction* Paste = PopupClip->addAction(QStringLiteral("&Paste"));
  // The menu is attached only to sgA, so its Paste always targets A.
  connect(Paste, &QAction::triggered, this, Guarded([this] { PasteFromClipboard(sgA); }));
  for (const char* Item : {"Copy", "Insert &Row", "Insert &Column", "D&elete Row", "&Delete Colunm",
                           "Era&se Row", "Erase Colu&mn", "Erase &All"})
    PopupClip->addAction(QString::fromLatin1(Item))->setEnabled(false);
  sgA->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sgA, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { PopupClip->popup(sgA->viewport()->mapToGlobal(At)); });
  for (TStringGrid* G : {sgA, sgB}) {
    // Both operand grids route their key presses to GridKeyDown, which can consume a key by
    // setting it to 0.
    G->OnKeyDown = [this, G](int& Key, Qt::KeyboardModifiers Shift) { GridKeyDown(G, Key, Shift); };
    // Enter in an open cell editor commits the cell and runs the operation, once the editor
    // has closed.
    connect(G->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint Hint) {
              // Enter in the cell editor closes it with SubmitModelCache, and Tab does not. The
              // zero-delay timer lets the editor store its text before Button1Click reads the
              // grids.
              if (Hint == QAbstractItemDelegate::SubmitModelCache)
                QTimer::singleShot(0, this, Guarded([this] { Button1Click(); }));
            });
  }
  // Two 4 by 4 operands side by side, unless the screen is smaller.
  QSize Size(1020, 620);
  // The window is first bounded by the screen. It is then grown to the layout's minimum hint,
  // which wins when the screen is smaller: on an 800 by 600 screen the size is 800 by 600 unless
  // the hint is larger.
  if (const QScreen* S = screen()) Size = Size.boundedTo(S->availableGeometry().size());
  resize(Size.expandedTo(minimumSizeHint()));
}

// Multiplication is the operation chosen when the window shows.
void TfmMatrix::FormShow() { ChooseOperation(3); }

void TfmMatrix::FormCloseQuery(bool& CanClose) {
  // When CloseWhenIdle answers true, the close is refused for now.
  if (CloseWhenIdle(this)) CanClose = false;
}

// --- Sizes and labels ---------------------------------------------------------------------

TfmMatrix::TSizes TfmMatrix::CurrentSizes() const {
  // The order matches the fields of TSizes: A, B, then C, rows before columns.
  return {DataRows(sgA), DataCols(sgA), DataRows(sgB), DataCols(sgB), DataRows(sgC), DataCols(sgC)};
}

// Updating makes SizeChanged ignore the change callbacks these setText calls cause. Texts are
// written only when they differ, so an unchanged field sends no change at all.
void TfmMatrix::ApplySizes(const TSizes& S) {
  TFlagGuard Guard(Updating);
  auto Write = [](QLineEdit* E, int V) {
    const QString T = QString::number(V);
    if (E->text() != T) E->setText(T);
  };
  Write(edARows, S.ARows);
  Write(edACols, S.ACols);
  Write(edBRows, S.BRows);
  Write(edBCols, S.BCols);
  Write(edCRows, S.CRows);
  Write(edCCols, S.CCols);
  SetDataSize(sgA, S.ARows, S.ACols);
  SetDataSize(sgB, S.BRows, S.BCols);
  SetDataSize(sgC, S.CRows, S.CCols);
}

// Each applies its field's current validator value as a size. AfterGridKeyChange and SwapClick
// call them after writing the fields under Updating.
void TfmMatrix::edARowsChange() { SizeChanged(0, SizeValidators[0]->GetValue()); }
void TfmMatrix::edAColsChange() { SizeChanged(1, SizeValidators[1]->GetValue()); }
void TfmMatrix::edBRowsChange() { SizeChanged(2, SizeValidators[2]->GetValue()); }
void TfmMatrix::edBColsChange() { SizeChanged(3, SizeValidators[3]->GetValue()); }

// Which is 0 to 3: rows of A, columns of A, rows of B, columns of B. Other values index out of the
// array.
QLineEdit* TfmMatrix::SizeEdit(int Which) const {
  const std::array<QLineEdit*, 4> Edits{edARows, edACols, edBRows, edBCols};
  return Edits[size_t(Which)];
}

// Same numbering as SizeEdit: an even Which is rows and an odd one columns, below 2 it is A. Which
// 3 gives sgB's data columns.
int TfmMatrix::SizeInForce(int Which) const {
  const TStringGrid* G = Which < 2 ? sgA : sgB;
  return Which % 2 == 0 ? DataRows(G) : DataCols(G);
}

void TfmMatrix::SizeEdited(int Which) {
  // "10" on the way to "101" is no size the user asked for: nothing is applied before the
  // text is taken, so a red field never leaves its prefix applied.
  if (std::exchange(FSizeEditing[size_t(Which)], false)) {
    FSizeTyped[size_t(Which)] = true;
    return;
  }
  SizeChanged(Which, SizeValidators[size_t(Which)]->GetValue());
}

void TfmMatrix::TakeSize(int Which) {
  // Clears the typing flag so a later program change is not taken for typing.
  FSizeEditing[size_t(Which)] = false;
  // Nothing typed since the last take leaves the field alone.
  if (!std::exchange(FSizeTyped[size_t(Which)], false)) return;
  Validates::TIntValidate& V = *SizeValidators[size_t(Which)];
  const QString Text = SizeEdit(Which)->text();
  // A valid size is applied. A number out of 1 to 100, or one beyond int, stays red and unapplied.
  // Empty text or a lone sign is replaced by the size the grid has, so "" on A's rows of a 3-row
  // grid becomes "3".
  if (V.IsValid()) {
    SizeChanged(Which, V.GetValue());
  } else if (int N = 0; !Validates::ParseInt(Text, N) && !Validates::BeyondInt(Text)) {
    // Nothing, or a lone sign: no size at all, so the one in force stands.
    SizeEdit(Which)->setText(QString::number(SizeInForce(Which)));
  }
}

// All four fields are taken before any is checked. Only a visible field can refuse, so B's fields
// do not block while its panel is hidden. The first red one is reported and focused.
bool TfmMatrix::TakeSizes() {
  for (int i = 0; i < 4; ++i) TakeSize(i);
  for (int i = 0; i < 4; ++i) {
    QLineEdit* E = SizeEdit(i);
    if (!E->isVisibleTo(this) || SizeValidators[size_t(i)]->IsValid()) continue;
    ShowError(SizeValidators[size_t(i)]->RangeText());
    FocusRefused(E);
    return false;
  }
  return true;
}

void TfmMatrix::SizeChanged(int Which, int V) {
  // Whatever the user typed there has given way to the text now applied or refused.
  FSizeTyped[size_t(Which)] = false;
  // The Updating check stops the recursion from this function's own field writes. V is then reread
  // from the validator, so the passed value only matters when it agrees.
  if (Updating || !SizeValidators[Which] || !SizeValidators[Which]->IsValid()) return;
  V = SizeValidators[Which]->GetValue();
  TFlagGuard Guard(Updating);
  TSizes S = CurrentSizes();
  bool LabelsOnly = false;
  // Copies A's shape onto B and C.
  auto AsA = [&S] {
    S.BRows = S.CRows = S.ARows;
    S.BCols = S.CCols = S.ACols;
  };
  // Each operation links the fields its shapes need; LabelsOnly marks a field whose size changes
  // no grid.
  switch (Operation) {
    case 1:
      // Solve: A is n by n, B and C are n by 1. A 4 typed into A's rows makes A 4 by 4, B 4 by 1
      // and C 4 by 1. B's columns are fixed at 1 by this case.
      if (Which <= 2)
        S = {V, V, V, 1, V, 1};
      else
        LabelsOnly = true;
      break;
    case 2:
    case 7:
      // Add and subtract share one shape. B's rows give way to A's: with A at 3 by 2, a 5 typed
      // into B's rows resizes nothing and its field is rewritten to 3.
      if (Which == 0) S.ARows = S.BRows = S.CRows = V;
      if (Which == 1 || Which == 3) S.ACols = S.BCols = S.CCols = V;
      if (Which == 2) AsA();
      break;
    case 3:
      // Multiply: A n by m, B m by p, C n by p. A's columns and B's rows stay equal. For A 2 by 3
      // and B 3 by 4, a 5 in A's columns makes B 5 by 4 and leaves C 2 by 4.
      if (Which == 0) S.ARows = S.CRows = V;
      if (Which == 1) S.ACols = S.BRows = V;
      if (Which == 2) S.BRows = S.ACols = V;
      if (Which == 3) S.BCols = S.CCols = V;
      break;
    case 4:
      // Inverse: A and C are the same square, and B's fields change no grid.
      if (Which <= 1)
        S.ARows = S.ACols = S.CRows = S.CCols = V;
      else
        LabelsOnly = true;
      break;
    case 5:
      // Power: either field of A makes A and C V by V; A's columns also size B the same.
      if (Which == 0) S.ARows = S.ACols = S.CRows = S.CCols = V;
      if (Which == 1) S.ARows = S.ACols = S.BRows = S.BCols = S.CRows = S.CCols = V;
      LabelsOnly = Which >= 2;
      break;
    case 6:
      // Determinant: A square, C a single cell.
      if (Which <= 1) {
        S.ARows = S.ACols = V;
        S.CRows = S.CCols = 1;
      } else {
        LabelsOnly = true;
      }
      break;
    case 8:
    case 9:
      // Scalar and function: A and C share a shape. A's rows also set B's rows, while A's columns
      // leave B's columns alone.
      if (Which == 0) S.ARows = S.BRows = S.CRows = V;
      if (Which == 1) S.ACols = S.CCols = V;
      if (Which == 2) AsA();
      LabelsOnly = Which == 3;
      break;
    default:
      // With no operation chosen, each field sets only its own dimension and C keeps its size.
      if (Which == 0) S.ARows = V;
      if (Which == 1) S.ACols = V;
      if (Which == 2) S.BRows = V;
      if (Which == 3) S.BCols = V;
      break;
  }
  // For a labels-only field the typed text stays while the grids keep their sizes.
  if (!LabelsOnly) ApplySizes(S);
  Relabel();
}

// Writes "Rows of A" style captions into the validators, then header cells from each name: name M
// gives "M[2,J]" beside data row 2 and "M[I,3]" above data column 3.
void TfmMatrix::Relabel() {
  const std::pair<TStringGrid*, QLineEdit*> Grids[] = {
      {sgA, edAName}, {sgB, edBName}, {sgC, edCName}};
  // A validator not yet made, as during construction, gets no caption.
  for (int i = 0; i < 4; ++i)
    if (SizeValidators[size_t(i)])
      SizeValidators[size_t(i)]->SetCaption(
          (i % 2 == 0 ? QStringLiteral("Rows of ") : QStringLiteral("Columns of ")) +
          (i < 2 ? edAName : edBName)->text());
  for (const auto& [G, N] : Grids) {
    const QString Name = N->text();
    for (int i = 1; i < G->RowCount(); ++i) G->Cells[0][i] = Name + QStringLiteral("[%1,J]").arg(i);
    for (int j = 1; j < G->ColCount(); ++j) G->Cells[j][0] = Name + QStringLiteral("[I,%1]").arg(j);
  }
  WriteOperationText(false);
}

// Chosen picks the wording of codes 1 and 4. With names A, B and C, code 3 gives "A*B=C" and code
// 1 chosen gives "A*(X)=B Solve->C". Code 6 ignores the names, 8 shows ScalarR in FormatGeneral7
// and 9 shows FuncText.
QString TfmMatrix::OperationText(int Code, bool Chosen) const {
  const QString A = edAName->text(), B = edBName->text(), C = edCName->text();
  switch (Code) {
    case 1:
      return A + (Chosen ? QStringLiteral("*(X)=") : QStringLiteral("(X)=")) + B +
             QStringLiteral(" Solve->") + C;
    case 2:
      return A + QStringLiteral("+") + B + QStringLiteral("=") + C;
    case 3:
      return A + QStringLiteral("*") + B + QStringLiteral("=") + C;
    case 4:
      return (Chosen ? QStringLiteral("inverse(") : QStringLiteral("Inverse(")) + A +
             QStringLiteral(")=") + C;
    case 5:
      return QStringLiteral("Power(") + A + QStringLiteral(",") + QString::number(PowerN) +
             QStringLiteral(")=") + C;
    case 6:
      return QStringLiteral("det |A|=C[1,1]");
    case 7:
      return A + QStringLiteral("-") + B + QStringLiteral("=") + C;
    case 8:
      return FormatGeneral7(ScalarR) + QStringLiteral("*") + A + QStringLiteral("=") + C;
    case 9:
      return FuncText + QStringLiteral("=") + C;
    default:
      return QString();
  }
}

void TfmMatrix::WriteOperationText(bool Chosen) {
  // An unchosen rewrite, as after a rename, touches only codes 1 to 4, 7 and 8. Codes 5, 6 and 9
  // keep their text until written with Chosen true.
  if (Chosen || (Operation >= 1 && Operation <= 4) || Operation == 7 || Operation == 8)
    edOperation->setText(OperationText(Operation, Chosen));
}

// --- Editing -----------------------------------------------------------------------------

void TfmMatrix::Fill(TStringGrid* Grid, QLineEdit* Value) {
  // The text goes into every data cell as it stands, unevaluated; header cells keep their labels.
  const QString Text = Value->text();
  for (int r = 1; r < Grid->RowCount(); ++r)
    for (int c = 1; c < Grid->ColCount(); ++c) Grid->Cells[c][r] = Text;
}

void TfmMatrix::GridEnter(TStringGrid* Grid) {
  // Points the row and column commands at A's fields, validators and size handler, and enables
  // them.
  if (Grid == sgA) {
    EditTarget = {sgA,
                  edARows,
                  edACols,
                  SizeValidators[0].get(),
                  SizeValidators[1].get(),
                  &TfmMatrix::edARowsChange};
    for (TSpeedButton* B : {sbAddRow, sbDelRow, sbAddCol, sbDelCol, sbASwap}) B->setEnabled(true);
  } else if (Grid == sgB) {
    EditTarget = {sgB,
                  edBRows,
                  edBCols,
                  SizeValidators[2].get(),
                  SizeValidators[3].get(),
                  &TfmMatrix::edBColsChange};
  }
}

void TfmMatrix::sgCClick() {
  // An empty target makes the row and column commands return at once.
  EditTarget = {};
  for (TSpeedButton* B : {sbAddRow, sbDelRow, sbAddCol, sbDelCol, sbASwap}) B->setEnabled(false);
}

void TfmMatrix::AddRowClick() {
  if (!EditTarget.Grid) return;
  // One more than the rows in force, whatever is being typed.
  EditTarget.RowsEdit->setText(QString::number(DataRows(EditTarget.Grid) + 1));
}

void TfmMatrix::AddColClick() {
  if (!EditTarget.Grid) return;
  EditTarget.ColsEdit->setText(QString::number(DataCols(EditTarget.Grid) + 1));
}

// Shifts the rows below Row up by one and blanks the last; RowCount is not changed. Deleting row 2
// of 3 moves row 3 into row 2 and clears row 3. AllColumns includes the label column; otherwise
// the labels stay in place.
void TfmMatrix::DeleteGridRow(TStringGrid* G, int Row, bool AllColumns) {
  const int First = AllColumns ? 0 : 1;
  for (int r = Row; r < G->RowCount() - 1; ++r)
    for (int c = First; c < G->ColCount(); ++c) G->Cells[c][r] = G->Cells[c][r + 1];
  for (int c = First; c < G->ColCount(); ++c) G->Cells[c][G->RowCount() - 1] = QString();
}

// Same shift for columns, over data rows only, so the header row keeps its labels.
void TfmMatrix::DeleteGridCol(TStringGrid* G, int Col) {
  for (int c = Col; c < G->ColCount() - 1; ++c)
    for (int r = 1; r < G->RowCount(); ++r) G->Cells[c][r] = G->Cells[c + 1][r];
  for (int r = 1; r < G->RowCount(); ++r) G->Cells[G->ColCount() - 1][r] = QString();
}

void TfmMatrix::DelRowClick() {
  TStringGrid* G = EditTarget.Grid;
  // The last data row is never deleted; a cursor on the header row counts as row 1.
  if (!G || DataRows(G) <= 1) return;
  DeleteGridRow(G, std::max(G->Row(), 1), false);
  // Writing one row less drops the last, now empty, row through the size handler.
  EditTarget.RowsEdit->setText(QString::number(DataRows(G) - 1));
}

void TfmMatrix::DelColClick() {
  TStringGrid* G = EditTarget.Grid;
  if (!G || DataCols(G) <= 1) return;
  DeleteGridCol(G, std::max(G->Col(), 1));
  EditTarget.ColsEdit->setText(QString::number(DataCols(G) - 1));
}

// Transposes the target grid in place, then brings the fields and the linked operands to the new
// shape.
void TfmMatrix::SwapClick() {
  TStringGrid* G = EditTarget.Grid;
  if (!G) return;
  const int Rows = DataRows(G), Cols = DataCols(G);
  std::vector<QString> Scratch(size_t(Rows) * size_t(Cols));
  for (int r = 1; r <= Rows; ++r)
    for (int c = 1; c <= Cols; ++c) {
      // Scratch is filled column by column: for 2 rows and 3 columns, cell row 1, column 3 goes to
      // index 2 * 2 + 0 = 4.
      Scratch[size_t(c - 1) * size_t(Rows) + size_t(r - 1)] = G->Cells[c][r];
      G->Cells[c][r] = QString();
    }
  // After resizing, new cell row 3, column 1 reads index (3 - 1) * 2 + 0 = 4, the old cell row 1,
  // column 3.
  SetDataSize(G, Cols, Rows);
  for (int r = 1; r <= Cols; ++r)
    for (int c = 1; c <= Rows; ++c)
      G->Cells[c][r] = Scratch[size_t(r - 1) * size_t(Rows) + size_t(c - 1)];
  {
    // The fields are written with their handlers muted, so the grid is not resized from a
    // half-written pair.
    TFlagGuard Guard(Updating);
    EditTarget.RowsEdit->setText(QString::number(Cols));
    EditTarget.ColsEdit->setText(QString::number(Rows));
  }
  (this->*EditTarget.SizeChange)();
  Relabel();
}

void TfmMatrix::GridKeyDown(TStringGrid* G, int& Key, Qt::KeyboardModifiers Shift) {
  // A cursor on the header row or column acts on data row or column 1.
  const int Row = std::max(G->Row(), 1), Col = std::max(G->Col(), 1);
  bool Columns = false;
  // Down on the last row adds a row and leaves the key to move the cursor into it.
  if (Key == Qt::Key_Down && G->Row() == G->RowCount() - 1) {
    G->SetRowCount(G->RowCount() + 1);
  } else if (Key == Qt::Key_Delete) {
    if (DataRows(G) <= 1) {
      // With one data row left, Delete blanks it, label included; Relabel writes the label again.
      for (int c = 0; c < G->ColCount(); ++c) G->Cells[c][Row] = QString();
    } else {
      DeleteGridRow(G, Row, true);
      G->SetRowCount(G->RowCount() - 1);
    }
    Key = 0;
  } else if (Key == Qt::Key_Insert && !(Shift & Qt::ShiftModifier)) {
    G->SetRowCount(G->RowCount() + 1);
    for (int r = G->RowCount() - 1; r > Row; --r)
      for (int c = 0; c < G->ColCount(); ++c) G->Cells[c][r] = G->Cells[c][r - 1];
    for (int c = 0; c < G->ColCount(); ++c) G->Cells[c][Row] = QString();
    Key = 0;
  } else if (Key == Qt::Key_Insert) {
    G->SetColCount(G->ColCount() + 1);
    for (int c = G->ColCount() - 1; c > Col; --c)
      for (int r = 0; r < G->RowCount(); ++r) G->Cells[c][r] = G->Cells[c - 1][r];
    for (int r = 0; r < G->RowCount(); ++r) G->Cells[Col][r] = QString();
    Columns = true;
    Key = 0;
  } else {
    return;
  }
  // Other keys returned earlier, so only a change of shape reaches here.
  AfterGridKeyChange(G, Columns);
}

// Writes the grid's new size into its fields with the handlers muted. It then runs the row or
// column handler so linked operands follow, and relabels the header cells that moved.
void TfmMatrix::AfterGridKeyChange(TStringGrid* G, bool Columns) {
  const bool IsA = G == sgA;
  {
    TFlagGuard Guard(Updating);
    (IsA ? edARows : edBRows)->setText(QString::number(DataRows(G)));
    (IsA ? edACols : edBCols)->setText(QString::number(DataCols(G)));
  }
  if (IsA)
    Columns ? edAColsChange() : edARowsChange();
  else
    Columns ? edBColsChange() : edBRowsChange();
  Relabel();
}

// --- Copies, clipboard and the text file -------------------------------------------------

void TfmMatrix::CopyGrid(TStringGrid* Source, TStringGrid* Target) {
  // Only the overlap is copied, and the target keeps its size: 3 by 3 into 2 by 4 copies a 2 by 3
  // block, leaving the target's fourth column as it was.
  const int Rows = std::min(DataRows(Source), DataRows(Target));
  const int Cols = std::min(DataCols(Source), DataCols(Target));
  for (int r = 1; r <= Rows; ++r)
    for (int c = 1; c <= Cols; ++c) Target->Cells[c][r] = Source->Cells[c][r];
}

// Data cells only, tab between cells and a newline after each row: 2 by 2 gives "a\tb\nc\td\n".
QString TfmMatrix::ClipboardTextOf(const TStringGrid* G) {
  QString Text;
  for (int r = 1; r < G->RowCount(); ++r) {
    for (int c = 1; c < G->ColCount(); ++c) {
      if (c > 1) Text += QLatin1Char('\t');
      Text += G->GetCell(c, r);
    }
    Text += QLatin1Char('\n');
  }
  return Text;
}

void TfmMatrix::CopyToClipboard(TStringGrid* Grid) { SetClipboardText(ClipboardTextOf(Grid)); }

void TfmMatrix::PasteText(TStringGrid* G, const QString& Text) {
  // Pasting starts at the cursor cell. Each nonempty line fills the next row, and each field the
  // next column. Cells beyond the grid are dropped, and the grid never grows.
  const int Row0 = std::max(G->Row(), 1), Col0 = std::max(G->Col(), 1);
  const QStringList Lines = SplitLines(PastedWholeLines(Text));
  static const QChar Separators[] = {QLatin1Char(' '), QLatin1Char(','), QLatin1Char('\t'),
                                     QChar(0)};
  int j = 0;
  for (const QString& Line : Lines) {
    // An empty line does not advance the row.
    if (Line.isEmpty()) continue;
    QString Rest = Line;
    int k = 0;
    while (!Rest.isEmpty()) {
      QString Field;
      int Sep = -1;
      QChar SepChar;
      // The separator is the first of space, comma, tab and NUL found in the rest of the line, and
      // a run of it counts once. "1 2\t3" gives "1" by space, "2" by tab, then "3" as the trimmed
      // remainder.
      for (QChar S : Separators)
        if ((Sep = Rest.indexOf(S)) >= 0) {
          SepChar = S;
          break;
        }
      if (Sep > 0) {
        Field = Rest.left(Sep);
        int Next = Sep;
        while (Next < Rest.size() && Rest[Next] == SepChar) ++Next;
        Rest = Rest.mid(Next);
      } else {
        Field = Rest.trimmed();
        Rest.clear();
      }
      const int Col = Col0 + k, Row = Row0 + j;
      // An empty field writes nothing but still uses up its column.
      if (!Field.isEmpty() && Col < G->ColCount() && Row < G->RowCount())
        G->Cells[Col][Row] = Field;
      ++k;
    }
    ++j;
  }
}

void TfmMatrix::PasteFromClipboard(TStringGrid* Grid) {
  if (ClipboardHasText()) PasteText(Grid, ClipboardText());
}

// The operation line comes first, then "Matrix <name>" for each matrix and one line per column,
// its cells joined by commas: A of 2 rows and 3 columns gives three lines of two values. B is
// written only for codes 1, 2, 3 and 7.
QStringList TfmMatrix::TextFileLines() const {
  QStringList Lines;
  auto AddMatrix = [&Lines](const QString& Name, const TStringGrid* G) {
    Lines << QStringLiteral("Matrix ") + Name;
    for (int c = 1; c < G->ColCount(); ++c) {
      QStringList Cells;
      for (int r = 1; r < G->RowCount(); ++r) Cells << G->GetCell(c, r);
      Lines << Cells.join(QLatin1Char(','));
    }
  };
  Lines << edOperation->text();
  AddMatrix(edAName->text(), sgA);
  if (Operation == 1 || Operation == 2 || Operation == 3 || Operation == 7)
    AddMatrix(edBName->text(), sgB);
  AddMatrix(edCName->text(), sgC);
  return Lines;
}

void TfmMatrix::SaveToTextFile() {
  // Both buttons save; the dialog asks before it replaces an existing file.
  TSaveDialog& D = SharedSaveDialog();
  D.Title = QStringLiteral("Save to Text File");
  D.DefaultExt = QStringLiteral("TXT");
  D.Filter = QStringLiteral("Text files (*.TXT)|*.TXT");
  D.OverwritePrompt = true;
  if (!D.Execute()) return;
  // A failed write is reported, and nothing else is done.
  if (const TFileStatus S = WriteTextLines(D.FileName, TextFileLines()); !S.Ok())
    MessageDlg(FileFailureText(S, QStringLiteral("Can not create file"),
                               QStringLiteral("The matrices are not saved.")),
               mtError, mbOK);
}

// --- Enabling ----------------------------------------------------------------------------------

void TfmMatrix::UpdateButtons() {
  // Paste to A needs clipboard text and a chosen operation; the B commands also need B's panel
  // shown.
  const bool Clip = ClipboardHasText();
  sbPasteToA->setEnabled(Clip && Operation != 0);
  sbPasteToB->setEnabled(Clip && !pnB->isHidden());
  const bool HasA = Operation != 0, HasB = HasA && !pnB->isHidden();
  sbAtoB->setEnabled(HasA);
  sbAtoClip->setEnabled(HasA);
  sbBtoA->setEnabled(HasB);
  sbBtoClip->setEnabled(HasB);
  // The C commands wait for a result, and the R commands for a selected kept result.
  for (TSpeedButton* B : {sbCtoA, sbCtoB, sbCtoClip}) B->setEnabled(FCHasResult);
  const bool Selected = lbR->count() > 0 && lbR->currentRow() >= 0;
  for (TSpeedButton* B : {sbRtoA, sbRtoB, sbRView, sbRPrint}) B->setEnabled(Selected);
}
