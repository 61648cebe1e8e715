#pragma once

#include "core/picture/RowSource.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace orva {

// Reads a source's bands on a thread of its own, so that two decoding
// sources use two processor cores: Request starts reading a band, Wait ends
// it and throws what the reading threw.
class SourceReader {
public:
    explicit SourceReader(RowSource& source);
    ~SourceReader();

    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    void Request(std::span<const std::uint8_t*> rows);
    void Wait();

private:
    void run();

    RowSource& source_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::span<const std::uint8_t*> rows_;
    bool requested_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace orva
