// The matrix window's operations: choosing one, its prompts, running it, and the result list.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

#include "app/common/decimal_format.h"
#include "app/common/engine_idle.h"
#include "app/common/engine_text.h"
#include "app/matrix/fm_matrix.h"
#include "app/matrix/fm_mult.h"
#include "app/matrix/frm_view_r.h"
#include "app/matrix/matrices.h"
#include "engine/engine_state.h"
#include "engine/side_eval.h"
#include "platform/app_services.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/flag_guard.h"
#include "platform/string_grid.h"

namespace {

// Shown when Solve finds no solution, including the case where B's row count differs from A's.
const char* const MsgNoSolution = "No solution for this equations";

// One text of the window (a cell, a prompt's answer), evaluated on the side: what the main window
// keeps in the engine (its text, its error report, its previous result) comes back afterwards.
struct TEvaluation {
  // Value means something only when Ok is true; ErrCode is 0 whenever Ok is true.
  Extended Value = 0;
  bool Ok = false;
  int ErrCode = 0;
};

// Text the engine cannot take is reported as a syntax error without being evaluated. Other text
// goes to the side evaluation in the cp1252 code page, and ErrCode is forced to 0 on success so
// that callers can test it alone.
TEvaluation EvaluateText(TSideEvaluation& Side, const QString& Text) {
  if (!FitsTheEngine(Text)) return {0, false, errSyntax};
  const TSideResult S = Side.Evaluate(ToCp1252(Text));
  return {S.Value, S.Ok, S.Ok ? 0 : S.ErrCode};
}

// Puts the cell text in place of every "(A)" and wraps it in parentheses so its sign keeps its
// place: "sin(A)+cos(A)/3" with cell "-2" becomes "sin((-2))+cos((-2))/3". Only the three
// characters "(A)" match; an A written any other way is left as it is.
QString ReplaceArgument(const QString& Func, const QString& Cell) {
  QString Result;
  for (int i = 0; i < Func.size();) {
    if (Func.mid(i, 3) == QLatin1String("(A)")) {
      Result += QLatin1Char('(') + Cell + QLatin1Char(')');
      i += 3;
    } else {
      Result += Func[i++];
    }
  }
  return Result;
}

// Results can be wider than the cells typed by hand; they are shown whole.
void FitColumns(TStringGrid* G) {
  G->resizeColumnsToContents();
  // Every column is at least 64 pixels wide, so short results do not make the grid narrower than
  // the cells typed by hand.
  for (int c = 0; c < G->ColCount(); ++c) G->SetColWidth(c, std::max(G->columnWidth(c), 64));
}

// Operations 1, 2, 3 and 7 (Solve, Add, Mult and the subtraction A - B) read grid B as well as A.
bool UsesB(int Code) { return Code == 1 || Code == 2 || Code == 3 || Code == 7; }

}  // namespace

// --- Choosing ----------------------------------------------------------------------------

void TfmMatrix::ClearC() {
  // Row 0 and column 0 hold the labels and are kept. Only the values are blanked, and the result
  // flag drops so that nothing reports a result that is no longer shown.
  for (int r = 1; r < sgC->RowCount(); ++r)
    for (int c = 1; c < sgC->ColCount(); ++c) sgC->Cells[c][r] = QString();
  FCHasResult = false;
}

void TfmMatrix::ShowPanels(bool WithB) {
  pnA->show();
  pnC->show();
  pnB->setVisible(WithB);
  sbPrint->setEnabled(false);
  sbSave->setEnabled(false);
  if (isVisible()) sgA->setFocus();
  ClearC();
  UpdateButtons();
}

void TfmMatrix::ChooseOperation(int Code) {
  // Codes out of range are ignored, and so is any call made while a run is going or the engine is
  // busy. This keeps the operation from changing under a running computation.
  if (Code < 1 || Code > 9 || FRunning || EngineBusy()) return;
  // The prompts work on copies: a cancelled prompt changes nothing.
  if (Code == 5) {
    int N = PowerN;
    if (!AskPower(N)) return;
    PowerN = N;
  } else if (Code == 8) {
    Extended R = ScalarR;
    if (!AskScalar(R)) return;
    ScalarR = R;
  } else if (Code == 9) {
    QString F = FuncText;
    if (!AskFunction(F)) return;
    FuncText = F;
  }
  if (Code == 7) ClearC();
  Operation = Code;
  // Empty size fields default to 4 by 4. B's fields get that default, and B's size handlers run,
  // only for Mult (code 3).
  const bool WithB = Code == 3;
  for (QLineEdit* E : {edARows, edACols})
    if (E->text().isEmpty()) E->setText(QStringLiteral("4"));
  if (WithB)
    for (QLineEdit* E : {edBRows, edBCols})
      if (E->text().isEmpty()) E->setText(QStringLiteral("4"));
  edARowsChange();
  edAColsChange();
  if (WithB) {
    edBRowsChange();
    edBColsChange();
  }
  WriteOperationText(true);
  // The panels come last: ShowPanels clears C and refreshes the buttons for the operation just
  // stored.
  ShowPanels(UsesB(Code));
}

// --- Prompts ----------------------------------------------------------------------------------

namespace {
// The prompt as one question finds it: its caption (none but the program's for r and n) and the
// answer standing, whatever an earlier question left in it.
TfmMult& Prompt(TfmMult& D, const QString& Caption, const QString& Text) {
  D.SetCaption(Caption);
  D.Edit1->setText(Text);
  return D;
}
}  // namespace

bool TfmMatrix::AskScalar(Extended& R) {
  // The field opens with the current r, formatted as the grid shows values.
  TfmMult& D = Prompt(Mult(), QString(), FormatGeneral7(R));
  for (;;) {
    // Cancel returns false and leaves R as it was. An answer that does not evaluate reopens the
    // prompt with the same text and no message.
    if (RunMatrixModal(D) != mrOk) return false;
    // The answer is read once the dialog has closed: an evaluation of its own.
    TSideEvaluation Side;
    // When no side evaluation can start, the prompt gives up as if it were cancelled.
    if (!Side.Started()) return false;
    const TEvaluation E = EvaluateText(Side, D.Edit1->text());
    if (E.Ok) {
      R = E.Value;
      return true;
    }
  }
}

bool TfmMatrix::AskPower(int& N) {
  TfmMult& D = Prompt(Mult(), QString(), QString::number(N));
  for (;;) {
    if (RunMatrixModal(D) != mrOk) return false;
    TSideEvaluation Side;
    if (!Side.Started()) return false;
    const TEvaluation E = EvaluateText(Side, D.Edit1->text());
    if (!E.Ok) continue;
    // Only whole numbers from 1 to MaxPower pass: 3 is taken, while 2.5 or 0 shows the error and
    // the prompt opens again.
    if (E.Value >= 1 && E.Value <= MatLib::MaxPower && E.Value == std::floor(E.Value)) {
      N = int(E.Value);
      return true;
    }
    ShowError(QString::fromLatin1(MatLib::MsgBadPower));
  }
}

bool TfmMatrix::AskFunction(QString& F) {
  TfmMult& D = Prompt(Mult(), QStringLiteral("Function f(A)"),
                      F.isEmpty() ? QStringLiteral("sin(A)+cos(A)/3") : F);
  for (;;) {
    if (RunMatrixModal(D) != mrOk) return false;
    const QString Text = D.Edit1->text();
    TSideEvaluation Side;
    if (!Side.Started()) return false;
    // The function is tried once with 1 as its argument, so "sin(A)" becomes "sin((1))". Any error
    // not listed below, such as one of syntax, reopens the prompt without a message.
    const TEvaluation E = EvaluateText(Side, ReplaceArgument(Text, QStringLiteral("1")));
    // Errors of values, not of form: the function is fine, 1 is just outside its domain (or an
    // integral in it does not settle there).
    const bool ValueError = (E.ErrCode >= 8 && E.ErrCode <= 13) || E.ErrCode == errOutOfRange ||
                            E.ErrCode == errNotSettled;
    if (E.Ok || ValueError) {
      F = Text;
      return true;
    }
  }
}

// --- Running -----------------------------------------------------------------------------------

std::optional<MatLib::TRealMatrix> TfmMatrix::ReadGrid(TSideEvaluation& Side, TStringGrid* G,
                                                       bool FillEmpty) {
  // The sizes as the run began: the window's controls are locked meanwhile.
  const int Rows = std::max(G->RowCount() - 1, 1), Cols = std::max(G->ColCount() - 1, 1);
  // Row 0 and column 0 of the grid are labels, so a grid of 5 by 4 cells gives a matrix of 4 rows
  // and 3 columns; the result is never smaller than 1 by 1.
  MatLib::TRealMatrix M(Rows, Cols);
  for (int c = 1; c <= Cols; ++c)
    for (int r = 1; r <= Rows; ++r) {
      // Empty cells are written as 0 in the grid itself, so the grid shows the matrix that was
      // actually used.
      if (FillEmpty && G->GetCell(c, r).isEmpty()) G->Cells[c][r] = QStringLiteral("0");
      const TEvaluation E = EvaluateText(Side, G->GetCell(c, r));
      // The first cell that fails, going down each column in turn, is recorded for Button1Click to
      // focus, and no matrix is returned.
      if (!E.Ok) {
        FFailedCell = {G, r, c};
        return std::nullopt;
      }
      // Grid cell (c, r) becomes matrix element (r - 1, c - 1).
      M.SetElement(r - 1, c - 1, E.Value);
    }
  return M;
}

void TfmMatrix::WriteC(const MatLib::TMatrix& M) {
  {
    TFlagGuard Guard(Updating);
    edCRows->setText(QString::number(M.RowCount()));
    edCCols->setText(QString::number(M.ColCount()));
  }
  // One extra row and column are kept for the header cells.
  sgC->SetRowCount(M.RowCount() + 1);
  sgC->SetColCount(M.ColCount() + 1);
  for (int i = 0; i < M.RowCount(); ++i)
    for (int j = 0; j < M.ColCount(); ++j)
      sgC->Cells[j + 1][i + 1] = FormatGeneral7(M.GetElement(i, j));
  Relabel();
  FitColumns(sgC);
}

// Power carries its exponent, so with n = 3 the word is "Power3". Operation 7 shares "Add", and
// operations 8 and 9 share "Mult".
QString TfmMatrix::OperationWord() const {
  switch (Operation) {
    case 1:
      return QStringLiteral("Solve");
    case 2:
    case 7:
      return QStringLiteral("Add");
    case 3:
    case 8:
    case 9:
      return QStringLiteral("Mult");
    case 4:
      return QStringLiteral("Inverse");
    case 5:
      return QStringLiteral("Power") + QString::number(PowerN);
    case 6:
      return QStringLiteral("Det");
    default:
      return QString();
  }
}

QString TfmMatrix::RepositoryName(QLineEdit* Name, QLineEdit* Rows, QLineEdit* Cols) const {
  // With name field "A", size fields "4" and "4" and a Solve run, this gives "A44Solve". The
  // fields are used exactly as typed.
  return Name->text() + Rows->text() + Cols->text() + OperationWord();
}

void TfmMatrix::AddToRepository(const QString& Name, std::unique_ptr<MatLib::TMatrix> M) {
  // The list box and FRepository grow together, so each row of lbR is the index of its entry in
  // FRepository.
  FRepository.push_back({Name, std::move(M)});
  lbR->addItem(Name);
}

void TfmMatrix::Button1Click() {
  if (Operation < 1 || Operation > 9 || FRunning || EngineBusy()) return;
  // The sizes typed are taken first: the grids run as the fields show them, or not at all.
  if (!TakeSizes()) return;
  // FRunning stays held for the whole run, so ChooseOperation and a second click return at once
  // meanwhile.
  TFlagGuard Running(FRunning);
  FFailedCell = {};
  {
    // The busy cursor, the lock and the side evaluation all end at the closing brace, before the
    // buttons are refreshed and the failed cell is focused. An exception from the matrix library
    // also leaves through that brace.
    const TBusyCursor Cursor;
    const TControlsLock Locked(this);
    TSideEvaluation Side;
    if (!Side.Started()) return;
    RunOperation(Side);
  }
  UpdateButtons();
  // A cell that did not evaluate is shown once the controls take input again.
  if (FFailedCell.Grid) {
    FFailedCell.Grid->setFocus();
    FFailedCell.Grid->setCurrentCell(FFailedCell.Row, FFailedCell.Col);
  }
}

void TfmMatrix::RunOperation(TSideEvaluation& Side) {
  using namespace MatLib;
  // Grid A is read before B, so a failing cell in A is the one reported even when B holds one too.
  auto A = ReadGrid(Side, sgA, true);
  if (!A) return;
  std::optional<TRealMatrix> B;
  if (UsesB(Operation)) {
    B = ReadGrid(Side, sgB, true);
    if (!B) return;
  }

  std::unique_ptr<TMatrix> C;
  switch (Operation) {
    case 1: {
      const int n = A->ColCount();
      // Solving needs a square A; a 3 by 2 A stops here with an exception.
      if (A->RowCount() != n) throw EMatrixException(MsgNotSquare);
      Matrices::TExtMatrix M;
      Matrices::TExtVector V, X;
      Matrices::AllocMatrix(M, n - 1, n - 1);
      Matrices::AllocVector(V, n - 1);
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) M[size_t(i)][size_t(j)] = A->GetElement(i, j);
        // V takes column 0 of B row by row, and rows past B's end read as 0. Only that one column
        // of B is used.
        V[size_t(i)] = i < B->RowCount() ? B->GetElement(i, 0) : 0;
      }
      // A right-hand side whose row count differs from n is not solved at all; it is reported as
      // having no solution.
      const int Result = B->RowCount() == n ? Matrices::GaussJordanSolve(M, V, 0, X, n - 1)
                                            : Matrices::SolveSingular;
      if (Result != Matrices::SolveOk) {
        // On failure only column 1 of C is blanked and the flag drops. The message names overflow
        // for a non-finite result and no solution otherwise.
        for (int r = 1; r < sgC->RowCount(); ++r) sgC->Cells[1][r] = QString();
        FCHasResult = false;
        UpdateButtons();
        MessageDlg(
            QString::fromLatin1(Result == Matrices::SolveNotFinite ? MsgOverflow : MsgNoSolution),
            mtError, mbOK);
        return;
      }
      C = std::make_unique<TRealMatrix>(n, 1);
      for (int i = 0; i < n; ++i) C->SetElement(i, 0, X[size_t(i)]);
      break;
    }
    case 2:
      C = Sum(*A, *B);
      break;
    case 7:
      // Operation 7 is A minus B, formed as A plus B scaled by -1.
      C = Sum(*A, *Scaled(*B, -1));
      break;
    case 3:
      C = Product(*A, *B);
      break;
    case 4:
      C = A->Inverse();
      break;
    case 5:
      C = PowerOf(*A, PowerN);
      break;
    case 6:
      // The determinant is shown as a 1 by 1 result.
      C = std::make_unique<TRealMatrix>(1, 1);
      C->SetElement(0, 0, DeterminantOf(*A));
      break;
    case 8:
      C = Scaled(*A, ScalarR);
      break;
    case 9: {
      // Each cell on its own: a cell outside the function's domain says "Error" and the others
      // are still computed. The list keeps the values, so a failed cell keeps C out of it.
      C = std::make_unique<TRealMatrix>(A->RowCount(), A->ColCount());
      bool AllOk = true;
      {
        TFlagGuard Guard(Updating);
        edCRows->setText(QString::number(A->RowCount()));
        edCCols->setText(QString::number(A->ColCount()));
      }
      sgC->SetRowCount(A->RowCount() + 1);
      sgC->SetColCount(A->ColCount() + 1);
      for (int c = 1; c <= A->ColCount(); ++c)
        for (int r = 1; r <= A->RowCount(); ++r) {
          // The function is evaluated on the text of A's cell, not on the value read into A. The
          // result is written with FormatDecimal, not the seven-digit format that WriteC uses.
          const TEvaluation E = EvaluateText(Side, ReplaceArgument(FuncText, sgA->GetCell(c, r)));
          if (E.Ok) {
            sgC->Cells[c][r] = FormatDecimal(E.Value);
            C->SetElement(r - 1, c - 1, E.Value);
          } else {
            sgC->Cells[c][r] = QStringLiteral("Error");
            AllOk = false;
          }
        }
      Relabel();
      FitColumns(sgC);
      // A goes into the list even when some cell failed.
      AddToRepository(RepositoryName(edAName, edARows, edACols), A->Copy());
      if (AllOk) AddToRepository(RepositoryName(edCName, edCRows, edCCols), std::move(C));
      FCHasResult = AllOk;
      sbPrint->setEnabled(true);
      sbSave->setEnabled(true);
      UpdateButtons();
      return;
    }
  }

  WriteC(*C);
  // The list gets A, then B when it was read, then C, each named from its own name and size
  // fields.
  AddToRepository(RepositoryName(edAName, edARows, edACols), A->Copy());
  if (B) AddToRepository(RepositoryName(edBName, edBRows, edBCols), B->Copy());
  AddToRepository(RepositoryName(edCName, edCRows, edCCols), std::move(C));
  FCHasResult = true;
  sbPrint->setEnabled(true);
  sbSave->setEnabled(true);
  UpdateButtons();
}

// --- The result list ----------------------------------------------------------------------------

void TfmMatrix::RepositoryToGrid(TStringGrid* G) {
  const int Index = lbR->currentRow();
  if (Index < 0 || Index >= int(FRepository.size())) return;
  const MatLib::TMatrix& M = *FRepository[size_t(Index)].Matrix;
  // Only the overlap is written: a 3 by 3 item put into a grid with 4 rows and 2 columns of values
  // fills 3 rows of 2 columns, and every other cell keeps its text.
  const int Rows = std::min(M.RowCount(), G->RowCount() - 1);
  const int Cols = std::min(M.ColCount(), G->ColCount() - 1);
  for (int i = 0; i < Rows; ++i)
    for (int j = 0; j < Cols; ++j) G->Cells[j + 1][i + 1] = FormatGeneral7(M.GetElement(i, j));
}

void TfmMatrix::ViewRepositoryItem() {
  const int Index = lbR->currentRow();
  if (Index < 0 || Index >= int(FRepository.size())) return;
  ViewR().ShowMatrix(*FRepository[size_t(Index)].Matrix);
}
