#pragma once

#include <cstddef>
#include <cstdint>

namespace orva {

// Zeroed memory for a band of rows, its pages mapped all at once when it is
// made. Fresh memory otherwise costs a page fault per 4 KiB page on first
// touch, which on virtual machines takes ten to forty microseconds, six times
// what mapping the same pages in one call costs there: more than a small
// picture's mix spends on the pixels. Throws std::bad_alloc.
class BandMemory {
public:
    BandMemory() = default;
    explicit BandMemory(std::size_t bytes);
    ~BandMemory();

    BandMemory(BandMemory&& other) noexcept;
    BandMemory& operator=(BandMemory&& other) noexcept;

    std::uint8_t* data() const { return data_; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t bytes_ = 0;
};

} // namespace orva
