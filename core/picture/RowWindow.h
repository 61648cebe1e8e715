#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace orva {

// Consecutive rows made as they are first asked for, downwards, and held
// while a resampling that reads around each row it makes needs them: rows
// above the first one asked for are let go, and their room in a ring of rows
// is used again, so memory holds a few bands whatever the picture's height
// and no row is moved once made.
class RowWindow {
public:
    // Makes rows first .. first + count − 1 at out, stride bytes apart. Each
    // call goes on below the rows of the one before, maybe skipping some,
    // which are never asked for.
    using RowMaker =
        std::function<void(int first, int count, std::uint8_t* out, std::size_t stride)>;

    RowWindow(std::size_t rowBytes, RowMaker make) : rowBytes_(rowBytes), make_(std::move(make)) {}

    // Holds rows first .. last and returns where rows Top() .. last are:
    // Top() is first, unless an earlier call let that row go already. Valid
    // until the next call.
    std::span<const std::uint8_t* const> Hold(int first, int last);
    int Top() const { return top_; }

private:
    std::uint8_t* slot(int row) { return ring_.data() + rowBytes_ * std::size_t(row % capacity_); }
    // Makes room for rows rows, keeping those held.
    void reserve(int rows);

    std::size_t rowBytes_;
    RowMaker make_;
    std::vector<std::uint8_t> ring_;
    int capacity_ = 0;
    // Rows top_ .. bottom_ − 1 are held, row r at slot(r).
    int top_ = 0;
    int bottom_ = 0;
    std::vector<const std::uint8_t*> held_;
};

} // namespace orva
