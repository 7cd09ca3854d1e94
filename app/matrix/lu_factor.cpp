#include "app/matrix/lu_factor.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

namespace MatrixFactor {

namespace {

std::size_t Idx(int I) { return static_cast<std::size_t>(I); }

// The cost of a zero entry in the matching: beyond any sum of the others' costs.
constexpr long ZeroCost = 1L << 40;

Extended Norm1(const TRows& M) {
  Extended Result = 0;
  for (std::size_t j = 0; j < M.size(); ++j) {
    Extended Sum = 0;
    for (const auto& Row : M) Sum += std::fabs(Row[j]);
    Result = std::fmax(Result, Sum);
  }
  return Result;
}

}  // namespace

TLUFactor::TLUFactor(const TRows& A) : N(static_cast<int>(A.size())) {
  for (const auto& Row : A)
    for (Extended V : Row)
      if (!std::isfinite(V)) {
        FStatus = TStatus::NotFinite;
        return;
      }
  FStatus = Balance(A) && Factor() ? TStatus::Regular : TStatus::Singular;
}

bool TLUFactor::Balance(const TRows& A) {
  // The scales come from the matching of rows to columns whose entries have the largest
  // product (the assignment problem on the entries' binary exponents, by the Hungarian
  // method). Its dual solution gives each row and column a power of 2 under which every entry
  // is below 2 and the matched ones are between 1 and 2. Unlike scaling every row and column
  // by its largest entry, this also finds the scales of a triangle whose entries grow away from
  // the diagonal, which are those of a triangle of 1s.
  const auto Cost = [&](int i, int j) {
    const Extended V = A[Idx(i - 1)][Idx(j - 1)];
    return V == 0 ? ZeroCost : -static_cast<long>(std::ilogb(V));
  };
  std::vector<long> U(Idx(N) + 1, 0), V(Idx(N) + 1, 0);
  std::vector<int> RowOfCol(Idx(N) + 1, 0), Way(Idx(N) + 1, 0);
  for (int i = 1; i <= N; ++i) {
    RowOfCol[0] = i;
    int j0 = 0;
    std::vector<long> MinV(Idx(N) + 1, std::numeric_limits<long>::max());
    std::vector<bool> Used(Idx(N) + 1, false);
    do {
      Used[Idx(j0)] = true;
      const int i0 = RowOfCol[Idx(j0)];
      long Delta = std::numeric_limits<long>::max();
      int j1 = 0;
      for (int j = 1; j <= N; ++j) {
        if (Used[Idx(j)]) continue;
        const long Reduced = Cost(i0, j) - U[Idx(i0)] - V[Idx(j)];
        if (Reduced < MinV[Idx(j)]) {
          MinV[Idx(j)] = Reduced;
          Way[Idx(j)] = j0;
        }
        if (MinV[Idx(j)] < Delta) {
          Delta = MinV[Idx(j)];
          j1 = j;
        }
      }
      for (int j = 0; j <= N; ++j)
        if (Used[Idx(j)]) {
          U[Idx(RowOfCol[Idx(j)])] += Delta;
          V[Idx(j)] -= Delta;
        } else {
          MinV[Idx(j)] -= Delta;
        }
      j0 = j1;
    } while (RowOfCol[Idx(j0)] != 0);
    do {
      const int j1 = Way[Idx(j0)];
      RowOfCol[Idx(j0)] = RowOfCol[Idx(j1)];
      j0 = j1;
    } while (j0 != 0);
  }
  // Every matching takes a zero entry: each term of the determinant is 0.
  for (int j = 1; j <= N; ++j)
    if (A[Idx(RowOfCol[Idx(j)] - 1)][Idx(j - 1)] == 0) return false;

  RowExp.assign(U.begin() + 1, U.end());
  ColExp.assign(V.begin() + 1, V.end());
  LU = A;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j)
      LU[Idx(i)][Idx(j)] = std::scalbln(A[Idx(i)][Idx(j)], RowExp[Idx(i)] + ColExp[Idx(j)]);
  return true;
}

bool TLUFactor::Factor() {
  Extended Largest = 0;
  for (const auto& Row : LU)
    for (Extended V : Row) Largest = std::fmax(Largest, std::fabs(V));
  const Extended BalancedNorm = Norm1(LU);
  // Rounding noise of an elimination over N balanced entries.
  const Extended Tolerance = static_cast<Extended>(N) * LDBL_EPSILON * Largest;
  Perm.resize(Idx(N));
  for (int k = 0; k < N; ++k) Perm[Idx(k)] = k;
  for (int k = 0; k < N; ++k) {
    int P = k;
    for (int i = k + 1; i < N; ++i)
      if (std::fabs(LU[Idx(i)][Idx(k)]) > std::fabs(LU[Idx(P)][Idx(k)])) P = i;
    if (!(std::fabs(LU[Idx(P)][Idx(k)]) > Tolerance)) return false;
    if (P != k) {
      std::swap(LU[Idx(P)], LU[Idx(k)]);
      std::swap(Perm[Idx(P)], Perm[Idx(k)]);
      OddSwaps = !OddSwaps;
    }
    const Extended Pivot = LU[Idx(k)][Idx(k)];
    for (int i = k + 1; i < N; ++i) {
      auto& Row = LU[Idx(i)];
      const Extended F = Row[Idx(k)] / Pivot;
      Row[Idx(k)] = F;
      if (F == 0) continue;
      for (int j = k + 1; j < N; ++j) Row[Idx(j)] -= F * LU[Idx(k)][Idx(j)];
    }
  }
  // A pivot test alone lets badly conditioned matrices through; when the condition number of
  // the balanced matrix leaves no correct digit, every answer would be noise.
  BalancedInverse.assign(Idx(N), std::vector<Extended>(Idx(N), 0));
  std::vector<Extended> Column(Idx(N));
  for (int j = 0; j < N; ++j) {
    Column.assign(Idx(N), 0);
    Column[Idx(j)] = 1;
    SolveBalanced(Column);
    for (int i = 0; i < N; ++i) BalancedInverse[Idx(i)][Idx(j)] = Column[Idx(i)];
  }
  const Extended Condition = BalancedNorm * Norm1(BalancedInverse);
  return Condition * static_cast<Extended>(N) * LDBL_EPSILON < 1;
}

void TLUFactor::SolveBalanced(std::vector<Extended>& Y) const {
  std::vector<Extended> Z(Idx(N));
  for (int i = 0; i < N; ++i) {
    Extended S = Y[Idx(Perm[Idx(i)])];
    for (int j = 0; j < i; ++j) S -= LU[Idx(i)][Idx(j)] * Z[Idx(j)];
    Z[Idx(i)] = S;
  }
  for (int i = N - 1; i >= 0; --i) {
    Extended S = Z[Idx(i)];
    for (int j = i + 1; j < N; ++j) S -= LU[Idx(i)][Idx(j)] * Z[Idx(j)];
    Z[Idx(i)] = S / LU[Idx(i)][Idx(i)];
  }
  Y = std::move(Z);
}

TDeterminant TLUFactor::Determinant() const {
  if (FStatus == TStatus::NotFinite) return {NAN, TDeterminant::InRange};
  if (FStatus == TStatus::Singular) return {0, TDeterminant::InRange};
  // The product of the pivots is kept as a mantissa and a power of 2, so that no partial
  // product leaves the range on its way to a determinant that lies within it.
  Extended Mantissa = OddSwaps ? -1 : 1;
  long Exponent = 0;
  for (int k = 0; k < N; ++k) {
    int E = 0;
    Mantissa *= std::frexp(LU[Idx(k)][Idx(k)], &E);
    Exponent += E;
    Mantissa = std::frexp(Mantissa, &E);
    Exponent += E;
  }
  for (int i = 0; i < N; ++i) Exponent -= RowExp[Idx(i)] + ColExp[Idx(i)];
  if (Exponent > LDBL_MAX_EXP) return {std::copysign(INFINITY, Mantissa), TDeterminant::Overflow};
  const Extended Value = std::scalbln(Mantissa, Exponent);
  if (std::isinf(Value)) return {Value, TDeterminant::Overflow};
  if (Value == 0) return {Value, TDeterminant::Underflow};
  return {Value, TDeterminant::InRange};
}

bool TLUFactor::Solve(std::vector<Extended>& B) const {
  if (!Regular() || B.size() < Idx(N)) return false;
  for (int i = 0; i < N; ++i) B[Idx(i)] = std::scalbln(B[Idx(i)], RowExp[Idx(i)]);
  SolveBalanced(B);
  for (int i = 0; i < N; ++i) {
    B[Idx(i)] = std::scalbln(B[Idx(i)], ColExp[Idx(i)]);
    if (!std::isfinite(B[Idx(i)])) return false;
  }
  return true;
}

TRows TLUFactor::Inverse() const {
  if (!Regular()) return {};
  TRows Result = BalancedInverse;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j)
      Result[Idx(i)][Idx(j)] =
          std::scalbln(Result[Idx(i)][Idx(j)], ColExp[Idx(i)] + RowExp[Idx(j)]);
  return Result;
}

}  // namespace MatrixFactor
