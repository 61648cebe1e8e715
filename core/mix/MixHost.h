#pragma once

#include "core/mix/MixSettings.h"

namespace orva {

// What the window's mix asks of the program that runs it: the settings, the
// progress to show and whether to stop.
class MixHost {
public:
    virtual ~MixHost() = default;

    // Read once, at the start.
    virtual int GammaPosition() = 0;
    virtual int Depth() = 0;
    virtual int UpDown() = 0;
    // Read before every row: the events run between rows may change them.
    virtual TMixMode Mode() = 0;
    virtual ChannelOffsets Offsets() = 0;

    // The result picture has its new size, width × height; its rows follow.
    virtual void ResultSized(int width, int height) = 0;
    // Repaints the result view at once. Rows firstRow..endRow − 1 of the result
    // are those mixed since the last refresh; the rest is on screen already.
    virtual void RefreshResultView(int firstRow, int endRow) = 0;
    virtual void SetGaugeProgress(int value) = 0;
    // Lets every queued user-interface event run, then returns.
    virtual void ProcessEvents() = 0;

    // Read before every row: true ends the mix there.
    virtual bool StopRequested() = 0;
};

} // namespace orva
