#pragma once

#include <optional>

// The mixer's values that make it sample the two pictures a wanted distance apart.

namespace orva {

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
