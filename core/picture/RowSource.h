#pragma once

#include "core/picture/PictureMetadata.h"

#include <cstdint>
#include <span>

namespace orva {

// A picture's rows, read in order a band at a time: a decoder that delivers
// rows as it decodes them, or a picture held whole. Rows are 3 × Width()
// bytes, blue, green, red; row 0 is the top row as displayed.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Whether the rows can also be read from the bottom up.
    virtual bool ReadsBottomUp() const { return false; }
    // Whether reading a row costs real work (decoding), so that reading two
    // sources at the same time on two processor cores pays.
    virtual bool Decodes() const { return false; }

    // Asks for the rows reduced by a factor of 2, 4 or 8, at most most, where
    // the source can decode them so for much less than the full rows (a
    // JPEG's scaled transform). Called before Start. Returns the factor taken,
    // 1 for none; both sides are then exactly that many times shorter.
    virtual int DecodeReduced(int /*most*/) { return 1; }

    // Prepares reading from row first on, downwards, or upwards when bottomUp
    // (only where ReadsBottomUp()), at most bandRows rows per ReadRows call.
    // Called once, before any ReadRows.
    virtual void Start(int first, bool bottomUp, int bandRows) = 0;

    // Points rows[i] at the next rows.size() rows in the direction Start
    // chose; they stay valid until the next call. Throws when the file
    // cannot be read or turns out to be damaged.
    virtual void ReadRows(std::span<const std::uint8_t*> rows) = 0;

    // Reads whatever of the file the mix did not need, so that damage there
    // is reported as a whole-picture read would report it.
    virtual void Finish() {}

    // What the picture's file says besides its pixels; empty for a format
    // that holds none.
    virtual const PictureMetadata& Metadata() const
    {
        static const PictureMetadata none;
        return none;
    }
};

} // namespace orva
