#pragma once
// The one place where the matrix calculator decides whether a square matrix is singular, and
// where its determinant, its inverse and the solutions of its systems come from: the inverse,
// Solve and the determinant all factor their matrix here, so they refuse the same matrices.
//
// The matrix is first balanced: its rows and columns are scaled by powers of 2 (exactly, so no
// rounding comes from it) until every entry is below 2 and one entry of each row and column,
// all in different columns, lies between 1 and 2. A pivot is then measured against the scale
// of its own row and column, never against the largest entry of the whole matrix, so entries
// of very different sizes (a charge next to a 1, Avogadro's number next to a 1) are no reason
// to call a matrix singular: diagonal and triangular matrices of any magnitudes are as regular
// as their balanced forms. A matrix is singular to working precision when a balanced pivot
// vanishes, or when the balanced matrix is so badly conditioned that no digit of an answer
// would be right.
#include <vector>

#include "engine/engine_state.h"

namespace MatrixFactor {

using TRows = std::vector<std::vector<Extended>>;

enum class TStatus {
  Regular,
  Singular,   // singular to working precision
  NotFinite,  // an entry is inf or NaN
};

// A determinant and whether it lies in the range of Extended. Beyond the range Value is inf
// (overflow) or 0 (underflow) with the sign of the determinant; neither is its value.
struct TDeterminant {
  enum TRange { InRange, Overflow, Underflow };
  Extended Value = 0;
  TRange Range = InRange;
};

class TLUFactor {
 public:
  // A holds N rows of N entries, N >= 1.
  explicit TLUFactor(const TRows& A);

  TStatus Status() const { return FStatus; }
  bool Regular() const { return FStatus == TStatus::Regular; }

  // 0 for a singular matrix, NaN for one with an entry that is not finite.
  TDeterminant Determinant() const;
  // Solves A x = B in place; false when the matrix is not regular or the solution over- or
  // underflows to a value that is not finite.
  bool Solve(std::vector<Extended>& B) const;
  // The inverse of a regular matrix; an entry beyond the range is inf (the caller checks).
  TRows Inverse() const;

 private:
  // Scales rows and columns; false when no product of N entries, one from each row and
  // column, is non-zero.
  bool Balance(const TRows& A);
  bool Factor();
  // Solves the balanced system in place with the factors.
  void SolveBalanced(std::vector<Extended>& Y) const;

  int N = 0;
  TStatus FStatus = TStatus::Singular;
  // The balanced matrix is 2^RowExp[i] x A[i][j] x 2^ColExp[j]; LU holds its factors (unit
  // lower triangle below the diagonal), Perm the balanced row that each pivot row came from.
  std::vector<long> RowExp, ColExp;
  TRows LU;
  std::vector<int> Perm;
  bool OddSwaps = false;
  TRows BalancedInverse;
};

}  // namespace MatrixFactor
