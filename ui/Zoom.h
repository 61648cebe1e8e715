#pragma once

#include <array>

namespace orva {

struct ZoomItem {
    const char* name;
    const char* caption;
    float factor;
};

// The zoom menu's items in menu order.
inline constexpr std::array<ZoomItem, 7> ZoomItems{{
    {"viertel", "1:4", 0.25F},
    {"drittel", "1:3", 1.0F / 3.0F},
    {"halb", "1:2", 0.5F},
    {"voll", "&1:1", 1.0F},
    {"doppelt", "2:1", 2.0F},
    {"dreifach", "3:1", 3.0F},
    {"vierfach", "4:1", 4.0F},
}};

// length × zoom, the product taken in extended precision and rounded to the
// nearest integer, halves to the even neighbour.
int ZoomedLength(int length, float zoom);

} // namespace orva
