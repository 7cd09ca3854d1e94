#include "plot/core/graph_label_space.h"

#include <algorithm>

namespace {
TRect BoundsOf(const TLabelSpace::TBox& B) {
  TRect R{B[0].X, B[0].Y, B[0].X, B[0].Y};
  for (const TPoint& P : B) {
    R.Left = std::min(R.Left, P.X), R.Right = std::max(R.Right, P.X);
    R.Top = std::min(R.Top, P.Y), R.Bottom = std::max(R.Bottom, P.Y);
  }
  return R;
}

// Whether the sides of A leave a gap to B: two convex boxes that do not meet lie apart along the
// normal of one of their sides. Products in double: saturated pixels overflow an int.
bool ApartAlongSidesOf(const TLabelSpace::TBox& A, const TLabelSpace::TBox& B) {
  for (size_t I = 0; I < A.size(); ++I) {
    const TPoint P = A[I], Q = A[(I + 1) % A.size()];
    const double NX = double(Q.Y) - P.Y, NY = double(P.X) - Q.X;
    if (NX == 0 && NY == 0) continue;  // a side of no length has no normal
    auto Along = [&](TPoint T) { return NX * T.X + NY * T.Y; };
    double AMin = Along(A[0]), AMax = AMin, BMin = Along(B[0]), BMax = BMin;
    for (const TPoint& T : A) AMin = std::min(AMin, Along(T)), AMax = std::max(AMax, Along(T));
    for (const TPoint& T : B) BMin = std::min(BMin, Along(T)), BMax = std::max(BMax, Along(T));
    if (AMax < BMin || BMax < AMin) return true;
  }
  return false;
}
}  // namespace

TLabelSpace::TBox TLabelSpace::BoxOf(const TRect& R) {
  return {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top}, TPoint{R.Right, R.Bottom},
          TPoint{R.Left, R.Bottom}};
}

bool TLabelSpace::Meets(const TBox& Box) const {
  const TRect B = BoundsOf(Box);
  for (const TTaken& T : FTaken) {
    if (B.Right < T.Bounds.Left || T.Bounds.Right < B.Left || B.Bottom < T.Bounds.Top ||
        T.Bounds.Bottom < B.Top)
      continue;
    if (!ApartAlongSidesOf(Box, T.Box) && !ApartAlongSidesOf(T.Box, Box)) return true;
  }
  return false;
}

bool TLabelSpace::Claim(const TBox& Box) {
  if (Meets(Box)) return false;
  FTaken.push_back({Box, BoundsOf(Box)});
  return true;
}
