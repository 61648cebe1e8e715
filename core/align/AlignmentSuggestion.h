#pragma once

#include "core/picture/Bitmap24.h"

#include <optional>

namespace orva {

// The shift that best lines up the two pictures of a pair, and the depth and
// up/down values that make the mixer sample at that distance.
struct AlignmentSuggestion {
    // Where a left-picture detail lies in the right picture, relative to its
    // place in the left one: right (x + distanceX, y + distanceY) ≈ left (x, y).
    int distanceX = 0;
    int distanceY = 0;
    int depth = 0;
    int upDown = 0;
    // 0 when no shift stands out from the others, 1 for a perfect match.
    double confidence = 0;
};

// Measures the shift over the common top-left area of the two pictures: a
// full search on a small copy of their brightness, refined level by level up
// to full resolution. The shift found is the one that matches most of the
// picture, which in a photo is its background.
AlignmentSuggestion SuggestAlignment(const TBitmap24& left, const TBitmap24& right);

// The depth value whose horizontal sample distance is distance. Odd depths of
// magnitude 3 or more sample |depth| − 2 apart, against the depth's sign, so an
// odd distance takes the odd depth two beyond it on the other side; that needs
// no wider margin than any other way of reaching it. A distance of −1 is
// reached by ±1 and 3 alike; the answer is −distance there, as for even ones.
int DepthForDistance(int distance);

// The up/down value whose vertical sample distance is distance: −distance,
// except that no value gives a distance of −1 (both ±1 give +1).
std::optional<int> UpDownForDistance(int distance);

} // namespace orva
