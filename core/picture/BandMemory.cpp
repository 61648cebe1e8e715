#include "core/picture/BandMemory.h"

#include <new>
#include <utility>

#include <sys/mman.h>

namespace orva {

BandMemory::BandMemory(std::size_t bytes) : bytes_(bytes == 0 ? 1 : bytes)
{
    void* block = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    data_ = static_cast<std::uint8_t*>(block);
}

BandMemory::~BandMemory()
{
    if (data_)
        ::munmap(data_, bytes_);
}

BandMemory::BandMemory(BandMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0))
{
}

BandMemory& BandMemory::operator=(BandMemory&& other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(bytes_, other.bytes_);
    return *this;
}

} // namespace orva
