/*
 * Tests MatLib's real matrices and vectors, plus the Matrices routines on plain nested vectors:
 * sizes, index checks, sums, products, powers, inverses, Gauss-Jordan and determinants. Most cases
 * compare either exact elements or the text of the exception raised. MessageOf turns an
 * EMatrixException into its message, or into a fixed sentinel when nothing is thrown, so success
 * and failure read alike as strings. Hilbert matrices, with their inverses computed exactly from
 * binomials, and a reference file of exact rational results supply cases that are hard to check by
 * hand. MatrixOf bridges the plain vectors to TRealMatrix, so both interfaces meet the same data.
 */
#include "app/matrix/mat_lib.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "app/matrix/matrices.h"

using namespace MatLib;

namespace {

// The column count comes from the first row. A later row longer than the first makes SetElement
// raise its index exception, and an empty list has no first row to read.
TRealMatrix Make(std::initializer_list<std::initializer_list<Extended>> Rows) {
  TRealMatrix M(static_cast<int>(Rows.size()), static_cast<int>(Rows.begin()->size()));
  int i = 0;
  for (auto Row : Rows) {
    int j = 0;
    for (Extended V : Row) M.SetElement(i, j++, V);
    ++i;
  }
  return M;
}

// Entries are 1/(i+j+1) with 0-based indices, so N=3 starts with the row 1, 1/2, 1/3. Such
// matrices are notoriously badly conditioned, which makes them a stress test for inversion.
TRealMatrix Hilbert(int N) {
  TRealMatrix H(N, N);
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) H.SetElement(i, j, 1.0L / (i + j + 1));
  return H;
}

// Each partial product equals C(N-K+i, i), so every division comes out whole while the values stay
// in range. For example, C(5,2) runs R=4/1=4, then R=4*5/2=10. When K is 0 the loop does not run
// and the result is 1.
Extended Binomial(int N, int K) {
  Extended R = 1;
  for (int i = 1; i <= K; ++i) R = R * (N - K + i) / i;
  return R;
}

// The exact inverse of the Hilbert matrix, 0-based.
Extended HilbertInverse(int N, int I, int J) {
  // The closed formula is written for 1-based indices.
  const int i = I + 1, j = J + 1;
  const Extended Sign = ((i + j) % 2 == 0) ? 1 : -1;
  const Extended C = Binomial(i + j - 2, i - 1);
  // Worked case N=2, I=J=0: sign 1, times (1+1-1)=1, times C(2,1)=2, times C(2,1)=2, times
  // C(0,0)^2=1, giving 4. That matches the inverse [[4,-6],[-6,12]] of [[1,1/2],[1/2,1/3]].
  return Sign * (i + j - 1) * Binomial(N + i - 1, N - j) * Binomial(N + j - 1, N - i) * C * C;
}

// A failed ASSERT on the shape leaves only this helper, and the calling test goes on. The elements
// are compared exactly. The reported column is j-1 because j was already advanced.
void ExpectMatrix(const TMatrix& M, std::initializer_list<std::initializer_list<Extended>> Rows) {
  ASSERT_EQ(M.RowCount(), static_cast<int>(Rows.size()));
  ASSERT_EQ(M.ColCount(), static_cast<int>(Rows.begin()->size()));
  int i = 0;
  for (auto Row : Rows) {
    int j = 0;
    for (Extended V : Row) EXPECT_EQ(M.GetElement(i, j++), V) << "at " << i << "," << j - 1;
    ++i;
  }
}

template <typename F>
std::string MessageOf(F&& Action) {
  try {
    Action();
  } catch (const EMatrixException& E) {
    return E.what();
  }
  return "(no EMatrixException)";
}

}  // namespace

// Both default constructors give size 5, with every element 0.
TEST(MatLib, NewMatricesAndVectorsHoldFiveZeros) {
  TRealMatrix M;
  EXPECT_EQ(M.RowCount(), 5);
  EXPECT_EQ(M.ColCount(), 5);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(M.GetElement(i, j), 0);
  TRealVector V;
  ASSERT_EQ(V.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(V.GetElement(i), 0);
}

// Shrinking to 2 x 1 drops the 9 set at (2,3). Growing again zero-fills, so that cell does not
// come back.
TEST(MatLib, ResizingKeepsTheOverlapAndZeroFillsTheRest) {
  TRealMatrix M = Make({{1, 2}, {3, 4}});
  M.SetSize(3, 4);
  ExpectMatrix(M, {{1, 2, 0, 0}, {3, 4, 0, 0}, {0, 0, 0, 0}});
  M.SetElement(2, 3, 9);
  M.SetSize(2, 1);
  ExpectMatrix(M, {{1}, {3}});
  M.SetColCount(2);
  M.SetRowCount(3);
  ExpectMatrix(M, {{1, 0}, {3, 0}, {0, 0}});

  TRealVector V(2);
  V.SetElement(1, 7);
  V.SetCount(3);
  EXPECT_EQ(V.GetElement(1), 7);
  EXPECT_EQ(V.GetElement(2), 0);

  // Sizes below 1 raise the base exception, not the matrix exception.
  auto Dims = [](auto&& Action) {
    try {
      Action();
    } catch (const EMatrixException&) {
      return std::string("matrix exception");
    } catch (const std::runtime_error& E) {
      return std::string(E.what());
    }
    return std::string("nothing");
  };
  EXPECT_EQ(Dims([&] { M.SetSize(0, 3); }), "Invalid dimensions...");
  EXPECT_EQ(Dims([&] { M.SetColCount(-1); }), "Invalid dimensions...");
  EXPECT_EQ(Dims([&] { V.SetCount(0); }), "Invalid dimension...");
  // A refused resize leaves the earlier size in place.
  EXPECT_EQ(M.RowCount(), 3);
  EXPECT_EQ(V.Count(), 3);
}

TEST(MatLib, IndexChecksCarryTheirMessages) {
  TRealMatrix M;
  // GetElement's message ends with its second index and then its first, whereas SwapRows keeps the
  // order of its arguments. SetElement and the vector calls give the bare text.
  EXPECT_EQ(MessageOf([&] { M.GetElement(0, 5); }), "Index out of bounds5 0");
  EXPECT_EQ(MessageOf([&] { M.GetElement(-1, 2); }), "Index out of bounds2 -1");
  EXPECT_EQ(MessageOf([&] { M.SetElement(5, 0, 1); }), "Index out of bounds");
  EXPECT_EQ(MessageOf([&] { M.SwapRows(0, 5); }), "Index out of bounds0 5");
  TRealVector V;
  EXPECT_EQ(MessageOf([&] { V.GetElement(5); }), "Index out of bounds");
  EXPECT_EQ(MessageOf([&] { V.SetElement(-1, 0); }), "Index out of bounds");
}

TEST(MatLib, SumsDifferencesAndScaling) {
  const TRealMatrix A = Make({{1, 2, 3}, {4, 5, 6}});
  const TRealMatrix B = Make({{10, 20, 30}, {40, 50, 60}});
  ExpectMatrix(*Sum(A, B), {{11, 22, 33}, {44, 55, 66}});
  ExpectMatrix(*Sum(B, *Scaled(A, -1)), {{9, 18, 27}, {36, 45, 54}});
  ExpectMatrix(*Scaled(A, 0.5L), {{0.5L, 1, 1.5L}, {2, 2.5L, 3}});

  TRealMatrix C = Make({{1, 2}, {3, 4}});
  EXPECT_EQ(MessageOf([&] { Sum(A, C); }), "Can not add these matrixes");
  EXPECT_EQ(MessageOf([&] { C.Add(A); }), "Can not add these matrixes");
  ExpectMatrix(C, {{1, 2}, {3, 4}});

  C.Fill(7);
  ExpectMatrix(C, {{7, 7}, {7, 7}});
  // SetDiagonal also zeroes everything off the diagonal: after Fill(7), the result is
  // [[2,0],[0,2]].
  C.SetDiagonal(2);
  ExpectMatrix(C, {{2, 0}, {0, 2}});
  TRealMatrix D = A;
  EXPECT_EQ(MessageOf([&] { D.SetDiagonal(1); }),
            "This operation can be applied only to square matrix");
  ExpectMatrix(D, {{1, 2, 3}, {4, 5, 6}});
}

TEST(MatLib, ProductsFollowTheShapes) {
  const TRealMatrix A = Make({{1, 2, 3}, {4, 5, 6}});
  const TRealMatrix B = Make({{1, 0}, {0, 1}, {2, -1}});
  auto P = Product(A, B);
  // Product hands back a TMatrix pointer, and the cast checks that a real matrix stands behind it.
  EXPECT_NE(dynamic_cast<TRealMatrix*>(P.get()), nullptr);
  ExpectMatrix(*P, {{7, -1}, {16, -1}});
  ExpectMatrix(*Product(B, A), {{1, 2, 3}, {4, 5, 6}, {-2, -1, 0}});

  TRealMatrix Row = Make({{1, 2, 3}});
  TRealMatrix Col = Make({{1}, {2}, {3}});
  // A 1 x 3 times a 3 x 1 gives 1+4+9 = 14.
  ExpectMatrix(*Product(Row, Col), {{14}});
  ExpectMatrix(*Product(Col, Row), {{1, 2, 3}, {2, 4, 6}, {3, 6, 9}});

  TRealMatrix Self = A;
  // A 2 x 3 matrix cannot multiply another 2 x 3, so the call is refused and Self is kept.
  EXPECT_EQ(MessageOf([&] { Self.Multiply(A); }), "Can not Multiply");
  EXPECT_EQ(MessageOf([&] { Product(A, A); }), "Can not Multiply");
  ExpectMatrix(Self, {{1, 2, 3}, {4, 5, 6}});
}

TEST(MatLib, PowersAreWholeAndBounded) {
  const TRealMatrix A = Make({{1, 1}, {1, 0}});
  ExpectMatrix(*PowerOf(A, 1), {{1, 1}, {1, 0}});
  // Powers of [[1,1],[1,0]] are [[F(n+1),F(n)],[F(n),F(n-1)]], so n=10 gives 89, 55, 34.
  ExpectMatrix(*PowerOf(A, 3), {{3, 2}, {2, 1}});
  ExpectMatrix(*PowerOf(A, 10), {{89, 55}, {55, 34}});  // Fibonacci numbers
  ExpectMatrix(*PowerOf(Make({{1, 1}, {0, 1}}), 1000), {{1, 1000}, {0, 1}});
  // 2^64 is exact in an extended double with a 64-bit mantissa, so EXPECT_EQ can compare it
  // exactly.
  ExpectMatrix(*PowerOf(Make({{2, 0}, {0, 1}}), 64), {{18446744073709551616.0L, 0}, {0, 1}});

  // Zero and negative powers would silently answer A; they and absurd powers are refused.
  TRealMatrix B = A;
  for (int N : {0, -3, 1001})
    EXPECT_EQ(MessageOf([&] { B.Power(N); }), "Power must be a whole number from 1 to 1000") << N;
  ExpectMatrix(B, {{1, 1}, {1, 0}});

  TRealMatrix Wide = Make({{1, 2, 3}});
  ExpectMatrix(*PowerOf(Wide, 1), {{1, 2, 3}});
  EXPECT_EQ(MessageOf([&] { Wide.Power(2); }), "Can not Multiply");

  // Results that over- or underflow to non-finite values are reported, operands untouched.
  TRealMatrix Big = Make({{1e10L, 0}, {0, 1}});
  EXPECT_EQ(MessageOf([&] { Big.Power(1000); }), "Floating point overflow");
  EXPECT_EQ(Big.GetElement(0, 0), 1e10L);
  EXPECT_EQ(MessageOf([&] { Scaled(Big, 1e4930L); }), "Floating point overflow");
  TRealMatrix Huge = Make({{1e4932L}});
  EXPECT_EQ(MessageOf([&] { Huge.Add(Huge); }), "Floating point overflow");
  EXPECT_EQ(Huge.GetElement(0, 0), 1e4932L);
}

TEST(MatLib, InverseOfRegularMatrices) {
  // A permutation matrix that swaps two rows is its own inverse.
  ExpectMatrix(*Make({{0, 1}, {1, 0}}).Inverse(), {{0, 1}, {1, 0}});
  ExpectMatrix(*Make({{2, 0}, {0, 4}}).Inverse(), {{0.5L, 0}, {0, 0.25L}});

  const TRealMatrix A = Make({{4, -2, 1, 3}, {3, 6, -4, 2}, {2, 1, 8, -5}, {1, 2, 3, 9}});
  auto Inv = A.Inverse();
  ExpectMatrix(A, {{4, -2, 1, 3}, {3, 6, -4, 2}, {2, 1, 8, -5}, {1, 2, 3, 9}});  // unchanged
  auto I = Product(A, *Inv);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(I->GetElement(i, j), i == j ? 1 : 0, 1e-17L);

  // Scale alone makes no matrix singular.
  auto Tiny = Scaled(Make({{1, 2}, {3, 4}}), 1e-3000L)->Inverse();
  // The inverse of [[1,2],[3,4]] is [[-2,1],[1.5,-0.5]], so scaling the matrix by 1e-3000 scales
  // its inverse by 1e3000.
  EXPECT_NEAR(Tiny->GetElement(0, 0) / 1e3000L, -2, 1e-17L);
  EXPECT_NEAR(Tiny->GetElement(1, 0) / 1e3000L, 1.5L, 1e-17L);

  for (int N : {3, 6, 8}) {
    auto H = Hilbert(N).Inverse();
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        const Extended Exact = HilbertInverse(N, i, j);
        // The error is measured relative to the exact value, because the Hilbert inverses' entries
        // grow large as N rises.
        EXPECT_NEAR(H->GetElement(i, j) / Exact, 1, 1e-7L) << N << ": " << i << "," << j;
      }
  }
}

TEST(MatLib, SingularAndNearlySingularMatricesAreNotInverted) {
  const std::string Msg = "Could not inverse this matrix";
  EXPECT_EQ(MessageOf([] { Make({{1, 2}, {2, 4}}).Inverse(); }), Msg);
  EXPECT_EQ(MessageOf([] { TRealMatrix(3, 3).Inverse(); }), Msg);
  EXPECT_EQ(MessageOf([] { Make({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}).Inverse(); }), Msg);
  // Singular but for one rounding step.
  EXPECT_EQ(MessageOf([] { Make({{1, 2}, {2, 4 + 4e-19L}}).Inverse(); }), Msg);
  EXPECT_EQ(MessageOf([] { Scaled(Make({{1, 2}, {2, 4 + 4e-19L}}), 1e-200L)->Inverse(); }), Msg);
  // Badly conditioned: every digit of the answer would be noise.
  EXPECT_EQ(MessageOf([] { Hilbert(20).Inverse(); }), Msg);
  EXPECT_EQ(MessageOf([] {
              Make({{1, 2, 3}}).Inverse();
            }),
            "This operation can be applied only to square matrix");
  // 1e-4935 is subnormal, and its reciprocal 1e4935 exceeds the largest extended value of about
  // 1.19e4932.
  EXPECT_EQ(MessageOf([] { Make({{1e-4935L}}).Inverse(); }), "Floating point overflow");
  EXPECT_EQ(MessageOf([] { Make({{INFINITY, 0}, {0, 1}}).Inverse(); }), "Floating point overflow");
}

// GaussJordan reduces A to the identity in place, applies the same steps to B, and returns the
// determinant. Here det = -6, and B becomes the inverse [[0,1/3],[1/2,0]].
TEST(MatLib, GaussJordanReturnsTheDeterminant) {
  TRealMatrix A = Make({{0, 2}, {3, 0}});
  TRealMatrix B = Make({{1, 0}, {0, 1}});
  EXPECT_EQ(A.GaussJordan(B), -6);
  ExpectMatrix(A, {{1, 0}, {0, 1}});
  ExpectMatrix(B, {{0, 1.0L / 3}, {0.5L, 0}});

  TRealMatrix U = Make({{2, 5, 7}, {0, 3, 1}, {0, 0, -4}});
  TRealMatrix Rhs(3, 1);
  // For an upper triangular matrix the determinant is the product of the diagonal: 2*3*(-4) = -24.
  EXPECT_EQ(U.GaussJordan(Rhs), -24);

  TRealMatrix S = Make({{1, 2}, {2, 4}});
  TRealMatrix Sb(2, 1);
  // A singular matrix gives 0 here rather than an exception.
  EXPECT_EQ(S.GaussJordan(Sb), 0);
  TRealMatrix Short(1, 1);
  EXPECT_EQ(MessageOf([&] { U.GaussJordan(Short); }), "Index out of bounds");
}

TEST(MatLib, LargestWindowSizeInvertsAndPowers) {
  const int N = 100;  // the window's largest matrix
  TRealMatrix A(N, N);
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j)
      A.SetElement(i, j, (i == j ? 4.0L : 0.0L) + 1.0L / (1 + (i * 7 + j * 3) % 11));
  auto I = Product(A, *A.Inverse());
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j)
      ASSERT_NEAR(I->GetElement(i, j), i == j ? 1 : 0, 1e-15L) << i << "," << j;

  // Rows summing to 1 keep every power bounded.
  TRealMatrix S(N, N);
  // With every entry 1/N, S*S equals S, so every power equals S. That is why the expected entry is
  // still 1/N.
  S.Fill(1.0L / N);
  auto P = PowerOf(S, MaxPower);
  EXPECT_NEAR(P->GetElement(N - 1, 0), 1.0L / N, 1e-15L);
}

namespace {

// Square input is assumed: the row count serves for both dimensions.
TRealMatrix MatrixOf(const Matrices::TExtMatrix& A) {
  TRealMatrix M(int(A.size()), int(A.size()));
  for (size_t i = 0; i < A.size(); ++i)
    for (size_t j = 0; j < A.size(); ++j) M.SetElement(int(i), int(j), A[i][j]);
  return M;
}

// The value is read as a whitespace-delimited token and parsed with strtold, which keeps exponents
// beyond double range such as 1e-4000. A token that cannot be parsed yields 0.
Extended ReadNumber(std::istream& In) {
  std::string T;
  In >> T;
  return std::strtold(T.c_str(), nullptr);
}

// Reads an exact value and its scale, and answers the error of Got relative to the larger.
Extended ErrorOf(Extended Got, std::istream& In) {
  const Extended Exact = ReadNumber(In), Scale = ReadNumber(In);
  return std::fabs(Got - Exact) / std::fmax(std::fabs(Exact), Scale);
}

}  // namespace

// Entries from 1e-300 to 1e300 in every shape: the determinant, the inverse and Solve all agree
// with the exact rational results (data by tests/app/data/gen_matrix_reference.py).
TEST(MatLib, EntriesOfEverySizeAgainstExactResults) {
  // Each line gives a kind and N, then N*N entries row by row. A det line then holds the
  // determinant, or the word overflow or underflow. An inv line holds N*N pairs of exact value and
  // scale. Any other kind holds N right-hand sides followed by N pairs.
  std::ifstream In(std::string(NUMYX_TEST_DATA) + "/matrix_reference.txt");
  ASSERT_TRUE(In.good());
  const Extended Bound = 1e-16L;
  int Count = 0;
  for (std::string Line; std::getline(In, Line);) {
    if (Line.empty() || Line[0] == '#') continue;
    SCOPED_TRACE(Line.substr(0, 160));
    std::istringstream S(Line);
    std::string Kind;
    size_t N = 0;
    S >> Kind >> N;
    Matrices::TExtMatrix A(N, Matrices::TExtVector(N));
    for (auto& Row : A)
      for (auto& V : Row) V = ReadNumber(S);
    // The Matrices routines take the first and last index, here 0 and N-1.
    const int High = int(N) - 1;
    ++Count;
    if (Kind == "det") {
      std::string Expected;
      S >> Expected;
      if (Expected == "overflow" || Expected == "underflow") {
        EXPECT_EQ(MessageOf([&] { DeterminantOf(MatrixOf(A)); }),
                  Expected == "overflow" ? MsgOverflow : MsgUnderflow);
        continue;
      }
      const Extended Exact = std::strtold(Expected.c_str(), nullptr);
      EXPECT_LE(std::fabs(DeterminantOf(MatrixOf(A)) / Exact - 1), Bound);
      EXPECT_LE(std::fabs(Matrices::Determinant(A, 0, High) / Exact - 1), Bound);
    } else if (Kind == "inv") {
      std::unique_ptr<TMatrix> Inv;
      // ASSERT is used because a failed inverse leaves Inv empty, and the loop below would then
      // dereference it.
      ASSERT_EQ(MessageOf([&] { Inv = MatrixOf(A).Inverse(); }), "(no EMatrixException)");
      for (size_t i = 0; i < N; ++i)
        for (size_t j = 0; j < N; ++j)
          EXPECT_LE(ErrorOf(Inv->GetElement(int(i), int(j)), S), Bound);
    } else {
      Matrices::TExtVector B(N), X;
      for (auto& V : B) V = ReadNumber(S);
      ASSERT_EQ(Matrices::GaussJordanSolve(A, B, 0, X, High), Matrices::SolveOk);
      for (size_t i = 0; i < N; ++i) EXPECT_LE(ErrorOf(X[i], S), Bound);
    }
  }
  // This guards against a reference file that is empty or consists only of comments.
  EXPECT_GT(Count, 100);
}

// Scaled by powers of 2 (exactly) to every size, a matrix singular to working precision is
// refused by the three operations alike; and a determinant whose pivots' partial products leave
// the range is still found when it lies within it.
TEST(MatLib, SingularityDoesNotDependOnTheSizesOfTheEntries) {
  // Multiplying row 0 and column 1 by powers of 2 is exact. It scales the determinant without
  // changing whether the matrix is singular. Entry (0,1) gets both shifts, reaching 2^1994 or
  // 2^-1994, which is still in range.
  const Matrices::TExtMatrix Singular[] = {
      {{1, 2}, {2, 4}},
      {{1, 1}, {1, 1 + LDBL_EPSILON}},
      {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
  };
  for (const auto& M : Singular)
    for (int RowShift : {0, 997, -997})
      for (int ColShift : {0, 997, -997}) {
        SCOPED_TRACE(std::to_string(M.size()) + " " + std::to_string(RowShift) + " " +
                     std::to_string(ColShift));
        Matrices::TExtMatrix A = M;
        for (size_t i = 0; i < A.size(); ++i)
          for (size_t j = 0; j < A.size(); ++j)
            A[i][j] = std::ldexp(A[i][j], (i == 0 ? RowShift : 0) + (j == 1 ? ColShift : 0));
        EXPECT_EQ(MessageOf([&] { MatrixOf(A).Inverse(); }), MsgCanNotInverse);
        Matrices::TExtVector X;
        EXPECT_EQ(Matrices::GaussJordanSolve(A, Matrices::TExtVector(A.size(), 1), 0, X,
                                             int(A.size()) - 1),
                  Matrices::SolveSingular);
        EXPECT_EQ(DeterminantOf(MatrixOf(A)), 0);
      }

  // Multiplying the pivots in order would reach 1e8000, out of range, yet the determinant 1e4000
  // itself fits.
  const Extended Big = DeterminantOf(Make({{1e4000L, 0, 0}, {0, 1e4000L, 0}, {0, 0, 1e-4000L}}));
  EXPECT_NEAR(Big / 1e4000L, 1, 1e-18L);
  const Extended Small = DeterminantOf(Make({{1e-4000L, 0, 0}, {0, 1e-4000L, 0}, {0, 0, 1e4000L}}));
  EXPECT_NEAR(Small / 1e-4000L, 1, 1e-18L);
  EXPECT_EQ(MessageOf([] { DeterminantOf(Make({{1, 2, 3}})); }), MsgNotSquare);
}
