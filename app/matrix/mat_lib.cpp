/*
 * Implements the matrix arithmetic on top of element access: the TMatrix operations read and write
 * through GetElement, SetElement and SetSize, and create matrices through NewOfClass, so copies
 * and results share the class of the matrix at hand. TRealMatrix stores its entries as rows of
 * vectors, and TRealVector stores them as a flat vector. Inverse, GaussJordan and DeterminantOf
 * copy the entries into rows and go through TLUFactor, so they agree on which matrices are
 * singular. Size mismatches and non-finite results throw EMatrixException. The free functions copy
 * their first operand and leave both arguments unchanged.
 */
#include "app/matrix/mat_lib.h"

#include <cmath>
#include <utility>

#include "app/matrix/lu_factor.h"

namespace MatLib {

namespace {

bool AllFinite(const TMatrix& M) {
  for (int i = 0; i < M.RowCount(); ++i)
    for (int j = 0; j < M.ColCount(); ++j)
      if (!std::isfinite(M.GetElement(i, j))) return false;
  return true;
}

MatrixFactor::TRows RowsOf(const TMatrix& M) {
  MatrixFactor::TRows Rows(static_cast<std::size_t>(M.RowCount()));
  for (int i = 0; i < M.RowCount(); ++i)
    for (int j = 0; j < M.ColCount(); ++j)
      Rows[static_cast<std::size_t>(i)].push_back(M.GetElement(i, j));
  return Rows;
}

}  // namespace

void TMatrix::CheckRow(int R) const {
  // The message gives 0 as the column and then the row.
  if (R < 0 || R >= FRowCount)
    throw EMatrixException(std::string(MsgIndexOutOfBounds) + "0 " + std::to_string(R));
}

std::unique_ptr<TMatrix> TMatrix::Copy() const {
  // NewOfClass makes the copy the same class as the source.
  auto Result = NewOfClass();
  Result->Assign(*this);
  return Result;
}

void TMatrix::Assign(const TMatrix& Source) {
  if (&Source == this) return;
  // SetSize runs first, so the loops below cover the source's size.
  SetSize(Source.RowCount(), Source.ColCount());
  for (int i = 0; i < FRowCount; ++i)
    for (int j = 0; j < FColCount; ++j) SetElement(i, j, Source.GetElement(i, j));
}

void TMatrix::Fill(Extended Value) {
  for (int i = 0; i < FRowCount; ++i)
    for (int j = 0; j < FColCount; ++j) SetElement(i, j, Value);
}

void TMatrix::Add(const TMatrix& B) {
  if (B.RowCount() != FRowCount || B.ColCount() != FColCount) throw EMatrixException(MsgCanNotAdd);
  // Sums are formed aside first, so an overflow leaves Self as it was.
  std::vector<Extended> Sums;
  Sums.reserve(static_cast<std::size_t>(FRowCount) * static_cast<std::size_t>(FColCount));
  for (int i = 0; i < FRowCount; ++i)
    for (int j = 0; j < FColCount; ++j) {
      Extended V = GetElement(i, j) + B.GetElement(i, j);
      if (!std::isfinite(V)) throw EMatrixException(MsgOverflow);
      Sums.push_back(V);
    }
  std::size_t k = 0;
  for (int i = 0; i < FRowCount; ++i)
    for (int j = 0; j < FColCount; ++j) SetElement(i, j, Sums[k++]);
}

void TMatrix::Multiply(const TMatrix& B) {
  if (FColCount != B.RowCount()) throw EMatrixException(MsgCanNotMultiply);
  // The product is built in a separate matrix and assigned at the end, because B may be this
  // matrix itself (Power squares Base with itself); otherwise entries still to be read would
  // already be overwritten. An overflow therefore also leaves this matrix unchanged.
  auto R = NewOfClass();
  R->SetSize(FRowCount, B.ColCount());
  R->Fill(0);
  for (int i = 0; i < FRowCount; ++i)
    for (int j = 0; j < B.ColCount(); ++j) {
      Extended Acc = 0;
      for (int k = 0; k < FColCount; ++k) Acc += GetElement(i, k) * B.GetElement(k, j);
      if (!std::isfinite(Acc)) throw EMatrixException(MsgOverflow);
      R->SetElement(i, j, Acc);
    }
  Assign(*R);
}

void TMatrix::Scale(Extended R) {
  std::vector<Extended> Values;
  Values.reserve(static_cast<std::size_t>(FRowCount) * static_cast<std::size_t>(FColCount));
  for (int i = 0; i < FRowCount; ++i)
    for (int j = 0; j < FColCount; ++j) {
      Extended V = GetElement(i, j) * R;
      if (!std::isfinite(V)) throw EMatrixException(MsgOverflow);
      Values.push_back(V);
    }
  std::size_t k = 0;
  for (int i = 0; i < FRowCount; ++i)
    for (int j = 0; j < FColCount; ++j) SetElement(i, j, Values[k++]);
}

void TMatrix::SetDiagonal(Extended Value) {
  if (FRowCount != FColCount) throw EMatrixException(MsgNotSquare);
  Fill(0);
  for (int i = 0; i < FRowCount; ++i) SetElement(i, i, Value);
}

void TMatrix::Power(int N) {
  if (N < 1 || N > MaxPower) throw EMatrixException(MsgBadPower);
  // N = 1 returns before the square check, so a non-square matrix raised to the power 1 stays as
  // it is.
  if (N == 1) return;
  if (FColCount != FRowCount) throw EMatrixException(MsgCanNotMultiply);
  // Square-and-multiply: a handful of products instead of N - 1, so a large N cannot stall
  // the window, and fewer roundings.
  auto Base = Copy();
  std::unique_ptr<TMatrix> Acc;
  // For N = 5 (binary 101): Acc starts as A, Base becomes A^2 and then A^4, and the last set bit
  // multiplies Acc into A^5. That takes three products instead of four.
  for (int E = N;;) {
    if (E & 1) {
      if (Acc)
        Acc->Multiply(*Base);
      else
        Acc = Base->Copy();
    }
    E >>= 1;
    if (E == 0) break;
    // Base is squared only while bits remain, so no product is formed past the highest bit.
    Base->Multiply(*Base);
  }
  Assign(*Acc);
}

void TMatrix::SwapRows(int R1, int R2) {
  CheckRow(R1);
  CheckRow(R2);
  if (R1 == R2) return;
  for (int j = 0; j < FColCount; ++j) {
    Extended T = GetElement(R1, j);
    SetElement(R1, j, GetElement(R2, j));
    SetElement(R2, j, T);
  }
}

void TMatrix::AddRowMultiple(int R1, int R2, Extended F) {
  CheckRow(R1);
  CheckRow(R2);
  // When R1 equals R2, the row becomes 1 + F times itself.
  for (int j = 0; j < FColCount; ++j) SetElement(R1, j, GetElement(R1, j) + F * GetElement(R2, j));
}

void TMatrix::ScaleRow(int R, Extended F) {
  CheckRow(R);
  for (int j = 0; j < FColCount; ++j) SetElement(R, j, F * GetElement(R, j));
}

Extended TMatrix::GaussJordan(TMatrix& B) {
  if (FRowCount != FColCount) throw EMatrixException(MsgNotSquare);
  if (B.RowCount() != FRowCount) throw EMatrixException(MsgIndexOutOfBounds);
  const MatrixFactor::TLUFactor Factor(RowsOf(*this));
  // A singular matrix, or one with a non-finite entry, returns its determinant (0 or NaN) with
  // neither this matrix nor B changed.
  if (!Factor.Regular()) return Factor.Determinant().Value;
  // Each column of B is solved with the same factors. Afterwards this matrix becomes the identity,
  // and B holds the solution of this matrix times X = B.
  for (int j = 0; j < B.ColCount(); ++j) {
    std::vector<Extended> Column;
    for (int i = 0; i < FRowCount; ++i) Column.push_back(B.GetElement(i, j));
    Factor.Solve(Column);
    for (int i = 0; i < FRowCount; ++i) B.SetElement(i, j, Column[static_cast<std::size_t>(i)]);
  }
  SetDiagonal(1);
  return Factor.Determinant().Value;
}

Extended DeterminantOf(const TMatrix& A) {
  if (A.RowCount() != A.ColCount()) throw EMatrixException(MsgNotSquare);
  const MatrixFactor::TDeterminant Det = MatrixFactor::TLUFactor(RowsOf(A)).Determinant();
  // Underflow and overflow are told apart. A NaN from a non-finite entry also counts as overflow.
  if (Det.Range == MatrixFactor::TDeterminant::Underflow) throw EMatrixException(MsgUnderflow);
  if (!std::isfinite(Det.Value)) throw EMatrixException(MsgOverflow);
  return Det.Value;
}

std::unique_ptr<TMatrix> TMatrix::Inverse() const {
  if (FRowCount != FColCount) throw EMatrixException(MsgNotSquare);
  const MatrixFactor::TLUFactor Factor(RowsOf(*this));
  // A non-finite entry is reported as overflow before singularity is checked. Entries of the
  // inverse beyond the range come back as inf and are caught below.
  if (Factor.Status() == MatrixFactor::TStatus::NotFinite) throw EMatrixException(MsgOverflow);
  if (!Factor.Regular()) throw EMatrixException(MsgCanNotInverse);
  const MatrixFactor::TRows Rows = Factor.Inverse();
  auto I = NewOfClass();
  I->SetSize(FRowCount, FColCount);
  for (int i = 0; i < FRowCount; ++i)
    for (int j = 0; j < FColCount; ++j)
      I->SetElement(i, j, Rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
  if (!AllFinite(*I)) throw EMatrixException(MsgOverflow);
  return I;
}

std::unique_ptr<TMatrix> Product(const TMatrix& A, const TMatrix& B) {
  if (A.ColCount() != B.RowCount()) throw EMatrixException(MsgCanNotMultiply);
  auto R = A.Copy();
  R->Multiply(B);
  return R;
}

std::unique_ptr<TMatrix> Sum(const TMatrix& A, const TMatrix& B) {
  if (A.RowCount() != B.RowCount() || A.ColCount() != B.ColCount())
    throw EMatrixException(MsgCanNotAdd);
  auto R = A.Copy();
  R->Add(B);
  return R;
}

std::unique_ptr<TMatrix> Scaled(const TMatrix& A, Extended R) {
  auto Result = A.Copy();
  Result->Scale(R);
  return Result;
}

std::unique_ptr<TMatrix> PowerOf(const TMatrix& A, int N) {
  auto R = A.Copy();
  R->Power(N);
  return R;
}

// ---- TRealMatrix ----

Extended TRealMatrix::GetElement(int Row, int Col) const {
  if (Col < 0 || Col >= FColCount || Row < 0 || Row >= FRowCount)
    throw EMatrixException(std::string(MsgIndexOutOfBounds) + std::to_string(Col) + " " +
                           std::to_string(Row));
  return FRows[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)];
}

void TRealMatrix::SetElement(int Row, int Col, Extended Value) {
  if (Col < 0 || Col >= FColCount || Row < 0 || Row >= FRowCount)
    throw EMatrixException(MsgIndexOutOfBounds);
  FRows[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)] = Value;
}

void TRealMatrix::SetSize(int Rows, int Cols) {
  // Sizes below 1 raise a program error rather than a matrix error.
  if (Rows < 1 || Cols < 1) throw EProgramError(MsgInvalidDimensions);
  if (Rows == FRowCount && Cols == FColCount) return;
  const auto NewCols = static_cast<std::size_t>(Cols);
  // Resizing keeps the entries in the overlap and fills new ones with 0, so a 2 by 2 matrix grown
  // to 3 by 3 keeps its four values.
  FRows.resize(static_cast<std::size_t>(Rows));
  for (auto& Row : FRows) Row.resize(NewCols, 0);
  FRowCount = Rows;
  FColCount = Cols;
}

std::unique_ptr<TMatrix> TRealMatrix::NewOfClass() const { return std::make_unique<TRealMatrix>(); }

// ---- TRealVector ----

Extended TRealVector::GetElement(int Index) const {
  if (Index < 0 || Index >= FCount) throw EMatrixException(MsgIndexOutOfBounds);
  return FValues[static_cast<std::size_t>(Index)];
}

void TRealVector::SetElement(int Index, Extended Value) {
  if (Index < 0 || Index >= FCount) throw EMatrixException(MsgIndexOutOfBounds);
  FValues[static_cast<std::size_t>(Index)] = Value;
}

void TRealVector::SetCount(int N) {
  if (N < 1) throw EProgramError(MsgInvalidDimension);
  // New entries start at 0, and the ones already there are kept.
  FValues.resize(static_cast<std::size_t>(N), 0);
  FCount = N;
}

}  // namespace MatLib
