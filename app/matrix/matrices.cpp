/*
 * Allocates, frees, exchanges and copies plain row matrices and vectors, and solves or takes the
 * determinant of a square block through the LU factoring. Allocation clears its target first and
 * fills it only when the bounds pass. The exchange and copy routines assume every index they are
 * given lies inside their matrices. The solve and the determinant both copy the block Low..High
 * into rows of their own, after HoldsBlock has confirmed that the rows and columns exist, and hand
 * that copy to the factoring.
 */
#include "app/matrix/matrices.h"

#include <cmath>
#include <utility>

#include "app/matrix/lu_factor.h"

namespace Matrices {

namespace {

constexpr int MaxVectorHigh = 65534;
constexpr int MaxMatrixHighRow = 16382;

std::size_t Idx(int I) { return static_cast<std::size_t>(I); }

// True when rows and columns Low..High exist in M.
bool HoldsBlock(const TExtMatrix& M, int Low, int High) {
  // For example, Low = 1 and High = 3 need at least 4 rows, and rows 1 to 3 each need at least 4
  // entries; rows outside Low..High are not looked at, so a ragged matrix passes if its block is
  // whole.
  if (Low < 0 || High < Low || M.size() <= Idx(High)) return false;
  for (int i = Low; i <= High; ++i)
    if (M[Idx(i)].size() <= Idx(High)) return false;
  return true;
}

// The block Low..High of M as rows of its own.
MatrixFactor::TRows Block(const TExtMatrix& M, int Low, int High) {
  MatrixFactor::TRows Rows;
  for (int i = Low; i <= High; ++i)
    Rows.emplace_back(M[Idx(i)].begin() + Low, M[Idx(i)].begin() + High + 1);
  return Rows;
}

}  // namespace

void AllocVector(TExtVector& V, int High) {
  V.clear();
  // High = 0 gives a single zero, and High = -1 leaves V empty; the clear comes first, so a
  // refused size never leaves earlier contents behind.
  if (High >= 0 && High <= MaxVectorHigh) V.assign(Idx(High) + 1, 0);
}

void AllocIndexVector(TIndexVector& V, int High) {
  V.clear();
  if (High >= 0 && High <= MaxVectorHigh) V.assign(Idx(High) + 1, 0);
}

void AllocMatrix(TExtMatrix& M, int HighRow, int HighCol) {
  M.clear();
  if (HighRow < 0 || HighRow > MaxMatrixHighRow || HighCol < 0 || HighCol > MaxVectorHigh) return;
  M.assign(Idx(HighRow) + 1, TExtVector(Idx(HighCol) + 1, 0));
}

// Swapping with an empty temporary also releases the capacity, which clear alone would keep.
void FreeVector(TExtVector& V) { TExtVector().swap(V); }
void FreeIndexVector(TIndexVector& V) { TIndexVector().swap(V); }
void FreeMatrix(TExtMatrix& M, int /*HighRow*/) { TExtMatrix().swap(M); }

void ExchangeRows(int R1, int R2, TExtMatrix& M, int High, int Low) {
  for (int j = Low; j <= High; ++j) std::swap(M[Idx(R1)][Idx(j)], M[Idx(R2)][Idx(j)]);
}

void ExchangeCols(int C1, int C2, TExtMatrix& M, int High, int Low) {
  for (int i = Low; i <= High; ++i) std::swap(M[Idx(i)][Idx(C1)], M[Idx(i)][Idx(C2)]);
}

void CopyVector(TExtVector& Dst, const TExtVector& Src, int Low, int High) {
  for (int i = Low; i <= High; ++i) Dst[Idx(i)] = Src[Idx(i)];
}

void CopyMatrix(TExtMatrix& Dst, const TExtMatrix& Src, int Low, int High) {
  for (int i = Low; i <= High; ++i)
    for (int j = Low; j <= High; ++j) Dst[Idx(i)][Idx(j)] = Src[Idx(i)][Idx(j)];
}

int GaussJordanSolve(const TExtMatrix& A, const TExtVector& B, int Low, TExtVector& X, int High) {
  // These checks come before X is touched, so a refused block leaves X as it was.
  if (!HoldsBlock(A, Low, High) || B.size() <= Idx(High)) return SolveSingular;
  // X is only ever grown. Entries outside Low..High keep their values.
  if (X.size() <= Idx(High)) X.resize(Idx(High) + 1, 0);
  const MatrixFactor::TLUFactor Factor(Block(A, Low, High));
  // This is tested before Regular, so an inf or NaN entry reports SolveNotFinite rather than
  // singular.
  if (Factor.Status() == MatrixFactor::TStatus::NotFinite) return SolveNotFinite;
  if (!Factor.Regular()) return SolveSingular;
  TExtVector Y(B.begin() + Low, B.begin() + High + 1);
  if (!Factor.Solve(Y)) return SolveNotFinite;
  // Y is zero-based, so the copy shifts it back by Low; with Low = 2, Y[0] lands in X[2].
  for (int i = Low; i <= High; ++i) X[Idx(i)] = Y[Idx(i - Low)];
  return SolveOk;
}

Extended Determinant(TExtMatrix& A, int Low, int High) {
  if (!HoldsBlock(A, Low, High)) return NAN;
  // The factoring works on the copied block, so A is unchanged despite the non-const reference.
  return MatrixFactor::TLUFactor(Block(A, Low, High)).Determinant().Value;
}

}  // namespace Matrices
