#pragma once

#include <array>
#include <cstddef>

namespace orva {

// Tables that hold a row for each value of an enum, in the enum's order, so
// that a value finds its row at its own index.

template <typename Row, std::size_t Size, typename Key>
constexpr bool InKeyOrder(const std::array<Row, Size>& rows, Key Row::*key)
{
    for (std::size_t i = 0; i < Size; ++i)
        if (static_cast<std::size_t>(rows[i].*key) != i)
            return false;
    return true;
}

template <typename Row, std::size_t Size, typename Key>
const Row& RowOfKey(const std::array<Row, Size>& rows, Key key)
{
    return rows.at(static_cast<std::size_t>(key));
}

} // namespace orva
