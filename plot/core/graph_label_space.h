#pragma once
// The room that labels already written take on a picture. A label is written only where it
// meets none of them: tick labels of an axis, the values of a colour scale, the level labels of
// contour lines all ask here, so that one rule decides for every kind.
#include <array>
#include <vector>

#include "platform/geometry.h"

class TLabelSpace {
 public:
  // A label's box: its four corners in pixels, in order round it, turned with the text.
  using TBox = std::array<TPoint, 4>;
  static TBox BoxOf(const TRect& R);

  // Takes the box where it meets (crosses, touches or holds) none taken; answers whether it did.
  bool Claim(const TBox& Box);
  bool Claim(const TRect& R) { return Claim(BoxOf(R)); }

 private:
  bool Meets(const TBox& Box) const;
  struct TTaken {
    TBox Box;
    TRect Bounds;  // edges included
  };
  std::vector<TTaken> FTaken;
};
